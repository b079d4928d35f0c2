#pragma once

// Adds the symbols the settings draw that the shared registry lacks. Safe to
// call any number of times; the settings views call it when made.
void registerSettingsSymbols();

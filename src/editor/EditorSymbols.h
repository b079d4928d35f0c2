#pragma once

// Adds the symbols the task editor draws that the shared registry lacks,
// together with the timeline's and the alerts' own. Safe to call any number
// of times; every editor view calls it when made.
void registerEditorSymbols();

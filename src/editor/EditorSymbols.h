#pragma once

// Adds the symbols the task editor draws that the shared registry lacks.
// Safe to call any number of times; every editor view calls it when made.
void registerEditorSymbols();

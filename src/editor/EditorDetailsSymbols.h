#pragma once

// Adds the symbols of the editor's details sections (due date, repeat card,
// attachment file types) that no other module has registered, together
// with the editor's own. Safe to call any number of times.
void registerEditorDetailsSymbols();

#pragma once

// Adds the symbols the checklist, due-date and notes views draw that the
// shared registry lacks. Safe to call any number of times; every view here
// calls it when made.
void registerDetailsSymbols();

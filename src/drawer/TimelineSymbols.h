#pragma once

// Adds the symbols the timeline draws that the shared registry lacks. Safe
// to call any number of times; every timeline view calls it when made.
void registerTimelineSymbols();

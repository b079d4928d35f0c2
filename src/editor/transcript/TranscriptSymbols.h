#pragma once

// Adds the transcript panel's symbols to the shared registry; safe to call
// more than once.
void registerTranscriptSymbols();

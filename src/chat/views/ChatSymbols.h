#pragma once

// Adds the symbols the chat cards draw (an at sign, a plus in a circle, a
// speech bubble with lines, two stacked sheets, a person) to the registry,
// once; names the registry already holds are left alone.
void registerChatSymbols();

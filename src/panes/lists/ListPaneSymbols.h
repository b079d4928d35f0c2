#pragma once

// Adds the symbols the list views draw that no lower library has.
void registerListPaneSymbols();

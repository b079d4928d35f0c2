#pragma once

// Adds the symbols the drawer's bars use and the shared registry lacks.
void registerDrawerSymbols();

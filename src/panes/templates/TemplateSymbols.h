#pragma once

// Adds the symbols the template drawer draws that the shared registry lacks.
void registerTemplateSymbols();

#pragma once

struct RowPanels;

// Hands the timeline's task rows the popover panels other features supply.
void installRowPanels(RowPanels& panels);

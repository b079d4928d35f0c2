#pragma once

class ShellViews;

// The main drawer's day view and the bottom bar.
void installDrawerShellViews(ShellViews& views);

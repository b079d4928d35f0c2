#!/usr/bin/env python3
"""Fails when a source file includes a header of its own layer or a higher one.

Each library folder under src/ has a layer; a file may include headers of its
own folder and of folders in lower layers only. The compile already refuses
headers of libraries a target does not link; this check keeps the links
themselves pointing downwards.
"""
import pathlib
import re
import sys

# Library folder -> layer, lowest first. A folder not listed belongs to the
# longest listed folder that contains it (app/window is part of app).
LAYERS = {
    "platform": 0,
    "platform/x11": 1,
    "platform/sni": 1,
    # The request path every client of an outside service sends through.
    "net": 0.5,
    "model": 1,
    # The to-do lists and their store; the logbook reads them.
    "todos": 1,
    # The local peer protocol, discovery and TLS set-up, below the sync service.
    "sync/peer": 1.5,
    # Services: stores' outside ends, clients and app-wide services. No views.
    "sync": 2,
    "calendars": 2,
    # What the integration clients share (answers, JSON members, failure messages), just below them.
    "integrations/common": 1.9,
    "integrations/notion": 2,
    "integrations/asana": 2,
    "integrations/todoist": 2,
    "integrations/trello": 2,
    "integrations/jira": 2,
    "integrations/codereview": 2,
    "chat": 2,
    # AI delegation: the manager, its prompt and its command-line and streaming routes.
    "ai": 2,
    "speech": 2,
    # The speech engine, a module the service loads.
    "speech/engine": 2.5,
    "analytics": 2,
    # What the logbook lists and how its rows read.
    "analytics/logbook": 2,
    # What the analytics tabs show, from the report and the calendar periods.
    "analytics/board": 2.5,
    # The local task API, its server and the AI clients' connector set-up.
    "localapi": 2.5,
    "updates": 2,
    "hotkeys": 2,
    "language": 2,
    "instance": 2,
    # The hour grids' geometry, block placement, moves and caps.
    "grid/geometry": 2,
    # The schedule's CSV and PDF export: day groups, texts, the page, saving.
    "schedule/export": 2,
    # The schedule's modes, day arithmetic, day events and month grid.
    "schedule/model": 2,
    # The task pane's selection and the list pane's rules and view state.
    "panes/lists/logic": 2,
    # The template drawer's rules and view state.
    "panes/templates/logic": 2,
    # What the settings panel decides: card order, list rows, themes.
    "settings/panel": 2,
    # Shared widgets.
    "ui": 3,
    # Task detail views that rows, the alerts and the task editor share.
    "editor/details": 4,
    "editor/transcript": 4,
    # The integration cards and the parts they share; the settings panel shows them.
    "integrations/views": 4,
    # The AI cards, the delegate popover and its status icon; the app hands them to the settings and the rows.
    "ai/views": 4.5,
    # The Slack and Discord cards; they use the integration cards' shared parts.
    "chat/views": 4.5,
    # The hour grids, which the drawer and the schedule both show.
    "grid": 5,
    # The week grid and the export actions, which the schedule drawer shows.
    "schedule/week": 5.5,
    # Views; they do not include one another.
    "drawer": 6,
    "alerts": 6,
    "editor": 6,
    "settings": 6,
    # The calendar event row, the Hide button and the hidden items card.
    "calendars/views": 6,
    "panes/lists": 6,
    "panes/todo": 6,
    "schedule": 6,
    "panes/templates": 6,
    # The analytics and logbook drawers.
    "analytics/drawer": 6,
    # The usage-data notice.
    "analytics/views": 6,
    # Wiring.
    "app": 7,
}

# Includes that cross the layers today, each with the work that removes it.
KNOWN = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    best = None
    for folder in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    src = root / "src"
    problems = []
    seen_known = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src).as_posix()
        if "/" not in rel:
            continue  # main.cpp sits above every layer
        own = folder_of(rel.rsplit("/", 1)[0])
        if own is None:
            problems.append(f"{rel}: its folder has no layer in scripts/check-layers.py")
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if "/" not in target:
                continue
            other = folder_of(target.rsplit("/", 1)[0])
            if other is None or other == own:
                continue
            if LAYERS[other] < LAYERS[own]:
                continue
            if (own, other) in KNOWN:
                seen_known.add((own, other))
                continue
            problems.append(f"{rel}: includes {target} ({other}, layer {LAYERS[other]}) "
                            f"from {own} (layer {LAYERS[own]})")
    for pair in sorted(set(KNOWN) - seen_known):
        problems.append(f"{pair[0]} -> {pair[1]} no longer crosses the layers; drop it from KNOWN")
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

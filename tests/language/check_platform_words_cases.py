#!/usr/bin/env python3
"""Cases for scripts/check-platform-words.py: a small catalogue per case, and
whether the check must name it."""
import importlib.util
import pathlib
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("check", ROOT / "scripts" / "check-platform-words.py")
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

# (case, source text, English plural forms, named?)
CASES = [
    ("this Mac", "Your data is safe on this Mac", [], True),
    ("other Macs", "your other Macs stay in step", [], True),
    ("macOS version", "App version and macOS version", [], True),
    ("iCloud", "Use iCloud Storage", [], True),
    ("menu bar in lower case", "Shown in the menu bar", [], True),
    ("Notification Center", "Enable Notification Center", [], True),
    ("System Settings path", "Enable it in System Settings > Privacy", [], True),
    ("key glyphs", "Press \u2325\u2318N", [], True),
    ("only the English plural form", "%n computers nearby", ["%n Mac nearby", "%n computers nearby"], True),
    ("machine is no Mac", "Another machine is writing", [], False),
    ("Dock to Tray is a verb", "Dock to Tray", [], False),
    ("keyring", "The keyring did not answer in time.", [], False),
    ("Linux wording", "Your data is safe on this computer", [], False),
    ("Ctrl and Alt", "Ctrl+Alt+Space", [], False),
]


def catalogue(source, forms):
    if forms:
        body = "".join(f"<numerusform>{f}</numerusform>" for f in forms)
        message = f'<message numerus="yes"><source>{source}</source><translation>{body}</translation></message>'
    else:
        message = f'<message><source>{source}</source><translation type="unfinished"></translation></message>'
    return f'<?xml version="1.0" encoding="utf-8"?><TS version="2.1" language="en"><context><name>C</name>{message}</context></TS>'


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, source, forms, named in CASES:
            path = pathlib.Path(tmp) / "quorent_en.ts"
            path.write_text(catalogue(source, forms), encoding="utf-8")
            found = bool(check.findings(path))
            if found != named:
                faults.append(f"{name}: {'named' if found else 'not named'}, expected the opposite")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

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
    ("another desktop's design name", "Liquid Glass", [], True),
    ("a touch gesture", "Tap + to add time blocks", [], True),
    ("a click", "Click + to add time blocks", [], False),
]

# (case, C++ source, named?): literals that reach the screen without a catalogue.
SOURCE_CASES = [
    ("a fallback name", 'names.append(p->displayName.value_or(QStringLiteral("Mac")));', True),
    ("a row title", 'auto* row = commonRow(QStringLiteral("Liquid Glass"), body);', True),
    ("a literal over two lines", 'label->setText(u"Shown in the "\n    "menu bar");', True),
    ("a translated literal", 'auto t = tr("Open Mission Control");', True),
    ("a log line", 'qCInfo(lcSync) << "[Sync] no iCloud account; this Mac only";', False),
    ("a log line with a semicolon inside", 'qCWarning(lc) << "a; b" << "iCloud limit; this Mac "\n    "only";', False),
    ("a comment", '// Shown like the Mac menu bar.\nint x = 0;', False),
    ("a symbol name", 'Symbols::add(QStringLiteral("checkmark.icloud.fill"), draw);', False),
    ("a settings key", 'inline const Setting<bool> icloudEnabled { "icloudEnabled", true };', False),
    ("an object name", 'm_switch->setObjectName(QStringLiteral("ICloudSwitch"));', False),
    ("a Linux text", 'return QStringLiteral("Unnamed computer");', False),
]


def catalogue(source, forms, comment=""):
    if forms:
        body = "".join(f"<numerusform>{f}</numerusform>" for f in forms)
        message = f'<message numerus="yes"><source>{source}</source><translation>{body}</translation></message>'
    else:
        note = f"<extracomment>{comment}</extracomment>" if comment else ""
        message = f'<message><source>{source}</source>{note}<translation type="unfinished"></translation></message>'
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
        # A translator comment that speaks of another desktop misleads the translator.
        path = pathlib.Path(tmp) / "quorent_en.ts"
        path.write_text(catalogue("Quit", [], "Menu bar item that quits"), encoding="utf-8")
        if not check.findings(path):
            faults.append("translator comment: not named, expected named")
        for name, code, named in SOURCE_CASES:
            folder = pathlib.Path(tmp) / "src" / name.replace(" ", "_")
            folder.mkdir(parents=True)
            (folder / "view.cpp").write_text(code + "\n", encoding="utf-8")
            found = bool(check.literal_findings(folder))
            if found != named:
                faults.append(f"source, {name}: {'named' if found else 'not named'}, expected the opposite")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a text the user reads names another desktop's places or keys.

  scripts/check-platform-words.py [CATALOGUE.ts ...]

Reads the English catalogue (translations/quorent_en.ts by default): every
source text and every English plural form. A text that must name such a word
goes into ALLOWED, with its context, and why.
Exit status: 0 clean, 1 a text names a word, 2 a catalogue cannot be read.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent

# (label, pattern). Whole words; names are matched with their own capitals
# ("Mac" but not "machine"), phrases in any case ("menu bar").
WORDS = [
    ("Mac", re.compile(r"\bMacs?\b")),
    ("macOS", re.compile(r"\bmac\s?OS\b|\bOS X\b", re.IGNORECASE)),
    ("iCloud", re.compile(r"iCloud", re.IGNORECASE)),
    ("Apple", re.compile(r"\bApple\b")),
    ("Finder", re.compile(r"\bFinder\b")),
    ("Dock (the app bar)", re.compile(r"\b(the|in|from) Dock\b")),
    ("Spotlight", re.compile(r"\bSpotlight\b")),
    ("Launchpad", re.compile(r"\bLaunchpad\b")),
    ("Mission Control", re.compile(r"\bMission Control\b", re.IGNORECASE)),
    ("Menu Bar", re.compile(r"\bmenu\s?bar\b", re.IGNORECASE)),
    ("Notification Center", re.compile(r"\bNotification Cent(er|re)\b", re.IGNORECASE)),
    ("System Settings", re.compile(r"\bSystem (Settings|Preferences)\b", re.IGNORECASE)),
    ("Keychain", re.compile(r"\bKeychain\b", re.IGNORECASE)),
    ("Touch ID", re.compile(r"\bTouch ID\b", re.IGNORECASE)),
    ("AirDrop", re.compile(r"\bAirDrop\b", re.IGNORECASE)),
    ("Command key", re.compile(r"\bCmd\b|\bCommand[- ]key\b|\bOption[- ]key\b", re.IGNORECASE)),
    ("key glyph", re.compile("[\u2318\u2325\u2303\u21e7]")),  # ⌘ ⌥ ⌃ ⇧
]

# (context, source text): texts that have to name one of the words. None yet.
ALLOWED = set()


def texts_of(path):
    """Yields (context, source, text) for each source text and English plural form."""
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            yield name, source, source
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("vanished", "obsolete"):
                continue
            for form in translation.findall("numerusform"):
                if form.text:
                    yield name, source, form.text
            if translation.text and translation.text.strip():
                yield name, source, translation.text


def findings(path):
    out = []
    for context, source, text in texts_of(path):
        if (context, source) in ALLOWED:
            continue
        for label, pattern in WORDS:
            if pattern.search(text):
                out.append((context, text, label))
    return out


def main(argv):
    paths = [pathlib.Path(a) for a in argv[1:]] or [ROOT / "translations" / "quorent_en.ts"]
    found = 0
    for path in paths:
        try:
            hits = findings(path)
        except (OSError, ET.ParseError) as error:
            print(f"{path}: cannot read: {error}", file=sys.stderr)
            return 2
        for context, text, label in hits:
            print(f"{path.name}: {context}: names {label}: {text!r}")
        found += len(hits)
    if found:
        print(f"{found} text(s) name another desktop; say what is true here (see scripts/check-platform-words.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

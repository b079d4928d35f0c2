#!/usr/bin/env python3
"""Fails when a text the user reads names another desktop's places, keys,
design names or touch gestures.

  scripts/check-platform-words.py [CATALOGUE.ts ...] [--sources DIR ...]

Reads the English catalogue (translations/quorent_en.ts by default): every
source text, every English plural form and every translator comment (a
translator told "menu bar" writes for the wrong desktop). With --sources it
also reads the string literals of the C++ files under DIR that can reach the
screen without a catalogue: all but logging statements, object names and
identifier-like literals (keys, symbol names, paths).
A text that must name such a word goes into ALLOWED (catalogue: context and
source text) or ALLOWED_LITERALS (file and literal), with why.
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
    ("Liquid Glass", re.compile(r"\bLiquid Glass\b", re.IGNORECASE)),
    ("touch gesture", re.compile(r"\b(tap|taps|tapped|tapping|swipe|swiped|swiping)\b", re.IGNORECASE)),
]

# (context, source text): texts that have to name one of the words. None yet.
ALLOWED = set()

# (file under the sources, literal): literals that name a word and never reach
# the screen as they are.
ALLOWED_LITERALS = {
    # The sync format's fixed marker, kept byte for byte so other copies of the
    # app recognise a cut note (the README says so).
    ("model/TaskCloudRecord.cpp", "the full text is on the Mac where it was created]"),
    ("model/TaskCloudRecord.cpp", "\\n\\n[\\u2026 truncated for iCloud sync \\u2014 "),
}

LITERAL = re.compile(r'(?:u8|u|L|U)?"((?:[^"\\\n]|\\.)*)"')
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|u|L|U)?"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
# Statements whose literals go to the log, to Qt as names, or to the preprocessor.
NOT_SHOWN = re.compile(r"\b(qC(Debug|Info|Warning|Critical)|q(Debug|Info|Warning|Critical|Fatal)|Q_LOGGING_CATEGORY"
                       r"|setObjectName|setProperty|property|findChild|findChildren)\b|^\s*#")
IDENTIFIER = re.compile(r"^[\w.:/\-]*$")


def literals_of(directory):
    """Yields (relative path, line, literal) for each literal that can reach the screen."""
    for path in sorted(directory.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")

        # Comments blanked, literals' insides masked, so statements split at
        # their real ends; the literals are read from the text.
        def mask(match):
            token = match.group(0)
            if token.startswith("/"):
                return re.sub(r"[^\n]", " ", token)
            quote = token.index(token[-1])
            return token[: quote + 1] + "x" * (len(token) - quote - 2) + token[-1]

        masked = COMMENT_OR_LITERAL.sub(mask, text)
        start = 0
        for statement in re.split(r"(?<=[;{}])", masked):
            offset = start
            start += len(statement)
            if NOT_SHOWN.search(statement):
                continue
            for match in LITERAL.finditer(statement):
                literal = text[offset + match.start(1) : offset + match.end(1)]
                if not literal or (IDENTIFIER.match(literal) and not literal[:1].isupper()):
                    continue
                if re.search(r"[./_]", literal) and not re.search(r"\s", literal):
                    continue  # a key, symbol name or path
                yield path.relative_to(directory).as_posix(), text.count("\n", 0, offset + match.start()) + 1, literal


def texts_of(path):
    """Yields (context, source, text) for each source text, translator comment and English plural form."""
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            yield name, source, source
            for note in ("extracomment", "comment"):
                if message.findtext(note):
                    yield name, source, message.findtext(note)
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


def literal_findings(directory):
    out = []
    for path, line, literal in literals_of(directory):
        if (path, literal) in ALLOWED_LITERALS:
            continue
        for label, pattern in WORDS:
            if pattern.search(literal):
                out.append((path, line, literal, label))
    return out


def main(argv):
    args = argv[1:]
    sources = []
    while "--sources" in args:
        at = args.index("--sources")
        sources.append(pathlib.Path(args[at + 1]))
        del args[at:at + 2]
    paths = [pathlib.Path(a) for a in args] or [ROOT / "translations" / "quorent_en.ts"]
    found = 0
    for directory in sources:
        if not directory.is_dir():
            print(f"{directory}: not a folder", file=sys.stderr)
            return 2
        for path, line, literal, label in literal_findings(directory):
            print(f"{path}:{line}: names {label}: {literal!r}")
            found += 1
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

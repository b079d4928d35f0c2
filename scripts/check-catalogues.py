#!/usr/bin/env python3
"""Finds every translatable text of the sources in every catalogue, translated.

  scripts/check-catalogues.py --lupdate PATH [--sources DIR] [--catalogues DIR]

1. lupdate reads the sources into a catalogue of its own; each of its
   messages (context, source text, disambiguation, plural or not) has to be
   in every translations/quorent_<lang>.ts with a finished translation. The
   English catalogue may leave a text untranslated (the source is English);
   its plurals still need their forms.
2. Texts lupdate cannot see are faults of their own, as no catalogue will
   ever hold them: a translate() whose context is not a string literal
   ("translate(kContext, "Draft")"), and a literal handed to a helper that
   passes its `const char*` on to translate() ("text("Insights")").

Exit status: 0 clean, 1 a text is missing or untranslated, 2 lupdate or a
catalogue could not be read.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
UNFINISHED = ("unfinished", "vanished", "obsolete")

# One C++ string literal, and a run of them that the compiler joins.
LITERAL = r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"'
LITERALS = rf"(?:{LITERAL}\s*)+"
# translate( with a first argument that is no literal and a second that is one.
HIDDEN_CONTEXT = re.compile(rf"\btranslate\(\s*(?P<context>[A-Za-z_][\w:.>-]*)\s*,\s*(?P<source>{LITERALS})")
# A helper that hands its `const char*` parameter on to translate().
HELPER = re.compile(
    r"\b(?P<name>[A-Za-z_]\w*)\s*\(\s*const\s+char\s*\*\s*(?P<param>\w+)\s*\)\s*(?:const\s*)?\{[^{}]*?"
    r"\btranslate\(\s*(?P<context>" + LITERAL + r")\s*,\s*(?P=param)\b")


class Unreadable(Exception):
    pass


def unquote(literals):
    """The text of a run of C++ string literals."""
    text = ""
    for match in re.finditer(LITERAL, literals):
        body = match.group(0)
        body = body[body.index('"') + 1:-1]
        text += re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)
    return text


def without_comments(text):
    """The source with its // comment lines blanked, so prose is not read as code."""
    return "\n".join("" if line.lstrip().startswith("//") else line for line in text.split("\n"))


def messages_of(path):
    """{(context, source, disambiguation, numerus): (translation type, [forms])}"""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        raise Unreadable(f"{path}: {error}")
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            numerus = message.get("numerus") == "yes"
            key = (name, message.findtext("source") or "", message.findtext("comment") or "", numerus)
            translation = message.find("translation")
            if translation is None:
                found[key] = ("unfinished", [])
                continue
            forms = [f.text or "" for f in translation.findall("numerusform")] if numerus else [translation.text or ""]
            found[key] = (translation.get("type") or "", forms)
    return found


def lupdate_messages(lupdate, sources):
    files = sorted(str(p) for p in sources.rglob("*") if p.suffix in (".cpp", ".h"))
    with tempfile.TemporaryDirectory() as tmp:
        listing = pathlib.Path(tmp) / "sources.txt"
        listing.write_text("\n".join(files) + "\n", encoding="utf-8")
        catalogue = pathlib.Path(tmp) / "found.ts"
        run = subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", f"@{listing}",
                              "-ts", str(catalogue)], capture_output=True, text=True)
        if run.returncode != 0 or not catalogue.exists():
            raise Unreadable(f"lupdate failed ({run.returncode}): {run.stderr.strip()}")
        return messages_of(catalogue)


def hidden_texts(sources, known):
    """Texts lupdate cannot see, one line each."""
    seen = {(context, source) for context, source, _, _ in known}
    out = []
    for path in sorted(p for p in sources.rglob("*") if p.suffix in (".cpp", ".h")):
        text = without_comments(path.read_text(encoding="utf-8", errors="replace"))
        where = path.relative_to(sources.parent) if sources.parent in path.parents else path

        def line_of(offset):
            return text.count("\n", 0, offset) + 1

        for match in HIDDEN_CONTEXT.finditer(text):
            out.append(f"{where}:{line_of(match.start())}: \"{unquote(match.group('source'))}\" is translated in "
                       f"the context {match.group('context')}, which lupdate cannot read: write the context out")
        for helper in HELPER.finditer(text):
            context = unquote(helper.group("context"))
            calls = re.compile(rf"(?<![\w.>]){re.escape(helper.group('name'))}\(\s*(?P<source>{LITERALS})\s*\)")
            for call in calls.finditer(text):
                source = unquote(call.group("source"))
                if (context, source) not in seen:
                    out.append(f"{where}:{line_of(call.start())}: \"{source}\" goes through "
                               f"{helper.group('name')}() to the context \"{context}\", where lupdate never sees it")
    return out


def findings(lupdate, sources, catalogues):
    known = lupdate_messages(lupdate, sources)
    out = hidden_texts(sources, known)
    paths = sorted(catalogues.glob("quorent_*.ts"))
    if not paths:
        raise Unreadable(f"no catalogue in {catalogues}")
    for path in paths:
        language = path.stem[len("quorent_"):]
        held = messages_of(path)
        for key in sorted(known):
            context, source, disambiguation, numerus = key
            name = f"{context} \"{source}\"" + (f" [{disambiguation}]" if disambiguation else "")
            if key not in held:
                out.append(f"{language}: {name} is not in the catalogue")
                continue
            kind, forms = held[key]
            if language == "en" and not numerus:
                continue
            if kind in UNFINISHED or not forms or not all(forms):
                out.append(f"{language}: {name} has no finished translation")
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", type=pathlib.Path, default=ROOT / "src")
    parser.add_argument("--catalogues", type=pathlib.Path, default=ROOT / "translations")
    args = parser.parse_args(argv[1:])
    try:
        found = findings(args.lupdate, args.sources, args.catalogues)
    except Unreadable as error:
        print(f"cannot check: {error}", file=sys.stderr)
        return 2
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} text(s) missing or untranslated (scripts/update-translations --build <dir> adds them)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

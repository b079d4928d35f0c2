#!/usr/bin/env python3
"""Holds each catalogue to its glossary: one thing, one word, per language.

  scripts/check-glossary.py [--glossary DIR] [--catalogues DIR] [LANG ...]

translations/glossary/terms.tsv names the terms: an id and a pattern for the
English source texts that speak of the term. translations/glossary/<lang>.tsv
gives, per term id, the pattern the translation of each such text has to
match, and optionally a pattern for other words for the term that no
translation of the catalogue may use. Patterns are Python regular
expressions, matched case-insensitively; lines starting with # are notes.
Exit status: 0 clean, 1 a translation breaks its glossary, 2 a file cannot be read.
"""
import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent


class Unreadable(Exception):
    pass


def rows(path):
    try:
        lines = path.read_text(encoding="utf-8").splitlines()
    except OSError as error:
        raise Unreadable(f"{path}: {error}")
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        try:
            yield number, [re.compile(f, re.IGNORECASE) if i else f for i, f in enumerate(fields) if f or i < 2]
        except re.error as error:
            raise Unreadable(f"{path}:{number}: {error}")


def terms_of(directory):
    terms = {}
    for number, fields in rows(directory / "terms.tsv"):
        if len(fields) != 2:
            raise Unreadable(f"{directory / 'terms.tsv'}:{number}: expected: id<TAB>English pattern")
        terms[fields[0]] = fields[1]
    return terms


def glossary_of(directory, language, terms):
    """{term id: (word pattern, other-words pattern or None)}"""
    glossary = {}
    path = directory / f"{language}.tsv"
    for number, fields in rows(path):
        if len(fields) not in (2, 3) or fields[0] not in terms:
            raise Unreadable(f"{path}:{number}: expected: term id from terms.tsv<TAB>word[<TAB>other words]")
        glossary[fields[0]] = (fields[1], fields[2] if len(fields) == 3 else None)
    return glossary


def messages_of(path):
    """Yields (context, source, [translated texts]) of the finished messages."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        raise Unreadable(f"{path}: {error}")
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                continue
            forms = [f.text or "" for f in translation.findall("numerusform")] or [translation.text or ""]
            yield name, message.findtext("source") or "", forms


def findings(glossary_dir, catalogue_dir, language):
    terms = terms_of(glossary_dir)
    glossary = glossary_of(glossary_dir, language, terms)
    out = []
    for context, source, forms in messages_of(catalogue_dir / f"quorent_{language}.ts"):
        for term, (word, others) in glossary.items():
            for form in forms:
                if terms[term].search(source) and not word.search(form):
                    out.append(f"{context}: \"{source}\" → \"{form}\": {term} is not said \"{word.pattern}\"")
                if others and (hit := others.search(form)):
                    out.append(f"{context}: \"{source}\" → \"{form}\": \"{hit.group(0)}\" for {term}, "
                               f"the glossary says \"{word.pattern}\"")
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--glossary", type=pathlib.Path, default=ROOT / "translations" / "glossary")
    parser.add_argument("--catalogues", type=pathlib.Path, default=ROOT / "translations")
    parser.add_argument("languages", nargs="*")
    args = parser.parse_args(argv[1:])
    languages = args.languages or sorted(p.stem for p in args.glossary.glob("*.tsv") if p.stem != "terms")
    found = 0
    for language in languages:
        try:
            hits = findings(args.glossary, args.catalogues, language)
        except Unreadable as error:
            print(f"cannot read: {error}", file=sys.stderr)
            return 2
        for hit in hits:
            print(f"{language}: {hit}")
        found += len(hits)
    if found:
        print(f"{found} translation(s) use another word than the glossary (translations/glossary)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

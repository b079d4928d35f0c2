#!/usr/bin/env python3
"""Cases for scripts/check-glossary.py: small glossaries and catalogues, and
the shipped ones with a second word planted."""
import importlib.util
import pathlib
import re
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("check", ROOT / "scripts" / "check-glossary.py")
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

TERMS = "peek\t\\bpeek\\b\nto-do\t\\bto-?dos?\\b\n"
GLOSSARY = "peek\teinblend\tvorschau\nto-do\tto-do\n"

# (case, source, translation forms, breaks the glossary?)
CASES = [
    ("the glossary's word", "Peek Duration", ["Einblenddauer"], False),
    ("the word in another case", "Add todo…", ["To-do hinzufügen…"], False),
    ("a second word for the term", "Peek Duration", ["Vorschaudauer"], True),
    ("the second word where the source does not name the term", "Preview", ["Vorschau"], True),
    ("the term said another way", "Add todo…", ["Aufgabe hinzufügen…"], True),
    ("one plural form says it another way", "%n pending todos", ["%n offenes To-do", "%n offene Aufgaben"], True),
    ("a text without the term", "Tasks", ["Aufgaben"], False),
]


def catalogue(source, forms):
    if len(forms) > 1:
        body = "".join(f"<numerusform>{f}</numerusform>" for f in forms)
        message = f'<message numerus="yes"><source>{source}</source><translation>{body}</translation></message>'
    else:
        message = f"<message><source>{source}</source><translation>{forms[0]}</translation></message>"
    return f'<?xml version="1.0" encoding="utf-8"?><TS version="2.1" language="de"><context><name>C</name>{message}</context></TS>'


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "terms.tsv").write_text(TERMS, encoding="utf-8")
        (tmp / "de.tsv").write_text(GLOSSARY, encoding="utf-8")
        for name, source, forms, breaks in CASES:
            (tmp / "quorent_de.ts").write_text(catalogue(source, forms), encoding="utf-8")
            found = bool(check.findings(tmp, tmp, "de"))
            if found != breaks:
                faults.append(f"{name}: {'named' if found else 'not named'}, expected the opposite")

        # The shipped German catalogue keeps to its glossary, and stops doing
        # so when one paste button says "Einsetzen" again.
        shipped = ROOT / "translations"
        if check.findings(shipped / "glossary", shipped, "de"):
            faults.append("the shipped German catalogue breaks its glossary")
        planted = tmp / "planted"
        planted.mkdir()
        text = (shipped / "quorent_de.ts").read_text(encoding="utf-8")
        text, count = re.subn(r"<translation>Einfügen</translation>", "<translation>Einsetzen</translation>", text, 1)
        if count != 1:
            faults.append("no German paste button to plant a second word in")
        (planted / "quorent_de.ts").write_text(text, encoding="utf-8")
        if not check.findings(shipped / "glossary", planted, "de"):
            faults.append("a planted \"Einsetzen\" went unnoticed")

        # A glossary that names an unknown term, or a pattern that does not
        # compile, is an error, not a pass.
        for name, glossary in [("unknown term", "paste\teinfüg\n"), ("broken pattern", "peek\teinblend(\n")]:
            (tmp / "de.tsv").write_text(glossary, encoding="utf-8")
            try:
                check.findings(tmp, shipped, "de")
                faults.append(f"{name}: accepted")
            except check.Unreadable:
                pass
        shutil.rmtree(planted)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

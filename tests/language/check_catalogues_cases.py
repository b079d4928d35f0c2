#!/usr/bin/env python3
"""Cases for scripts/check-catalogues.py: a small source tree and two
catalogues per case, each planting one fault or none.

  check_catalogues_cases.py LUPDATE
"""
import importlib.util
import pathlib
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("check", ROOT / "scripts" / "check-catalogues.py")
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

CLEAN_SOURCE = """#include <QCoreApplication>
#include <QObject>
class Card : public QObject {
    Q_OBJECT
public:
    QString title() const { return tr("Hidden Items"); }
    QString left(int n) const { return tr("%n left", nullptr, n); }
};
QString badge() { return QCoreApplication::translate("Badge", "Draft"); }
"""

# A helper that hands its text on: fine while each text is marked for lupdate.
MARKED_HELPER = """#include <QCoreApplication>
namespace {
QString text(const char* source) { return QCoreApplication::translate("Board", source); }
}
QString title() { return text(QT_TRANSLATE_NOOP("Board", "Insights")); }
"""

HIDDEN_CONTEXT = """#include <QCoreApplication>
namespace {
const char* const kContext = "Badge";
}
QString approved() { return QCoreApplication::translate(kContext, "Approved"); }
"""

HIDDEN_HELPER = """#include <QCoreApplication>
namespace {
QString text(const char* source) { return QCoreApplication::translate("Board", source); }
}
QString title() { return text("Insights"); }
"""

CLEAN_MESSAGES = [
    ("Card", "Hidden Items", False),
    ("Card", "%n left", True),
    ("Badge", "Draft", False),
]


def catalogue(language, messages, unfinished=()):
    contexts = {}
    for context, source, numerus in messages:
        contexts.setdefault(context, []).append((source, numerus))
    body = ""
    for context, entries in contexts.items():
        body += f"<context><name>{context}</name>"
        for source, numerus in entries:
            open_ = (source in unfinished) or (language == "en" and not numerus)
            kind = ' type="unfinished"' if open_ else ""
            text = "" if open_ else f"[{language}] {source}"
            if numerus:
                forms = "".join(f"<numerusform>{text}</numerusform>" for _ in range(2))
                body += f'<message numerus="yes"><source>{source}</source><translation{kind}>{forms}</translation></message>'
            else:
                body += f"<message><source>{source}</source><translation{kind}>{text}</translation></message>"
        body += "</context>"
    return f'<?xml version="1.0" encoding="utf-8"?><TS version="2.1" language="{language}">{body}</TS>'


# (case, extra source file, messages of the German catalogue, unfinished German
#  sources, unfinished English sources, words every finding must hold; none: passes)
CASES = [
    ("a clean tree", None, CLEAN_MESSAGES, (), (), None),
    ("English leaves its plain texts to the source", None, CLEAN_MESSAGES, (), ("Hidden Items",), None),
    ("a helper whose texts are marked", MARKED_HELPER, CLEAN_MESSAGES + [("Board", "Insights", False)], (), (),
     None),
    ("a context held in a variable", HIDDEN_CONTEXT, CLEAN_MESSAGES, (), (), ["Approved", "kContext"]),
    ("a literal through a helper", HIDDEN_HELPER, CLEAN_MESSAGES, (), (), ["Insights", "text()"]),
    ("a text missing from one catalogue", None, CLEAN_MESSAGES[1:], (), (), ["de:", "Hidden Items",
                                                                             "not in the catalogue"]),
    ("a text left unfinished", None, CLEAN_MESSAGES, ("Draft",), (), ["de:", "Draft", "no finished"]),
    ("an English plural left unfinished", None, CLEAN_MESSAGES, (), ("%n left",), ["en:", "%n left"]),
]


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    lupdate = argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for name, extra, german, german_open, english_open, expected in CASES:
            case = tmp / name.replace(" ", "-")
            sources = case / "src"
            catalogues = case / "translations"
            sources.mkdir(parents=True)
            catalogues.mkdir()
            (sources / "Card.cpp").write_text(CLEAN_SOURCE, encoding="utf-8")
            if extra:
                (sources / "Extra.cpp").write_text(extra, encoding="utf-8")
            (catalogues / "quorent_de.ts").write_text(catalogue("de", german, german_open), encoding="utf-8")
            english = CLEAN_MESSAGES + [m for m in german if m not in CLEAN_MESSAGES]
            (catalogues / "quorent_en.ts").write_text(catalogue("en", english, english_open), encoding="utf-8")
            try:
                found = check.findings(lupdate, sources, catalogues)
            except check.Unreadable as error:
                faults.append(f"{name}: could not check: {error}")
                continue
            if expected is None and found:
                faults.append(f"{name}: named {found}")
            elif expected is not None and not found:
                faults.append(f"{name}: nothing named")
            elif expected is not None and not any(all(word in line for word in expected) for line in found):
                faults.append(f"{name}: {found} does not name {expected}")

        # No catalogue at all is an error, not a pass.
        empty = tmp / "empty"
        (empty / "src").mkdir(parents=True)
        (empty / "src" / "Card.cpp").write_text(CLEAN_SOURCE, encoding="utf-8")
        try:
            check.findings(lupdate, empty / "src", empty)
            faults.append("no catalogue: accepted")
        except check.Unreadable:
            pass
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

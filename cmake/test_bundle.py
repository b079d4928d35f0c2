#!/usr/bin/env python3
"""Writes one source that compiles several Qt Test programs as one unit.

  test_bundle.py OUTPUT DEPFILE TESTS_DIR MOC MOCDIR NAME=SOURCE...

MOCDIR/NAME/<source's name>.moc is the moc of each test's source.

Each test's code goes into a namespace of its own, with a copy of the test
fixtures it includes (the headers of tests/ outside tests/support), so the
helpers of two tests or of two fixtures never meet, however they are named.
Its QTEST_*MAIN becomes that namespace's main(), registered under the test's
name for the bundle's own main() to call. What cannot live in a namespace is
taken out: the other includes (read once, before every test) and the
metatype declarations of types that are not the test's own. #line keeps the
compiler's messages on the test's own files.
"""
import hashlib
import os
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
METATYPE = re.compile(r'^Q_DECLARE_METATYPE\((.*)\)\s*$')
DEFINE = re.compile(r'^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)')
PRAGMA_ONCE = re.compile(r'^\s*#\s*pragma\s+once\b')
# A type a test or its fixture declares itself.
OWN_TYPE = r'^\s*(?:struct|class|enum(?:\s+class)?|union)\s+{0}\b|^\s*using\s+{0}\s*=|^\s*typedef\b.*\b{0}\s*;'


class Bundle:
    def __init__(self, tests_dir, moc, mocdir):
        self.tests_dir = tests_dir
        self.support = tests_dir / 'support'
        self.moc = moc
        self.mocdir = mocdir
        self.includes = []
        self.metatypes = []
        self.read = set()

    def resolve(self, including, name):
        for candidate in (including.parent / name, self.tests_dir / name):
            if candidate.is_file():
                return candidate.resolve()
        return None

    def is_fixture(self, path):
        return path is not None and path.suffix == '.h' and self.tests_dir in path.parents \
            and self.support not in path.parents

    def fixture_moc(self, header, text):
        if 'Q_OBJECT' not in text:
            return None
        # One per fixture, shared by the units that copy it in; units are
        # made side by side, so a new one is put in place whole.
        out = self.mocdir / 'fixtures' / f'{header.stem}_{hashlib.sha1(str(header).encode()).hexdigest()[:8]}.moc'
        if out.exists() and out.stat().st_mtime_ns >= header.stat().st_mtime_ns:
            return out
        out.parent.mkdir(parents=True, exist_ok=True)
        part = out.with_suffix(f'.{os.getpid()}.part')
        # -i: no include of the header, which is copied into each test instead.
        subprocess.run([self.moc, '-i', str(header), '-o', str(part)], check=True)
        os.replace(part, out)
        return out

    @staticmethod
    def names_own(declared, text):
        """Whether `declared` names a type `text` defines."""
        names = set(re.findall(r'[A-Za-z_][A-Za-z0-9_]*', declared))
        return any(re.search(OWN_TYPE.format(re.escape(n)), text, re.M) for n in names)

    def body(self, path, namespace, text, done, mocs, defined, name=None):
        """The lines of `path` for inside `namespace`, its fixtures copied in."""
        lines = []
        for number, line in enumerate(text.split('\n'), start=1):
            include = INCLUDE.match(line)
            if include and include.group(2).endswith('.moc') and name:
                lines.append(f'#include "{self.mocdir / name / include.group(2)}"')
                continue
            if include and not include.group(2).endswith('.moc'):
                found = self.resolve(path, include.group(2)) if include.group(1) == '"' else None
                if self.is_fixture(found):
                    if found not in done:
                        done.add(found)
                        self.read.add(found)
                        fixture = found.read_text(encoding='utf-8')
                        lines.append(f'#line 1 "{found}"')
                        lines += self.body(found, namespace, fixture, done, mocs, defined)
                        moc = self.fixture_moc(found, fixture)
                        if moc:
                            mocs.append(moc)
                    lines.append(f'#line {number + 1} "{path}"')
                    continue
                # A quoted include is found beside its file first, as in the test's own compile.
                hoisted = f'#include "{found}"' if found and include.group(1) == '"' else line.strip()
                if hoisted not in self.includes:
                    self.includes.append(hoisted)
                lines.append('')
                continue
            if PRAGMA_ONCE.match(line):
                lines.append('')
                continue
            metatype = METATYPE.match(line)
            if metatype:
                declared = metatype.group(1).strip()
                # A file's alias of a type that is not its own stands for that
                # type, declared once for the unit whatever each file calls it.
                aliased = re.search(rf'^\s*using\s+{re.escape(declared)}\s*=\s*([^;]+);', text, re.M)
                if aliased and not self.names_own(aliased.group(1), text):
                    declared = aliased.group(1).strip()
                if self.names_own(declared, text):
                    alias = f'quorent_metatype_{number}_{hashlib.sha1(str(path).encode()).hexdigest()[:8]}'
                    lines.append(f'using {alias} = {declared}; }} '
                                 f'Q_DECLARE_METATYPE({namespace}::{alias}) namespace {namespace} {{')
                else:
                    # A name the file took from a namespace (`using ns::Name;`) is
                    # spelled whole outside it.
                    for whole, short in re.findall(r'^\s*using\s+((?:\w+::)+(\w+))\s*;', text, re.M):
                        declared = re.sub(rf'(?<![\w:]){short}\b', whole, declared)
                    if declared not in self.metatypes:
                        self.metatypes.append(declared)
                    lines.append('')
                continue
            define = DEFINE.match(line)
            if define:
                defined.append(define.group(1))
            lines.append(line)
        return lines

    def test(self, index, name, source):
        path = pathlib.Path(source).resolve()
        self.read.add(path)
        namespace = f'quorent_bundled_{index}_{re.sub(r"[^A-Za-z0-9_]", "_", name)}'
        mocs, defined = [], []
        lines = self.body(path, namespace, path.read_text(encoding='utf-8'), set(), mocs, defined, name)
        out = [f'namespace {namespace} {{', f'#line 1 "{path}"'] + lines
        out += [f'#include "{moc}"' for moc in mocs]
        out += ['}', f'static const bool {namespace}_added = quorent_bundle::add("{name}", &{namespace}::main);']
        out += [f'#undef {macro}' for macro in defined]
        return '\n'.join(out)


def main():
    output, depfile, tests_dir, moc, mocdir = sys.argv[1:6]
    members = [arg.split('=', 1) for arg in sys.argv[6:]]
    output = pathlib.Path(output)
    bundle = Bundle(pathlib.Path(tests_dir).resolve(), moc, pathlib.Path(mocdir))
    bodies = [bundle.test(i, name, source) for i, (name, source) in enumerate(members)]
    out = ['// Made by cmake/test_bundle.py from ' + ', '.join(n for n, _ in members) + '.',
           '#include "support/TestBundle.h"']
    out += bundle.includes
    for declared in bundle.metatypes:
        if ',' in declared:
            # The macro takes one argument: a type with a comma goes by a name.
            alias = f'quorent_metatype_{hashlib.sha1(declared.encode()).hexdigest()[:12]}'
            out += [f'using {alias} = {declared};', f'Q_DECLARE_METATYPE({alias})']
        else:
            out.append(f'Q_DECLARE_METATYPE({declared})')
    out += bodies
    content = '\n'.join(out) + '\n'
    if not output.exists() or output.read_text(encoding='utf-8') != content:
        output.write_text(content, encoding='utf-8')
    escaped = lambda p: str(p).replace(' ', '\\ ')
    pathlib.Path(depfile).write_text(f'{escaped(output)}: ' + ' '.join(escaped(p) for p in sorted(bundle.read)) + '\n')


if __name__ == '__main__':
    main()

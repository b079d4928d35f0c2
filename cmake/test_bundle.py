#!/usr/bin/env python3
"""Writes one source that compiles several Qt Test programs as one unit.

  test_bundle.py OUTPUT NAME=SOURCE...

Each test's code goes into a namespace of its own, so the file-local helpers
of two tests never meet, and its QTEST_*MAIN becomes that namespace's main(),
registered under the test's name for the bundle's own main() to call. What
cannot live in a namespace is taken out: the includes (read once, before every
test) and the metatype declarations of types that are not the test's own.
A #line before each test keeps the compiler's messages on the test's own file.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
METATYPE = re.compile(r'^Q_DECLARE_METATYPE\((.*)\)\s*$')
DEFINE = re.compile(r'^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)')
# A type the test declares itself (its own metatype stays with it).
OWN_TYPE = r'^\s*(?:struct|class|enum(?:\s+class)?|union)\s+{0}\b|^\s*using\s+{0}\s*=|^\s*typedef\b.*\b{0}\s*;'


def own_types(text, type_text):
    names = set(re.findall(r'[A-Za-z_][A-Za-z0-9_]*', type_text))
    return any(re.search(OWN_TYPE.format(re.escape(n)), text, re.M) for n in names)


def main():
    output = pathlib.Path(sys.argv[1])
    members = [arg.split('=', 1) for arg in sys.argv[2:]]
    includes, metatypes, bodies = [], [], []
    for index, (name, source) in enumerate(members):
        path = pathlib.Path(source)
        text = path.read_text(encoding='utf-8')
        namespace = f'quorent_bundled_{index}_{re.sub(r"[^A-Za-z0-9_]", "_", name)}'
        lines, defined = [], []
        for line in text.split('\n'):
            include = INCLUDE.match(line)
            if include and not include.group(2).endswith('.moc'):
                # A quoted include is found beside the test first, as in its own compile.
                if include.group(1) == '"' and (path.parent / include.group(2)).exists():
                    line = f'#include "{(path.parent / include.group(2)).resolve()}"'
                if line.strip() not in includes:
                    includes.append(line.strip())
                lines.append('')
                continue
            metatype = METATYPE.match(line)
            if metatype:
                declared = metatype.group(1).strip()
                if own_types(text, declared):
                    alias = f'quorent_metatype_{len(metatypes)}_{len(lines)}'
                    lines.append(f'using {alias} = {declared}; }} '
                                 f'Q_DECLARE_METATYPE({namespace}::{alias}) namespace {namespace} {{')
                else:
                    if declared not in metatypes:
                        metatypes.append(declared)
                    lines.append('')
                continue
            define = DEFINE.match(line)
            if define:
                defined.append(define.group(1))
            lines.append(line)
        body = [f'namespace {namespace} {{', f'#line 1 "{path}"'] + lines
        body += ['}', f'static const bool {namespace}_added = quorent_bundle::add("{name}", &{namespace}::main);']
        body += [f'#undef {macro}' for macro in defined]
        bodies.append('\n'.join(body))
    out = ['// Made by cmake/test_bundle.py from ' + ', '.join(n for n, _ in members) + '.',
           '#include "support/TestBundle.h"']
    out += includes
    out += [f'Q_DECLARE_METATYPE({t})' for t in metatypes]
    out += bodies
    content = '\n'.join(out) + '\n'
    if not output.exists() or output.read_text(encoding='utf-8') != content:
        output.write_text(content, encoding='utf-8')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Checks that the parts a Qt Test program is run in (quorent_test_parts())
select each of its functions and rows exactly once.

    check-test-parts.py <parts file> <test command>...

The parts file has a line per selection: the part's name, a tab, and a
selection as Qt Test takes it on its command line ("function",
"function:tag", "function:global:local"). The program lists its rows with
-datatags; a row is "function", "function local", "function __global__
global" or "function local __global__ global".
"""
import subprocess
import sys


def rows_of(command):
    listed = subprocess.run(command + ["-datatags"], capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"{' '.join(command)} -datatags failed ({listed.returncode}):\n{listed.stderr}")
    rows = []
    for line in listed.stdout.splitlines():
        if not line.strip():
            continue
        words = line.split(" ", 2)
        if len(words) < 2:
            sys.exit(f"an unexpected line of -datatags: {line!r}")
        function, rest = words[1], words[2] if len(words) > 2 else ""
        local, global_ = rest, None
        if rest.startswith("__global__ "):
            local, global_ = "", rest[len("__global__ "):]
        elif " __global__ " in rest:
            local, global_ = rest.split(" __global__ ", 1)
        rows.append((function, local, global_))
    return rows


def selects(selection, row):
    """Whether Qt Test runs `row` for `selection`, as Qt 6.4 matches a tag."""
    function, local, global_ = row
    name, _, tag = selection.partition(":")
    if name != function:
        return False
    if not tag:
        return True
    if tag == local or (global_ is not None and tag == global_):
        return True
    return global_ is not None and tag == f"{global_}:{local}"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    parts_file, command = sys.argv[1], sys.argv[2:]
    selections = []
    with open(parts_file, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line:
                part, _, selection = line.partition("\t")
                selections.append((part, selection))
    rows = rows_of(command)
    problems = []
    for part, selection in selections:
        if not any(selects(selection, row) for row in rows):
            problems.append(f"part {part}: {selection!r} selects nothing")
    for row in rows:
        taken = [f"{part} ({selection})" for part, selection in selections if selects(selection, row)]
        if len(taken) != 1:
            function, local, global_ = row
            what = function + (f":{global_}" if global_ is not None else "") + (f":{local}" if local else "")
            problems.append(f"{what}: in {len(taken)} parts" + (f": {', '.join(taken)}" if taken else ""))
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    print(f"{len(rows)} rows, each in one of {len({part for part, _ in selections})} parts")


if __name__ == "__main__":
    main()

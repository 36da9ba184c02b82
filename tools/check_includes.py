#!/usr/bin/env python3
# Checks every #include under src/ against the DEPS file of its folder, and the layer table.
"""Checks that the folders of src/ form a stack.

Each folder of src/ has a file DEPS: one entry a line, '#' starting a comment. An entry is
either a folder of src/ whose headers files here may include ("kit"), or an angle-bracket
pattern of host or library headers they may include ("<SDL.h>", "<X11/*.h>", as fnmatch reads
it). A folder's own headers and the C++ standard library (an angle-bracket name with no dot
and no slash, such as <vector>) are always allowed; every other include is refused.

The folders named in the DEPS files must not lead round in a circle. With --doc, the layer
table of that Markdown file must list every folder, bottom first, with exactly its DEPS
entries in the same order: the folders in its third column, the headers in its fourth.

Prints one line for every fault, naming the file, the include and the rule it breaks, and
exits with status 1; prints nothing and exits with 0 when all is well.
"""

import argparse
import fnmatch
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]*)[>"]')
TABLE_ROW = re.compile(r'^\|\s*`src/([^/`]+)/`\s*\|')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
NOTHING = {"", "nothing", "none", "-"}


class Rules:
    """The DEPS entries of one folder."""

    def __init__(self, path):
        self.path = path
        self.folders = []
        self.headers = []
        for line in path.read_text().splitlines():
            entry = line.split("#", 1)[0].strip()
            if not entry:
                continue
            if entry.startswith("<") and entry.endswith(">"):
                self.headers.append(entry)
            else:
                self.folders.append(entry)

    def allows_header(self, name):
        return any(fnmatch.fnmatchcase("<" + name + ">", pattern) for pattern in self.headers)


def is_standard_header(name):
    return "." not in name and "/" not in name


def read_rules(src, faults):
    """The rules of every folder of src/, by folder name."""
    rules = {}
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        deps = folder / "DEPS"
        if not deps.is_file():
            faults.append(f"{folder}: has no DEPS file saying what it may include")
            continue
        rules[folder.name] = Rules(deps)
    for name, rule in rules.items():
        for used in rule.folders:
            if used == name:
                faults.append(f"{rule.path}: names its own folder '{used}'")
            elif not (src / used).is_dir():
                faults.append(f"{rule.path}: names '{used}', which is no folder of {src}")
    return rules


def find_circle(rules):
    """A list of folders that lead back to the first, or None when the rules stack."""
    state = {}

    def visit(name, trail):
        state[name] = "open"
        for used in rules[name].folders:
            if used not in rules:
                continue
            if state.get(used) == "open":
                return trail[trail.index(used):] + [used]
            if used not in state:
                circle = visit(used, trail + [used])
                if circle:
                    return circle
        state[name] = "done"
        return None

    for name in rules:
        if name not in state:
            circle = visit(name, [name])
            if circle:
                return circle
    return None


def check_file(path, folder, rules, src, faults):
    rule = rules[folder]
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, name = match.groups()
        closing = ">" if bracket == "<" else '"'
        where = f"{path}:{number}: #include {bracket}{name}{closing}"
        if bracket == "<":
            if is_standard_header(name) or rule.allows_header(name):
                continue
            faults.append(f"{where}: {rule.path} allows no such host or library header here")
            continue
        used = name.split("/", 1)[0] if "/" in name else ""
        if not used or used not in rules:
            faults.append(f"{where}: includes are written from {src}/ as folder/file, "
                          f"and '{used or name}' is no folder there with rules")
        elif used != folder and used not in rule.folders:
            allowed = ", ".join(rule.folders) or "nothing"
            faults.append(f"{where}: {rule.path} does not let {folder}/ include {used}/ "
                          f"({folder}/ may use: {allowed})")


def table_entries(cell):
    entries = [part.strip().strip("`").strip() for part in cell.split(",")]
    return [] if len(entries) == 1 and entries[0].lower() in NOTHING else entries


def check_doc(doc, rules, faults):
    rows = []
    for number, line in enumerate(doc.read_text().splitlines(), 1):
        match = TABLE_ROW.match(line)
        if not match:
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 4:
            faults.append(f"{doc}:{number}: a layer row needs four columns: folder, what it "
                          f"holds, the folders it may use, the headers it may include")
            continue
        rows.append((number, match.group(1), table_entries(cells[2]), table_entries(cells[3])))
    seen = []
    for number, folder, folders, headers in rows:
        where = f"{doc}:{number}: the row of src/{folder}/"
        if folder not in rules:
            faults.append(f"{where} names a folder that has no rules")
            continue
        rule = rules[folder]
        if folders != rule.folders:
            faults.append(f"{where} says it may use {folders}, {rule.path} says {rule.folders}")
        if headers != rule.headers:
            faults.append(f"{where} lists the headers {headers}, {rule.path} says {rule.headers}")
        above = [used for used in rule.folders if used in rules and used not in seen]
        if above:
            faults.append(f"{where} comes before {', '.join(above)}, which it uses: "
                          f"the table lists the layers bottom first")
        seen.append(folder)
    for folder in rules:
        if folder not in seen:
            faults.append(f"{doc}: the layer table has no row for src/{folder}/")


def check(src, doc=None):
    """Every fault found, as lines of text."""
    faults = []
    rules = read_rules(src, faults)
    circle = find_circle(rules)
    if circle:
        faults.append(f"{src}: the rules go round in a circle: {' -> '.join(circle)}")
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder in rules:
            check_file(path, folder, rules, src, faults)
        elif len(path.relative_to(src).parts) == 1:
            faults.append(f"{path}: stands in {src}/ itself, outside every folder with rules")
    if doc is not None:
        check_doc(doc, rules, faults)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", type=pathlib.Path, help="the source folder, src/")
    parser.add_argument("--doc", type=pathlib.Path, help="the Markdown file with the layer table")
    arguments = parser.parse_args()
    faults = check(arguments.src, arguments.doc)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include rule fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

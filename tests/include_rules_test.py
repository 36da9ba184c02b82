#!/usr/bin/env python3
# The include checker catches what it is for: bad includes planted in the real tree and faults
# of the rules themselves in small trees.
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent
CHECKER = ROOT / "tools" / "check_includes.py"


def run_checker(src, doc=None):
    command = [sys.executable, str(CHECKER), str(src)]
    if doc is not None:
        command += ["--doc", str(doc)]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout + done.stderr


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def plant(path, line):
    """Puts `line` after the first line of the file (its comment), as a new include would go."""
    first, rest = path.read_text().split("\n", 1)
    path.write_text(first + "\n" + line + "\n" + rest)


class RealTree(unittest.TestCase):
    """A copy of the real src/ and layer table, with one fault planted at a time."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        shutil.copytree(ROOT / "src", self.root / "src")
        shutil.copy(ROOT / "docs" / "ARCHITECTURE.md", self.root / "ARCHITECTURE.md")
        self.src = self.root / "src"
        self.doc = self.root / "ARCHITECTURE.md"

    def tearDown(self):
        self.folder.cleanup()

    def test_the_copy_passes_unchanged(self):
        status, output = run_checker(self.src, self.doc)
        self.assertEqual((status, output), (0, ""))

    def test_each_planted_include_is_caught_with_its_file_and_rule(self):
        # file, planted line, the rules file that must be named, and words of the reason
        cases = [
            ("kit/framed_box.cpp", '#include "app/menus.h"', "kit/DEPS", "include app/"),
            ("kit/session.h", '#include "wordlists/word_list_state.h"', "kit/DEPS",
             "include wordlists/"),
            ("cyrillic/expression_field.cpp", '#include "wordlists/word_pair.h"',
             "cyrillic/DEPS", "include wordlists/"),
            ("wordlists/pair_entry.cpp", '#include "selftest/tester_state.h"', "wordlists/DEPS",
             "include selftest/"),
            ("selftest/test_menu.cpp", '#include "app/menus.h"', "selftest/DEPS",
             "include app/"),
            ("console/console.cpp", '#include "kit/place.h"', "console/DEPS", "include kit/"),
            ("app/main_menu.cpp", '#include "frontends/pc_keyboard.h"', "app/DEPS",
             "include frontends/"),
            ("wordlists/records.cpp", "#include <SDL.h>", "wordlists/DEPS",
             "no such host or library header"),
            ("kit/framed_box.cpp", "#include <curses.h>", "kit/DEPS",
             "no such host or library header"),
            ("app/startup.cpp", "#include <unistd.h>", "app/DEPS",
             "no such host or library header"),
            ("selftest/results.cpp", '#include "menus.h"', "no folder there", "'menus.h'"),
            ("kit/place_loop.cpp", '#include "../app/menus.h"', "no folder there", "'..'"),
        ]
        for relative, line, rule, reason in cases:
            with self.subTest(file=relative, include=line):
                target = self.src / relative
                original = target.read_text()
                plant(target, line)
                status, output = run_checker(self.src, self.doc)
                target.write_text(original)
                self.assertEqual(status, 1, output)
                faults = output.splitlines()
                self.assertEqual(len(faults), 2, output)  # the fault and the count
                self.assertIn(f"{relative}:2: {line}", faults[0])
                self.assertIn(rule, faults[0])
                self.assertIn(reason, faults[0])
                self.assertEqual(faults[1], "1 include rule fault(s)")

    def test_a_table_that_disagrees_with_the_rules_is_caught(self):
        text = self.doc.read_text()
        cases = [
            ("a folder more", "| `src/kit/` |", "`console`", "`console`, `cyrillic`",
             "the row of src/kit/ says it may use ['console', 'cyrillic']"),
            ("a header fewer", "| `src/frontends/` |", "`<SDL.h>`, ", "",
             "the row of src/frontends/ lists the headers"),
        ]
        for name, row_start, old, new, expected in cases:
            with self.subTest(name):
                lines = text.splitlines()
                index = next(i for i, line in enumerate(lines) if line.startswith(row_start))
                self.assertIn(old, lines[index])
                lines[index] = lines[index].replace(old, new, 1)
                self.doc.write_text("\n".join(lines) + "\n")
                status, output = run_checker(self.src, self.doc)
                self.doc.write_text(text)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)


class SmallTree(unittest.TestCase):
    """Faults of the rules themselves, each in a tree of two or three folders."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.src = pathlib.Path(self.folder.name) / "src"

    def tearDown(self):
        self.folder.cleanup()

    def good_tree(self):
        write(self.src / "base" / "DEPS", "# the bottom\n<unistd.h>\n")
        write(self.src / "base" / "base.h", '// base\n#include <unistd.h>\n#include <vector>\n')
        write(self.src / "top" / "DEPS", "# the top\nbase\n<X11/*.h>\n")
        write(self.src / "top" / "top.cpp",
              '// top\n#include "top/top.h"\n#include "base/base.h"\n#include <X11/Xlib.h>\n')
        write(self.src / "top" / "top.h", "// top\n#pragma once\n")
        doc = pathlib.Path(self.folder.name) / "LAYERS.md"
        write(doc, "| folder | holds | may use | headers |\n|---|---|---|---|\n"
                   "| `src/base/` | the bottom | nothing | `<unistd.h>` |\n"
                   "| `src/top/` | the top | `base` | `<X11/*.h>` |\n")
        return doc

    def test_a_good_tree_passes(self):
        doc = self.good_tree()
        self.assertEqual(run_checker(self.src, doc), (0, ""))

    def test_faults_of_the_rules(self):
        cases = [
            ("a folder without rules",
             lambda: write(self.src / "loose" / "loose.cpp", "// loose\n"),
             "loose: has no DEPS file"),
            ("rules naming a missing folder",
             lambda: write(self.src / "top" / "DEPS", "base\nnowhere\n"),
             "names 'nowhere', which is no folder"),
            ("rules in a circle",
             lambda: write(self.src / "base" / "DEPS", "top\n<unistd.h>\n"),
             "go round in a circle: "),
            ("a source file outside every folder",
             lambda: write(self.src / "stray.cpp", "// stray\n"),
             "stray.cpp: stands in"),
            ("a header pattern that does not match",
             lambda: write(self.src / "top" / "DEPS", "base\n<X11/Xutil.h>\n"),
             'top.cpp:4: #include <X11/Xlib.h>: '),
        ]
        for name, spoil, expected in cases:
            with self.subTest(name):
                shutil.rmtree(self.src, ignore_errors=True)
                self.good_tree()
                spoil()
                status, output = run_checker(self.src)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)

    def test_the_table_lists_bottom_first_and_every_folder(self):
        doc = self.good_tree()
        rows = doc.read_text().splitlines()
        cases = [
            ("top before base", rows[:2] + [rows[3], rows[2]],
             "the row of src/top/ comes before base"),
            ("no row for top", rows[:3], "the layer table has no row for src/top/"),
        ]
        for name, lines, expected in cases:
            with self.subTest(name):
                write(doc, "\n".join(lines) + "\n")
                status, output = run_checker(self.src, doc)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)

#!/usr/bin/env python3
"""The layer check on a small tree in three layers, the middle one a room of two
folders that include each other (tests/fixtures/layers)."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check_layers.py")
TREE = os.path.join(HERE, "..", "fixtures", "layers")

WRONG = {
    'src/model/box.cpp:3: includes "document/document.h": model/ stands below document/',
    'src/document/document.h:3: includes "model/ui/box_dialog.h": engine code includes window code',
    'src/model/ui/box_dialog.cpp:2: includes "document/ui/document_window.h": model/ui/ stands below document/ui/',
    'src/controls/button.h:3: includes "document/ui/document_window.h": controls/ stands below every ui/ folder',
}


def run(debts=None):
    args = [sys.executable, CHECK, TREE]
    with tempfile.TemporaryDirectory() as folder:
        if debts is not None:
            path = os.path.join(folder, "debts.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(debts) + "\n")
            args.append(path)
        done = subprocess.run(args, capture_output=True, text=True)
    return done.returncode, set(done.stdout.splitlines())


class CheckLayersTest(unittest.TestCase):
    def test_names_every_upward_or_window_include_and_nothing_else(self):
        code, lines = run()
        self.assertEqual(code, 1)
        self.assertEqual(lines, WRONG)

    def test_a_listed_debt_passes_and_a_listed_debt_that_is_gone_fails(self):
        code, lines = run(["src/model/box.cpp: document/document.h", "src/model/box.cpp: platform/gone.h"])
        self.assertEqual(code, 1)
        self.assertNotIn('src/model/box.cpp:3: includes "document/document.h": model/ stands below document/', lines)
        self.assertIn("src/model/box.cpp: platform/gone.h: listed as an upward include but no longer one; "
                      "remove it from the list", lines)

    def test_passes_when_every_upward_include_is_listed(self):
        debts = [line.split(":")[0] + ": " + line.split('"')[1] for line in WRONG]
        code, lines = run(debts)
        self.assertEqual(code, 0, lines)


if __name__ == "__main__":
    unittest.main()

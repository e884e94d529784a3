#!/usr/bin/env python3
"""The layer check on a small tree in three layers, the middle one a room of two
folders that include each other (tests/fixtures/layers)."""

import os
import subprocess
import sys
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


def run():
    done = subprocess.run([sys.executable, CHECK, TREE], capture_output=True, text=True)
    return done.returncode, set(done.stdout.splitlines())


class CheckLayersTest(unittest.TestCase):
    def test_names_every_upward_or_window_include_and_nothing_else(self):
        code, lines = run()
        self.assertEqual(code, 1)
        self.assertEqual(lines, WRONG)


if __name__ == "__main__":
    unittest.main()

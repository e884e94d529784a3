#!/usr/bin/env python3
"""The layer check on a small tree: an engine and a windows tree in three
layers, the middle one a room of two folders that include each other, and two
deliverables (tests/fixtures/layers)."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check_layers.py")
TREE = os.path.join(HERE, "..", "fixtures", "layers")

WRONG = {
    'src/engine/model/box.cpp:3: includes "engine/document/document.h": engine/model/ stands below engine/document/',
    'src/engine/document/document.h:3: includes "windows/model/box_dialog.h": engine code includes window code',
    'src/windows/model/box_dialog.cpp:2: includes "windows/document/document_window.h": '
    "windows/model/ stands below windows/document/",
    'src/windows/widgets/button.h:3: includes "windows/document/document_window.h": '
    "windows/widgets/ stands below windows/document/",
    'src/control/control.h:2: includes "viewer/viewer.h": control/ stands below viewer/',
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

#!/usr/bin/env python3
"""Checks that the source folders stand in the layers src/README.md gives them.

The folder table in src/README.md lists the folders bottom to top, each with
its kind (a row may name several folders: they form one room, a layer whose
folders may include each other): "engine" (the folder's top level is engine code; its ui/ subfolder
holds its windows), "widgets" (reusable widgets) or "deliverable". A file may
include:
  - engine file of folder F: engine files of F and of folders below F;
  - ui/ file of folder F: any engine file, any widgets folder, and ui/ files
    of F and of folders below F;
  - widgets file: engine files and its own folder;
  - deliverable file: engine, widgets and ui/ files, its own folder and
    deliverables below it.
Includes that leave src/ (Qt, the standard library, generated headers) are not
checked.

The check fails on any include that breaks these rules, naming the file, the
line and the include.

Usage: check_layers.py <source root>
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'^\|\s*((?:`[a-z0-9_]+/`[\s,]*)+)\|\s*(engine|widgets|deliverable)\s*\|')
FOLDER = re.compile(r'`([a-z0-9_]+)/`')


def read_layers(readme):
    layers = {}
    rank = 0
    with open(readme, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line)
            if m:
                for name in FOLDER.findall(m.group(1)):
                    layers[name] = (rank, m.group(2))
                rank += 1
    if not layers:
        sys.exit(f"{readme}: no folder table (rows like '| `platform/` | engine | ... |')")
    return layers


def included_place(include, layers):
    """Returns (folder, in_ui) for an include that names a source folder, else None."""
    parts = include.split("/")
    if len(parts) < 2 or parts[0] not in layers:
        return None
    return parts[0], len(parts) > 2 and parts[1] == "ui"


def why_not_allowed(folder, in_ui, target, target_ui, layers):
    rank, kind = layers[folder]
    target_rank, target_kind = layers[target]
    if target_rank == rank and in_ui == target_ui:
        return None
    if kind == "engine" and not in_ui:
        if target_kind != "engine" or target_ui:
            return "engine code includes window code"
        if target_rank > rank:
            return f"{folder}/ stands below {target}/"
        return None
    if kind == "engine" and in_ui:
        if target_kind == "deliverable":
            return "window code includes a deliverable"
        if target_ui and target_rank > rank:
            return f"{folder}/ui/ stands below {target}/ui/"
        return None
    if kind == "widgets":
        if target_ui or target_kind == "deliverable":
            return f"{folder}/ stands below every ui/ folder"
        if target_kind == "widgets" and target_rank > rank:
            return f"{folder}/ stands below {target}/"
        return None
    # deliverable
    if target_kind == "deliverable" and target_rank > rank:
        return f"{folder}/ stands below {target}/"
    return None


def upward_includes(src, layers):
    found = []
    for folder in sorted(layers):
        base = os.path.join(src, folder)
        for dirpath, _, names in os.walk(base):
            rel_dir = os.path.relpath(dirpath, base)
            in_ui = rel_dir.split(os.sep)[0] == "ui"
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        place = included_place(m.group(1), layers)
                        if place is None:
                            continue
                        reason = why_not_allowed(folder, in_ui, place[0], place[1], layers)
                        if reason:
                            rel = os.path.relpath(path, os.path.dirname(src))
                            found.append((rel, number, m.group(1), reason))
    return found


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    src = os.path.join(root, "src")
    layers = read_layers(os.path.join(src, "README.md"))
    found = upward_includes(src, layers)
    for rel, number, include, reason in found:
        print(f"{rel}:{number}: includes \"{include}\": {reason}")
    if found:
        return 1
    print(f"layers hold: {len(layers)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())

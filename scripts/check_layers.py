#!/usr/bin/env python3
"""Checks that the source folders stand in the layers src/README.md gives them.

The source tree holds two trees and the deliverables: src/engine/<subsystem>/
(engine code, no widgets), src/windows/<subsystem>/ (the subsystem's windows)
and src/<deliverable>/. src/README.md lists the subsystems bottom to top in a
table whose header starts with "| Subsystem", and the deliverables bottom to
top in a table whose header starts with "| Deliverable". A row may name
several folders: they form one room, a layer whose folders may include each
other. A file may include:
  - engine/S: engine/T where T stands in S's room or below it;
  - windows/S: any engine folder, and windows/T where T stands in S's room or
    below it (the shared widgets, windows/widgets/, stand at the bottom);
  - a deliverable: anything but a deliverable further up its table.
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
HEADER = re.compile(r"^\|\s*(Subsystem|Deliverable)\b")
ROW = re.compile(r"^\|\s*((?:`[a-z0-9_]+/`[\s,]*)+)\|")
FOLDER = re.compile(r"`([a-z0-9_]+)/`")
TREES = ("engine", "windows")


def read_layers(readme):
    """Returns ({subsystem: rank}, {deliverable: rank})."""
    tables = {"Subsystem": {}, "Deliverable": {}}
    current = None
    with open(readme, encoding="utf-8") as f:
        for line in f:
            header = HEADER.match(line)
            if header:
                current = tables[header.group(1)]
                continue
            if not line.startswith("|"):
                current = None
                continue
            m = ROW.match(line)
            if m and current is not None:
                rank = len(set(current.values()))
                for name in FOLDER.findall(m.group(1)):
                    current[name] = rank
    if not tables["Subsystem"]:
        sys.exit(f"{readme}: no subsystem table (a header '| Subsystem | ...' and rows '| `model/` | ...')")
    return tables["Subsystem"], tables["Deliverable"]


def place(path, subsystems, deliverables):
    """Returns (kind, folder) for a path below src/ ("engine", "windows" or
    "deliverable"), or None for a path outside the checked folders."""
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] in TREES and parts[1] in subsystems:
        return parts[0], parts[1]
    if len(parts) >= 2 and parts[0] in deliverables:
        return "deliverable", parts[0]
    return None


def why_not_allowed(source, target, subsystems, deliverables):
    kind, folder = source
    target_kind, target_folder = target
    if kind == "engine":
        if target_kind != "engine":
            return "engine code includes window code"
        if subsystems[target_folder] > subsystems[folder]:
            return f"engine/{folder}/ stands below engine/{target_folder}/"
        return None
    if kind == "windows":
        if target_kind == "deliverable":
            return "window code includes a deliverable"
        if target_kind == "windows" and subsystems[target_folder] > subsystems[folder]:
            return f"windows/{folder}/ stands below windows/{target_folder}/"
        return None
    if target_kind == "deliverable" and deliverables[target_folder] > deliverables[folder]:
        return f"{folder}/ stands below {target_folder}/"
    return None


def wrong_includes(src, subsystems, deliverables):
    found = []
    for dirpath, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            source = place(rel, subsystems, deliverables)
            if source is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = place(m.group(1), subsystems, deliverables)
                    if target is None:
                        continue
                    reason = why_not_allowed(source, target, subsystems, deliverables)
                    if reason:
                        found.append((f"src/{rel}", number, m.group(1), reason))
    return found


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    src = os.path.join(sys.argv[1], "src")
    subsystems, deliverables = read_layers(os.path.join(src, "README.md"))
    found = wrong_includes(src, subsystems, deliverables)
    for rel, number, include, reason in found:
        print(f"{rel}:{number}: includes \"{include}\": {reason}")
    if found:
        return 1
    print(f"layers hold: {len(subsystems)} subsystems, {len(deliverables)} deliverables")
    return 0


if __name__ == "__main__":
    sys.exit(main())

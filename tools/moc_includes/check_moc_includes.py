#!/usr/bin/env python3
"""Checks that every header of the app with a meta-object has its moc code included at the end of
its own source ("moc_<name>.cpp"), so that the code compiles inside the area's unity batch.

A header left out still builds: AUTOMOC then compiles its moc code in a file of its own, which
parses the area's headers a second time. This check keeps the clean build from drifting back.

Usage: check_moc_includes.py [--fix] <folder>...  Prints each header left out and exits 1 when
there is one; with --fix, appends the line to the sources instead (a header without a source gets
a source of its own).
"""
import os
import re
import sys

META_OBJECT = re.compile(r"^\s*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b", re.M)


def missing_includes(root, fix):
    faults = []
    for directory, _, names in os.walk(root):
        for name in sorted(names):
            if not name.endswith(".h"):
                continue
            header = os.path.join(directory, name)
            with open(header, encoding="utf-8") as handle:
                if not META_OBJECT.search(handle.read()):
                    continue
            base = name[:-2]
            source = os.path.join(directory, base + ".cpp")
            line = f'#include "moc_{base}.cpp"'
            text = ""
            if os.path.exists(source):
                with open(source, encoding="utf-8") as handle:
                    text = handle.read()
            if line in text:
                continue
            if fix:
                if not text:
                    text = f'#include "{os.path.relpath(header, root)}"\n'
                text = text.rstrip("\n") + f"\n\n{line}\n"
                with open(source, "w", encoding="utf-8") as handle:
                    handle.write(text)
            else:
                faults.append(f"{header}: {base}.cpp does not include {line}")
    return faults


def main(arguments):
    fix = "--fix" in arguments
    roots = [argument for argument in arguments if argument != "--fix"]
    faults = [fault for root in roots for fault in missing_includes(root, fix)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

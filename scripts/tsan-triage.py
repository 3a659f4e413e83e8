#!/usr/bin/env python3
"""Sorts the ThreadSanitizer reports of one test log into ours and Qt's own.

A report is Qt's own when each of its two accesses is made by Qt's code: the
first frame that is not ThreadSanitizer's own (its interceptors of copies,
allocation and pthread calls) lies in a Qt library. Qt is not built with ThreadSanitizer, so the locks it takes
around such copies are invisible. Every other report, including one whose
stack could not be restored, is counted as ours.

Prints "<all> <ours>" and exits 1 when there is a report of ours.
"""
import re
import sys

COPIES = {"memmove", "memcpy", "memset", "__interceptor_memmove", "__interceptor_memcpy"}
ACCESS = re.compile(r"^  (Atomic )?(Read|Write|Previous (atomic )?(read|write))\b")
FRAME = re.compile(r"^\s+#\d+ (\S+).*\((\S+?)\+0x[0-9a-f]+\)\s*$")


def access_in_qt(lines):
    for line in lines:
        m = FRAME.match(line)
        if not m:
            return False  # "[failed to restore the stack]" and the like
        function, module = m.group(1), m.group(2)
        if function in COPIES or "libtsan" in module:
            continue
        return "/libQt6" in module or module.startswith("libQt6")
    return False


def reports(text):
    for block in text.split("WARNING: ThreadSanitizer:")[1:]:
        block = block.split("SUMMARY:")[0]
        accesses, current = [], None
        for line in block.splitlines():
            if ACCESS.match(line):
                current = []
                accesses.append(current)
            elif current is not None and line.startswith("    "):
                current.append(line)
            elif current is not None and line.strip() and not line.startswith("    "):
                current = None
        yield accesses


def main():
    text = open(sys.argv[1], errors="replace").read()
    total = ours = 0
    for accesses in reports(text):
        total += 1
        if not accesses or not all(access_in_qt(a) for a in accesses):
            ours += 1
    print(total, ours)
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())

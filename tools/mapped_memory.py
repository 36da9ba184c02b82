#!/usr/bin/env python3
"""Resident memory of two processes, file by file, from /proc/PID/smaps: where the first
process has more than the second. Usage: tools/mapped_memory.py PID OTHER_PID [ROWS]"""
import collections
import sys


def resident_by_file(pid):
    """KiB resident per mapped file ('[anon]' for mappings without a name)."""
    resident = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps", encoding="utf-8") as smaps:
        for line in smaps:
            fields = line.split()
            if len(fields) >= 5 and "-" in fields[0] and ":" in fields[3]:
                name = fields[5] if len(fields) > 5 else "[anon]"
            elif fields and fields[0] == "Rss:":
                resident[name] += int(fields[1])
    return resident


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    first, second = resident_by_file(sys.argv[1]), resident_by_file(sys.argv[2])
    rows = int(sys.argv[3]) if len(sys.argv) == 4 else 12
    print(f"{'KiB':>8} {'other':>8}  file")
    print(f"{sum(first.values()):8d} {sum(second.values()):8d}  (all)")
    names = sorted(set(first) | set(second), key=lambda n: second.get(n, 0) - first.get(n, 0))
    for name in names[:rows]:
        print(f"{first.get(name, 0):8d} {second.get(name, 0):8d}  {name}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes shared_records.sdf and shared_records.names: an SD file that the command line,
Python and the studio must read to the same records and names.

The file has CRLF line ends throughout, UTF-8 names (one outside Windows-1252), one data item
per record, and a record whose "$$$$" line ends in blanks. shared_records.names holds the
expected names, one a line, in UTF-8 with LF line ends.
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent

# name, element of the one atom, the data item's value, what follows "$$$$" on its line
RECORDS = [
    ("café", "C", "methane", ""),
    ("naïve", "O", "water", "   "),
    ("Straße", "N", "ammonia", ""),
    ("日本語 ünïcödé", "S", "hydrogen sulfide", " \t "),
]


def record_lines(name, element, value, after_end):
    return [
        name,
        "  shared",
        "",
        "  1  0  0  0  0  0  0  0  0  0999 V2000",
        f"    0.0000    0.0000    0.0000 {element:<3} 0  0  0  0  0  0  0  0  0  0  0  0",
        "M  END",
        "> <KIND>",
        value,
        "",
        "$$$$" + after_end,
    ]


def main():
    lines = [line for record in RECORDS for line in record_lines(*record)]
    (HERE / "shared_records.sdf").write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    names = "".join(name + "\n" for name, *_ in RECORDS)
    (HERE / "shared_records.names").write_bytes(names.encode("utf-8"))


if __name__ == "__main__":
    main()

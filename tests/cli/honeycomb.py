"""A honeycomb sheet of carbons as a V3000 molfile, for the tests of large molecules."""


def honeycomb_v3000(size):
    """A honeycomb sheet of size x size carbons with aromatic bonds (brick-wall layout)."""
    atoms, bonds = [], []
    for r in range(size):
        for c in range(size):
            atoms.append("M  V30 %d C %.3f %.3f 0 0" % (r * size + c + 1, 1.299 * c, 2.25 * r))
            if c + 1 < size:
                bonds.append((r * size + c + 1, r * size + c + 2))
            if r + 1 < size and (r + c) % 2 == 0:
                bonds.append((r * size + c + 1, (r + 1) * size + c + 1))
    lines = ["honeycomb", "  molstruct", "", "  0  0  0     0  0            999 V3000",
             "M  V30 BEGIN CTAB", "M  V30 COUNTS %d %d 0 0 0" % (len(atoms), len(bonds)),
             "M  V30 BEGIN ATOM"] + atoms + ["M  V30 END ATOM", "M  V30 BEGIN BOND"]
    lines += ["M  V30 %d 4 %d %d" % (i + 1, a, b) for i, (a, b) in enumerate(bonds)]
    return "\n".join(lines + ["M  V30 END BOND", "M  V30 END CTAB", "M  END", ""])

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


def prism_band_v3000(size):
    """Two rings of size carbons joined atom by atom: size four-membered rings and the two long
    rings, which only a search over the whole band finds."""
    atoms = ["M  V30 %d C %.3f %.3f 0 0" % (i + 1, 1.5 * (i % size), 1.5 * (i // size))
             for i in range(2 * size)]
    bonds = [(i + 1, (i + 1) % size + 1) for i in range(size)]
    bonds += [(size + i + 1, size + (i + 1) % size + 1) for i in range(size)]
    bonds += [(i + 1, size + i + 1) for i in range(size)]
    lines = ["prism band", "  molstruct", "", "  0  0  0     0  0            999 V3000",
             "M  V30 BEGIN CTAB", "M  V30 COUNTS %d %d 0 0 0" % (len(atoms), len(bonds)),
             "M  V30 BEGIN ATOM"] + atoms + ["M  V30 END ATOM", "M  V30 BEGIN BOND"]
    lines += ["M  V30 %d 1 %d %d" % (i + 1, a, b) for i, (a, b) in enumerate(bonds)]
    return "\n".join(lines + ["M  V30 END BOND", "M  V30 END CTAB", "M  END", ""])

#!/usr/bin/env python3
"""Writes ring_systems.sdf: cages, large fused systems and long chains of rings, from their
geometry (carbon skeletons, bond length 1.4, single and double bonds as a Kekule-like pattern is
not needed: every bond is written single).

    python3 tests/data/make_ring_systems.py > tests/data/ring_systems.sdf
"""
import itertools
import math

BOND = 1.4
PHI = (1 + 5 ** 0.5) / 2


def bonds_at_min_distance(points, tolerance=1e-6):
    pairs = list(itertools.combinations(range(len(points)), 2))
    shortest = min(math.dist(points[a], points[b]) for a, b in pairs)
    bonds = [(a, b) for a, b in pairs if math.dist(points[a], points[b]) < shortest * (1 + tolerance)]
    scale = BOND / shortest
    return [tuple(c * scale for c in p) for p in points], bonds


def cyclic_permutations(point):
    x, y, z = point
    return [(x, y, z), (y, z, x), (z, x, y)]


def signed(values):
    out = set()
    for signs in itertools.product((1, -1), repeat=3):
        out.add(tuple(s * v for s, v in zip(signs, values)))
    return sorted(out)


def icosahedron():
    points = set()
    for p in signed((0, 1, PHI)):
        points.update(cyclic_permutations(p))
    return sorted(points)


def fullerene_c60():
    # The truncated icosahedron: a third of the way along every edge of an icosahedron, from
    # both ends.
    ico = icosahedron()
    _, edges = bonds_at_min_distance(ico)
    points = []
    for a, b in edges:
        pa, pb = ico[a], ico[b]
        points.append(tuple(pa[i] + (pb[i] - pa[i]) / 3 for i in range(3)))
        points.append(tuple(pb[i] + (pa[i] - pb[i]) / 3 for i in range(3)))
    return bonds_at_min_distance(points)


def dodecahedrane():
    points = set(signed((1, 1, 1)))
    for p in signed((0, 1 / PHI, PHI)):
        points.update(cyclic_permutations(p))
    return bonds_at_min_distance(sorted(points))


def prismane(n):
    # Two regular n-gons of side 1 stacked at distance 1.
    radius = 0.5 / math.sin(math.pi / n)
    points = [(radius * math.cos(2 * math.pi * k / n), radius * math.sin(2 * math.pi * k / n), z)
              for z in (0.0, 1.0) for k in range(n)]
    return bonds_at_min_distance(points)


def benzenoid(hexagons):
    # Hexagons on a lattice of centres (i, j), atoms the corners, bonds the sides. The atoms are
    # numbered as a drawing is usually numbered: around the perimeter first (the atoms in fewer
    # than three hexagons), then the inner atoms, each group by its angle around the centre.
    atoms = {}
    points = []
    hexagons_of = {}
    for i, j in hexagons:
        cx = math.sqrt(3) * (i + j / 2)
        cy = 1.5 * j
        for k in range(6):
            angle = math.radians(30 + 60 * k)
            corner = (round(cx + math.cos(angle), 6), round(cy + math.sin(angle), 6), 0.0)
            if corner not in atoms:
                atoms[corner] = len(points)
                points.append(corner)
            hexagons_of[corner] = hexagons_of.get(corner, 0) + 1
    points, bonds = bonds_at_min_distance(points)
    return walk_numbering(points, bonds, [hexagons_of[p] < 3 for p in sorted(hexagons_of, key=atoms.get)])


def walk_numbering(points, bonds, outer):
    # Perimeter atoms in the order of a walk around the perimeter, then the inner atoms in the
    # order of a walk among them; bonds in the order in which a drawing adds them, each with the
    # atom numbered later.
    neighbours = {a: [] for a in range(len(points))}
    for a, b in bonds:
        neighbours[a].append(b)
        neighbours[b].append(a)
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    angle = lambda a: math.atan2(points[a][1] - cy, points[a][0] - cx)
    order = []
    for group in (True, False):
        left = {a for a in range(len(points)) if outer[a] == group}
        while left:
            atom = min(left, key=angle) if not order or not any(n in left for n in neighbours[order[-1]]) \
                else min((n for n in neighbours[order[-1]] if n in left), key=angle)
            while True:
                order.append(atom)
                left.discard(atom)
                following = [n for n in neighbours[atom] if n in left]
                if not following:
                    break
                atom = min(following, key=angle)
    number = {atom: k for k, atom in enumerate(order)}
    renumbered = sorted(((number[a], number[b]) for a, b in bonds), key=lambda e: (max(e), min(e)))
    return [points[a] for a in order], renumbered


FIRST_SHELL = [(1, 0), (0, 1), (-1, 1), (-1, 0), (0, -1), (1, -1)]
BETWEEN = [(1, 1), (-1, 2), (-2, 1), (-1, -1), (1, -2), (2, -1)]
CORNERS = [(2, 0), (0, 2), (-2, 2), (-2, 0), (0, -2), (2, -2)]


def ladder(rings):
    rungs = rings + 1
    points = [(float(i), float(side), 0.0) for side in (0, 1) for i in range(rungs)]
    return bonds_at_min_distance(points)


def molfile(name, points, bonds):
    lines = [name, "  molstruct", ""]
    lines.append("%3d%3d  0  0  0  0  0  0  0  0999 V2000" % (len(points), len(bonds)))
    for x, y, z in points:
        lines.append("%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0" % (x, y, z))
    for a, b in bonds:
        lines.append("%3d%3d  1  0" % (a + 1, b + 1))
    lines.append("M  END")
    return "\n".join(lines) + "\n$$$$\n"


SYSTEMS = [
    ("fullerene C60", fullerene_c60()),
    ("dodecahedrane", dodecahedrane()),
    ("pentaprismane", prismane(5)),
    ("hexaprismane", prismane(6)),
    ("cubane", prismane(4)),
    ("coronene", benzenoid([(0, 0)] + FIRST_SHELL)),
    ("hexabenzocoronene", benzenoid([(0, 0)] + FIRST_SHELL + BETWEEN)),
    ("circumcoronene", benzenoid([(0, 0)] + FIRST_SHELL + BETWEEN + CORNERS)),
    ("acene of 30 rings", benzenoid([(i, 0) for i in range(30)])),
    ("ladder of 30 four-membered rings", ladder(30)),
]

if __name__ == "__main__":
    for name, (points, bonds) in SYSTEMS:
        print(molfile(name, points, bonds), end="")

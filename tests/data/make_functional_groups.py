#!/usr/bin/python3
"""Writes functional_groups_rdkit.txt: the functional groups of the records of ertl_examples.sdf,
pubchem.200.sdf and bzr.sdf, found by a separate reading of the same marking and merging rules
over RDKit's molecule model and RDKit's default aromaticity, for the tests to compare with.

Run with Debian's interpreter and python3-rdkit: /usr/bin/python3 make_functional_groups.py

Each record that RDKit reads gives the lines
    R <file> <record index, from 0>
    A <aromatic atom indices>
    B <aromatic bond indices, positions in the bond block>
    G <atoms>\t<environment>\t<type>      one per group, by lowest atom
where indices are 0-based and the type is RDKit's canonical SMILES of the group's atoms and its
environment, with the group's bonds and those from group to environment, no hydrogens and no
charges, and aromatic atoms labelled as isotope 1 (for RDKit's ranking). That type is only an oracle for which groups are alike: equal RDKit types must be
equal molstruct types and the other way round.
"""
import os
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = ["ertl_examples.sdf", "pubchem.200.sdf", "bzr.sdf"]
OXYGEN_NITROGEN_SULFUR = {7, 8, 16}


def is_carbon(atom):
    return atom.GetAtomicNum() == 6


def is_hetero(atom):
    return atom.GetAtomicNum() not in (0, 1, 6)


def kind(bond):
    """1, 2, 3 for non-aromatic single, double and triple bonds; 4 for aromatic ones."""
    if bond.GetIsAromatic():
        return 4
    return {Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3}.get(bond.GetBondType(), 1)


def only_single(atom):
    return all(kind(b) == 1 for b in atom.GetBonds())


def marked_atoms(mol):
    marked = set()
    for atom in mol.GetAtoms():
        if is_hetero(atom):
            marked.add(atom.GetIdx())
    for bond in mol.GetBonds():
        if kind(bond) not in (2, 3):
            continue
        a, b = bond.GetBeginAtom(), bond.GetEndAtom()
        for x, y in ((a, b), (b, a)):
            if is_carbon(x) and (is_hetero(y) or is_carbon(y)):
                marked.add(x.GetIdx())
    for atom in mol.GetAtoms():
        if not is_carbon(atom) or atom.GetIsAromatic() or not only_single(atom):
            continue
        partners = [n for n in atom.GetNeighbors()
                    if n.GetAtomicNum() in OXYGEN_NITROGEN_SULFUR and only_single(n)]
        if len(partners) >= 2:
            marked.add(atom.GetIdx())
    ring_info = mol.GetRingInfo()
    for ring in ring_info.BondRings():
        if len(ring) != 3:
            continue
        bonds = [mol.GetBondWithIdx(i) for i in ring]
        atoms = {a for b in bonds for a in (b.GetBeginAtomIdx(), b.GetEndAtomIdx())}
        elements = sorted(mol.GetAtomWithIdx(i).GetAtomicNum() for i in atoms)
        has_ons = any(e in OXYGEN_NITROGEN_SULFUR for e in elements)
        all_allowed = all(e == 6 or e in OXYGEN_NITROGEN_SULFUR for e in elements)
        if all(kind(b) == 1 for b in bonds) and has_ons and all_allowed and 6 in elements:
            # the carbons of rings with an O, N or S joined to two carbons
            for x in atoms:
                xa = mol.GetAtomWithIdx(x)
                if xa.GetAtomicNum() not in OXYGEN_NITROGEN_SULFUR:
                    continue
                carbons = [y for y in atoms if y != x and mol.GetAtomWithIdx(y).GetAtomicNum() == 6]
                if len(carbons) == 2:
                    marked.update(carbons)
    return marked


def joins(a, b):
    """An aromatic heteroatom joins only non-aromatic neighbours."""
    if a.GetIsAromatic() and b.GetIsAromatic():
        return not (is_hetero(a) or is_hetero(b))
    return True


def groups_of(mol, marked):
    left = set(marked)
    groups = []
    while left:
        start = min(left)
        left.discard(start)
        group, todo = {start}, [start]
        while todo:
            atom = mol.GetAtomWithIdx(todo.pop())
            for n in atom.GetNeighbors():
                j = n.GetIdx()
                if j in left and joins(atom, n):
                    left.discard(j)
                    group.add(j)
                    todo.append(j)
        groups.append(sorted(group))
    return sorted(groups)


def environment_of(mol, group, marked):
    env = set()
    for i in group:
        for n in mol.GetAtomWithIdx(i).GetNeighbors():
            if is_carbon(n) and n.GetIdx() not in marked:
                env.add(n.GetIdx())
    return sorted(env)


def type_of(mol, group, env):
    sub = Chem.RWMol()
    local = {}
    for i in list(group) + list(env):
        source = mol.GetAtomWithIdx(i)
        atom = Chem.Atom(source.GetAtomicNum())
        atom.SetIsAromatic(source.GetIsAromatic())
        # RDKit's canonical ranking does not tell an aromatic atom outside a ring from an
        # aliphatic one of the same element; an isotope label does.
        atom.SetIsotope(1 if source.GetIsAromatic() else 0)
        atom.SetNoImplicit(True)
        local[i] = sub.AddAtom(atom)
    in_group = set(group)
    for bond in mol.GetBonds():
        a, b = bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()
        if a not in local or b not in local or (a not in in_group and b not in in_group):
            continue
        k = kind(bond)
        order = {1: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 3: Chem.BondType.TRIPLE,
                 4: Chem.BondType.AROMATIC}[k]
        sub.AddBond(local[a], local[b], order)
        if k == 4:
            sub.GetBondBetweenAtoms(local[a], local[b]).SetIsAromatic(True)
    m = sub.GetMol()
    m.UpdatePropertyCache(strict=False)
    Chem.FastFindRings(m)
    return Chem.MolToSmiles(m, canonical=True)


def main():
    out = [l.rstrip() for l in __doc__.strip().splitlines()]
    lines = ["# " + l if l else "#" for l in out[:1]]
    for name in FILES:
        supplier = Chem.SDMolSupplier(os.path.join(HERE, name), removeHs=False, sanitize=True)
        for index, mol in enumerate(supplier):
            if mol is None:
                continue
            lines.append(f"R {name} {index}")
            lines.append("A " + " ".join(str(a.GetIdx()) for a in mol.GetAtoms() if a.GetIsAromatic()))
            lines.append("B " + " ".join(str(b.GetIdx()) for b in mol.GetBonds() if b.GetIsAromatic()))
            marked = marked_atoms(mol)
            for group in groups_of(mol, marked):
                env = environment_of(mol, group, marked)
                lines.append("G " + " ".join(map(str, group)) + "\t" + " ".join(map(str, env))
                             + "\t" + type_of(mol, group, env))
    with open(os.path.join(HERE, "functional_groups_rdkit.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes hydrogen_mass_cases.sdf, small molfiles on charges, radicals, valences, isotopes and
hydrogen written as D and T, and hydrogen_mass_rdkit.tsv, RDKit's answers for them: the expected
values of tests/chemistry/hydrogen_mass_agreement_test.cpp. RDKit is used only here, to make the
fixture; run from the repository root with Debian's interpreter and python3-rdkit:

    /usr/bin/python3 tests/data/make_hydrogen_mass_cases.py

One line per record: index, name, the implicit hydrogens of each atom in molfile order, the Hill
formula, the net charge, the exact mass (RDKit takes the electrons of an ion into account) and
the average mass.
"""
import rdkit
from rdkit import Chem, RDLogger
from rdkit.Chem import Descriptors, rdMolDescriptors


def molfile(atoms, bonds=(), props=(), header=("case", "  make_hydrogen_mass_cases", "")):
    """atoms: symbols or (symbol, charge code, valence); bonds: (atom, atom, order)."""
    lines = list(header)
    lines.append("%3d%3d  0  0  0  0  0  0  0  0999 V2000" % (len(atoms), len(bonds)))
    for i, atom in enumerate(atoms):
        symbol, code, valence = (atom, 0, 0) if isinstance(atom, str) else atom
        lines.append("%10.4f%10.4f%10.4f %-3s 0%3d  0  0  0%3d  0  0  0  0  0  0"
                     % (1.5 * i, 0.0, 0.0, symbol, code, valence))
    for a, b, order in bonds:
        lines.append("%3d%3d%3d  0" % (a, b, order))
    lines.extend(props)
    lines.append("M  END")
    return "\n".join(lines) + "\n"


def star(centre, ligand, n, order=1):
    """A centre atom bonded to n ligand atoms."""
    return [centre] + [ligand] * n, [(1, i + 2, order) for i in range(n)]


def chg(*entries):
    return "M  CHG%3d" % len(entries) + "".join(" %3d %3d" % e for e in entries)


def iso(*entries):
    return "M  ISO%3d" % len(entries) + "".join(" %3d %3d" % e for e in entries)


def rad(*entries):
    return "M  RAD%3d" % len(entries) + "".join(" %3d %3d" % e for e in entries)


def cases():
    yield "methyl cation", molfile(["C"], props=[chg((1, 1))])
    yield "methyl anion", molfile(["C"], props=[chg((1, -1))])
    yield "ethyl anion", molfile(["C", "C"], [(1, 2, 1)], [chg((2, -1))])
    yield "carbocation with two bonds", molfile(["C", "C", "C"], [(1, 2, 1), (1, 3, 1)],
                                                [chg((1, 1))])
    yield "carbon dication", molfile(["C"], props=[chg((1, 2))])
    yield "borane", molfile(["B"])
    yield "borohydride", molfile(["B"], props=[chg((1, -1))])
    yield "boron cation", molfile(["B"], props=[chg((1, 1))])
    atoms, bonds = star("B", "F", 4)
    yield "tetrafluoroborate", molfile(atoms, bonds, [chg((1, -1))])
    atoms, bonds = star("B", "C", 3)
    yield "trimethylborate anion", molfile(atoms, bonds, [chg((1, -1))])
    yield "ammonium", molfile(["N"], props=[chg((1, 1))])
    yield "amide anion", molfile(["N"], props=[chg((1, -1))])
    atoms, bonds = star("N", "C", 4)
    yield "tetramethylammonium", molfile(atoms, bonds, [chg((1, 1))])
    yield "hydronium", molfile(["O"], props=[chg((1, 1))])
    yield "hydroxide", molfile(["O"], props=[chg((1, -1))])
    yield "methoxide", molfile(["C", "O"], [(1, 2, 1)], [chg((2, -1))])
    yield "sulfonium", molfile(["S"], props=[chg((1, 1))])
    atoms, bonds = star("S", "C", 3)
    yield "trimethylsulfonium", molfile(atoms, bonds, [chg((1, 1))])
    yield "hydrosulfide", molfile(["S"], props=[chg((1, -1))])
    yield "phosphonium", molfile(["P"], props=[chg((1, 1))])
    atoms, bonds = star("P", "C", 4)
    yield "tetramethylphosphonium", molfile(atoms, bonds, [chg((1, 1))])
    yield "fluoride, chloride, bromide, iodide", molfile(
        ["F", "Cl", "Br", "I"], props=[chg((1, -1), (2, -1), (3, -1), (4, -1))])
    yield "chloronium", molfile(["Cl"], props=[chg((1, 1))])
    yield "charge code 3 in the atom line", molfile([("N", 3, 0)])
    yield "methyl radical", molfile(["C"], props=[rad((1, 2))])
    yield "triplet carbene", molfile(["C"], props=[rad((1, 3))])
    yield "singlet carbene", molfile(["C"], props=[rad((1, 1))])
    yield "methylene radical on ethane", molfile(["C", "C"], [(1, 2, 1)], [rad((2, 2))])
    yield "valence 15", molfile([("C", 0, 15)])
    yield "valence 15 beside a methyl", molfile([("N", 0, 15), "C"], [(1, 2, 1)])
    yield "valence 15 on a cation", molfile([("N", 3, 15)])
    charges = [(i, 1 if i % 2 else -1) for i in range(1, 11)]
    yield "ten charges on two lines", molfile(
        ["N", "O"] * 5, props=[chg(*charges[:8]), chg(*charges[8:])])
    yield "charge line in the header", molfile(
        ["O"], header=("M  CHG  1   1   1", "  make_hydrogen_mass_cases", ""))
    yield "charge line in the comment", molfile(
        ["O"], header=("case", "  make_hydrogen_mass_cases", "M  CHG  1   1  -1"))
    yield "carbon-13 methane", molfile(["C"], props=[iso((1, 13))])
    yield "carbon-12 methane", molfile(["C"], props=[iso((1, 12))])
    yield "oxygen-18 water", molfile(["O"], props=[iso((1, 18))])
    yield "chlorine-37 and bromine-81", molfile(["C", "Cl", "Br"], [(1, 2, 1), (1, 3, 1)],
                                                [iso((2, 37), (3, 81))])
    yield "iodine-131 methyl iodide", molfile(["C", "I"], [(1, 2, 1)], [iso((2, 131))])
    yield "fluorine-18 fluoromethane", molfile(["C", "F"], [(1, 2, 1)], [iso((2, 18))])
    yield "sulfur-35 and phosphorus-32", molfile(["S", "P"], props=[iso((1, 35), (2, 32))])
    chain = ["C"] * 10
    yield "isotopes on two lines", molfile(
        chain, [(i, i + 1, 1) for i in range(1, 10)],
        [iso(*[(i, 13) for i in range(1, 9)]), iso((9, 13), (10, 14))])
    yield "deuteromethane", molfile(["C", "D"], [(1, 2, 1)])
    yield "tritiomethane", molfile(["C", "T"], [(1, 2, 1)])
    yield "deuterated chloroform", molfile(
        ["C", "D", "Cl", "Cl", "Cl"], [(1, 2, 1), (1, 3, 1), (1, 4, 1), (1, 5, 1)])
    yield "heavy water", molfile(["O", "D", "D"], [(1, 2, 1), (1, 3, 1)])
    yield "deuterium labelled as tritium", molfile(["C", "D"], [(1, 2, 1)], [iso((2, 3))])
    yield "isotope and charge", molfile(["N"], props=[chg((1, 1)), iso((1, 15))])


def row(block):
    mol = Chem.MolFromMolBlock(block, sanitize=False, removeHs=False)
    mol.UpdatePropertyCache(strict=False)
    hydrogens = ",".join(str(atom.GetTotalNumHs()) for atom in mol.GetAtoms())
    charge = sum(atom.GetFormalCharge() for atom in mol.GetAtoms())
    return [hydrogens, rdMolDescriptors.CalcMolFormula(mol), str(charge),
            "%.6f" % Descriptors.ExactMolWt(mol), "%.4f" % Descriptors.MolWt(mol)]


def main():
    RDLogger.DisableLog("rdApp.*")
    with open("tests/data/hydrogen_mass_cases.sdf", "w") as sdf, \
            open("tests/data/hydrogen_mass_rdkit.tsv", "w") as tsv:
        tsv.write("# RDKit %s\n" % rdkit.__version__)
        tsv.write("index\tname\thydrogens\thill_formula\tcharge\texact_mass\taverage_mass\n")
        for index, (name, block) in enumerate(cases()):
            sdf.write(block + "$$$$\n")
            tsv.write("\t".join([str(index), name] + row(block)) + "\n")


if __name__ == "__main__":
    main()

"""Molecule: reading, errors, and every property against the command line's JSON."""

import copy
import gzip
import sys

import pytest

import molstruct
from conftest import DATA, FIXTURES, IMAGES, SD_FILES, cli_json, molfiles_of

sys.path.insert(0, str(FIXTURES.parent))
from honeycomb import honeycomb_v3000, prism_band_v3000  # noqa: E402

ETHANOL = (FIXTURES / "ethanol.mol").read_text()


def test_properties_equal_the_command_lines_json_on_every_record():
    for path in SD_FILES:
        expected = cli_json("--extended", path)
        molfiles = molfiles_of(path)
        assert len(molfiles) == len(expected)
        for molfile, record in zip(molfiles, expected):
            if not record["valid"]:
                continue
            mol = molstruct.Molecule.from_molfile(molfile)
            assert mol.num_atoms == record["atoms"] and mol.num_bonds == record["bonds"]
            assert mol.formula == record["formula"]
            assert mol.weight == pytest.approx(record["weight"], abs=5e-4)
            assert mol.hydrogens == record["hydrogens"]
            assert mol.rings == record["rings"]
            assert mol.rings_complete == record["rings_complete"]
            assert [list(row) for row in mol.bond_table] == record["bond_table"]
            assert mol.sssr == record["sssr"]
            assert mol.aromatic_atoms == record["aromatic_atoms"]
            assert [{"atoms": g.atoms, "environment": g.environment, "type": g.type,
                     "name": g.name} for g in mol.functional_groups] == record["functional_groups"]
            assert mol.exact_mass == pytest.approx(record["exact_mass"], abs=5e-4)
            assert mol.average_mass == pytest.approx(record["average_mass"], abs=5e-4)
            assert mol.formula_hill == record["formula_hill"]
            assert (mol.perception_stopped is None) == record["perception_complete"]


def test_atoms_and_bonds_carry_the_molfiles_fields():
    mol = molstruct.Molecule.from_file(IMAGES / "charged.mol")
    atoms = mol.atoms
    assert [a.symbol for a in atoms] == ["N", "C", "C", "O", "O"]
    assert [a.charge for a in atoms] == [1, 0, 0, 0, -1]
    assert (atoms[1].x, atoms[1].y, atoms[1].z) == pytest.approx((0.866, 0.5, 0.0))
    assert mol.net_charge == 0
    assert [(b.atoms, b.order) for b in mol.bonds] == [((0, 1), 1), ((1, 2), 1), ((2, 3), 2),
                                                        ((2, 4), 1)]
    radical = molstruct.Molecule.from_file(IMAGES / "radical.mol")
    assert any(a.radical != 0 for a in radical.atoms)
    assert repr(atoms[0]).startswith("Atom('N', x=0.0, y=0.0, z=0.0, charge=1")
    assert repr(mol) == f"<Molecule {mol.formula} 5 atoms 4 bonds>"


def test_text_forms_read_back_to_the_same_molecule():
    mol = molstruct.Molecule.from_molfile(ETHANOL)
    assert mol.molfile == ETHANOL
    again = molstruct.Molecule.from_compressed(mol.to_compressed())
    assert again.molfile == ETHANOL and again.formula == "C2H6O"
    assert molstruct.Molecule.from_molfile(ETHANOL.encode()).formula == "C2H6O"
    mol.add_method(3, "Methods")
    mol.create_group(3, "hydroxyl", [2])
    duplicate = copy.copy(mol)
    # The library's copy: atoms, bonds, methods and groups, not the molfile text.
    assert duplicate is not mol and duplicate.formula == "C2H6O"
    assert [a.symbol for a in duplicate.atoms] == ["C", "C", "O"]
    assert [(g.name, g.atoms) for g in duplicate.groups(3)] == [("hydroxyl", [2])]


@pytest.mark.parametrize("text, reason", [
    ("", "not a molfile"),
    ("CCO", "looks like SMILES"),
    ("InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3", "looks like InChI"),
    ("ethanol\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n", "not a molfile"),
])
def test_a_text_that_is_not_a_molfile_raises_molfile_error_naming_why(text, reason):
    with pytest.raises(molstruct.MolfileError, match=reason) as raised:
        molstruct.Molecule.from_molfile(text)
    assert isinstance(raised.value, ValueError)


def test_bad_inputs_raise_the_python_errors(tmp_path):
    compressed = tmp_path / "records.sdf.gz"
    compressed.write_bytes(gzip.compress((DATA / "pubchem.200.sdf").read_bytes()[:5000]))
    with pytest.raises(molstruct.MolfileError):
        molstruct.Molecule.from_compressed("not compressed at all")
    with pytest.raises(FileNotFoundError):
        molstruct.Molecule.from_file(DATA / "no such file.mol")
    with pytest.raises(molstruct.MolfileError, match=r"\.sdf\.gz: not a molfile"):
        molstruct.Molecule.from_file(compressed)
    with pytest.raises(TypeError):
        molstruct.Molecule.from_molfile(42)
    with pytest.raises(TypeError):
        molstruct.Molecule().add_method("one", "name")


def test_perception_stopped_names_the_stage_that_spent_the_work_budget():
    # Two rings of 1,000 atoms joined atom by atom spend the default budget in the smallest
    # rings; a sheet of 100 atoms needs far less.
    assert molstruct.Molecule.from_molfile(prism_band_v3000(1000)).perception_stopped == \
        "smallest rings"
    small = molstruct.Molecule.from_molfile(honeycomb_v3000(10))
    assert small.perception_stopped is None
    assert len(small.aromatic_atoms) == 98


def test_an_empty_molecule_reports_nothing():
    mol = molstruct.Molecule()
    assert (mol.num_atoms, mol.formula, mol.atoms, mol.rings, mol.bond_table) == (0, "", [], [], [])
    assert repr(mol) == "<Molecule (empty)>"


def test_broken_compressed_text_reaches_the_molstruct_logger(caplog):
    with caplog.at_level("WARNING", logger="molstruct"):
        with pytest.raises(molstruct.MolfileError):
            molstruct.Molecule.from_compressed("@UYX<C51FBICF" + "0" * 40)
    assert [r.name for r in caplog.records] and all(r.name == "molstruct" for r in caplog.records)




def test_detected_groups_fill_a_method_and_smallest_rings_may_be_symmetrized():
    mol = molstruct.Molecule.from_file(FIXTURES / "phenol.mol")
    detected = mol.fill_method_with_detected_groups(5)
    assert [(g.name, g.atoms) for g in detected] == [("phenol", [6])]
    assert mol.methods == [(5, "Detected")]
    assert [(g.name, g.atoms) for g in mol.groups(5)] == [("phenol", [6])]
    naphthalene = molstruct.Molecule.from_file(FIXTURES / "naphthalene.mol")
    assert len(naphthalene.smallest_rings()) == 2
    assert len(naphthalene.smallest_rings(symmetrized=True)) == 2
    cubane = next(r.molecule for r in molstruct.read_sdf(DATA / "ring_systems.sdf")
                  if r.name == "cubane")
    # Five faces make the smallest set; the sixth is as small and is added when symmetrized.
    assert (len(cubane.smallest_rings()), len(cubane.smallest_rings(symmetrized=True))) == (5, 6)

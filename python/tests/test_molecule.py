"""Molecule: reading, errors, and every property against the command line's JSON."""

import copy
import pickle
import re
import gzip
import sys

import pytest

import molstruct
from conftest import DATA, FIXTURES, IMAGES, SD_FILES, cli_json, molfiles_of

sys.path.insert(0, str(FIXTURES.parent))
from honeycomb import honeycomb_v3000, prism_band_v3000  # noqa: E402

ETHANOL = (FIXTURES / "ethanol.mol").read_text()
EXAMPLE = FIXTURES.parents[2] / "apps" / "cli" / "examples" / "example.mol"


def test_properties_equal_the_command_lines_json_on_every_record():
    for path in SD_FILES:
        expected = cli_json("--extended", "--host-values", path)
        molfiles = molfiles_of(path)
        assert len(molfiles) == len(expected)
        for molfile, record in zip(molfiles, expected):
            if not record["valid"]:
                continue
            mol = molstruct.Molecule.from_molfile(molfile)
            assert mol.num_atoms == record["atoms"] and mol.num_bonds == record["bonds"]
            assert mol.formula == record["formula"]
            assert mol.weight == record["weight"]
            assert mol.hydrogens == record["hydrogens"]
            assert mol.rings == record["rings"]
            assert [list(row) for row in mol.bond_table] == record["bond_table"]
            assert mol.aromatic_atoms == record["aromatic_atoms"]
            assert [{"atoms": g.atoms, "environment": g.environment, "type": g.type,
                     "name": g.name} for g in mol.functional_groups] == record["functional_groups"]
            assert mol.exact_mass == record["exact_mass"]
            assert (mol.perception_stopped is None) == record["perception_complete"]
            assert mol.host_formula == record["host_formula"]
            assert mol.host_weight == record["host_weight"]
            assert mol.host_rings == record["host_rings"]
            assert mol.host_rings_complete == record["host_rings_complete"]


@pytest.mark.parametrize("name, formula, weight, rings", [
    # The example of the command line: RDKit gives the same formula, weight and 4 rings.
    ("example", "C19H17N3O5", 367.361, 4),
    ("pubchem_1352598", "C19H17N3O5", 367.361, 4),
])
def test_defaults_are_the_standard_values_and_the_host_values_stay(name, formula, weight, rings):
    path = EXAMPLE if name == "example" else DATA / f"{name}.mol"
    mol = molstruct.Molecule.from_file(path)
    assert (mol.formula, mol.weight, len(mol.rings)) == (formula, weight, rings)
    assert repr(mol.weight) == repr(weight)  # no float noise
    # The walk meets every cycle: more rings than the smallest set; its weight is the host's.
    assert len(mol.host_rings) > rings and mol.host_rings_complete
    assert mol.host_weight != mol.weight and mol.host_formula == formula


def test_ions_show_their_charge_and_lose_the_electrons_mass():
    methoxide = "\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n" \
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n" \
        "    1.0000    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0\n" \
        "  1  2  1  0\nM  END\n"
    mol = molstruct.Molecule.from_molfile(methoxide)
    assert mol.formula == "CH3O-"
    # RDKit's ExactMolWt of [O-]C: 31.0189 (CH3O 31.0184 and an electron).
    assert mol.exact_mass == 31.0189


def test_old_names_still_answer_with_a_deprecation_warning():
    mol = molstruct.Molecule.from_file(FIXTURES / "naphthalene.mol")
    for old, new in [("sssr", "rings"), ("formula_hill", "formula"), ("average_mass", "weight"),
                     ("rings_complete", "host_rings_complete")]:
        with pytest.warns(DeprecationWarning, match=f"Molecule.{new}"):
            assert getattr(mol, old) == getattr(mol, new)


def test_host_ring_search_takes_a_budget_of_its_own():
    mol = molstruct.Molecule.from_file(FIXTURES / "naphthalene.mol")
    assert mol.host_ring_search() == (mol.host_rings, True) and len(mol.host_rings) == 3
    rings, complete = mol.host_ring_search(ring_budget=10)
    assert (rings, complete) == ([], False)
    assert mol.host_ring_search() == (mol.host_rings, True)  # the process's budget is back
    with pytest.raises(ValueError):
        mol.host_ring_search(ring_budget=-1)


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


def test_from_file_reads_a_record_of_an_sd_file_plain_or_compressed(tmp_path):
    names = ["ethanol", "phenol", "naphthalene"]
    text = "".join((FIXTURES / f"{name}.mol").read_text() + "$$$$\n" for name in names)
    plain = tmp_path / "three.sdf"
    plain.write_text(text)
    compressed = tmp_path / "three.sdf.gz"
    compressed.write_bytes(gzip.compress(text.encode()))
    for path in (plain, compressed):
        assert molstruct.Molecule.from_file(path).formula == "C2H6O"
        assert molstruct.Molecule.from_file(path, record=3).formula == "C10H8"
        with pytest.raises(molstruct.MolfileError, match="no record 4; the file has 3"):
            molstruct.Molecule.from_file(path, record=4)
    with pytest.raises(ValueError, match="positive"):
        molstruct.Molecule.from_file(plain, record=0)


def test_bad_inputs_raise_the_python_errors(tmp_path):
    compressed = tmp_path / "records.sdf.gz"
    compressed.write_bytes(gzip.compress(b"CCO\n$$$$\n"))
    with pytest.raises(molstruct.MolfileError):
        molstruct.Molecule.from_compressed("not compressed at all")
    with pytest.raises(FileNotFoundError):
        molstruct.Molecule.from_file(DATA / "no such file.mol")
    with pytest.raises(molstruct.MolfileError, match=r"\.sdf\.gz: not a molfile \(looks like SMILES\)"):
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
    assert (mol.num_atoms, mol.formula, mol.weight, mol.atoms, mol.rings, mol.host_rings,
            mol.bond_table) == (0, "", 0.0, [], [], [], [])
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


# Invalid records of the malformed table, the line their first problem names, and words of it.
MALFORMED = DATA / "malformed_records.sdf"
INVALID = [
    ("short_atom_line", 5, "too short"),
    ("unknown_element", 5, '"Xx"'),
    ("charge_code_99", 5, "charge code"),
    ("bond_atom_past_count", 8, "atom 7"),
    ("bond_to_itself", 9, "itself"),
    ("bond_twice", 9, "earlier bond"),
    ("chg_count_mismatch", 10, "announces 2 entries"),
    ("v3000_bad_coordinate", 8, "no number"),
]


def malformed(name):
    return next(r for r in molstruct.read_sdf(MALFORMED) if r.name == name)


@pytest.mark.parametrize("name, line, words", INVALID)
def test_an_invalid_molfile_raises_its_first_problem_and_gives_no_record_molecule(name, line,
                                                                                  words):
    record = malformed(name)
    assert record.molecule is None
    assert record.error.startswith(f"line {line}: ") and words in record.error
    assert record.problems[0] == record.error
    molfile = MALFORMED.read_text().split("$$$$\n")[record.number - 1]
    with pytest.raises(molstruct.MolfileError, match=f"^line {line}: ") as raised:
        molstruct.Molecule.from_molfile(molfile)
    assert str(raised.value) == record.error


def test_warnings_stay_on_a_record_that_is_read():
    record = malformed("bond_type_9")
    assert record.molecule is not None and record.error is None and record.problems == ()
    assert len(record.warnings) == 1 and "bond type 9" in record.warnings[0]
    assert malformed("sound_v2000").warnings == ()


def test_a_molecule_pickles_with_its_groups_numbers_and_selection():
    mol = molstruct.Molecule.from_file(FIXTURES / "phenol.mol")
    mol.add_method(3, "Methods")
    mol.add_method(7, "Other")
    mol.create_group(3, "hydroxyl", [6])
    mol.create_group(7, "ring", [0, 1, 2, 3, 4, 5])
    mol.current_method = 7
    mol.set_user_number(0, 42)
    mol.select_atoms([1, 6])
    again = pickle.loads(pickle.dumps(mol))
    assert type(again) is molstruct.Molecule and again.molfile == mol.molfile
    assert again.methods == [(3, "Methods"), (7, "Other")] and again.current_method == 7
    for method in (3, 7):
        assert [(g.name, g.atoms, g.color) for g in again.groups(method)] == \
            [(g.name, g.atoms, g.color) for g in mol.groups(method)]
    assert [a.user_number for a in again.atoms] == [a.user_number for a in mol.atoms]
    assert again.selected_atoms == [1, 6]
    assert pickle.loads(pickle.dumps(molstruct.Molecule())).num_atoms == 0


class Subclassed(molstruct.Molecule):
    pass


def test_a_subclass_pickles_as_itself():
    mol = Subclassed.from_file(FIXTURES / "ethanol.mol")
    assert type(pickle.loads(pickle.dumps(mol))) is Subclassed


def test_the_version_is_the_projects():
    root = FIXTURES.parents[2] / "CMakeLists.txt"
    version = re.search(r"project\(molstruct VERSION (\S+)", root.read_text()).group(1)
    assert molstruct.__version__ == version

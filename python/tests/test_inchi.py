import pytest

import molstruct

ETHANOL = "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3"
TETRAMETHYLAMMONIUM_CHLORIDE = "InChI=1S/C4H12N.ClH/c1-5(2,3)4;/h1-4H3;1H/q+1;/p-1"


@pytest.mark.parametrize("smiles, inchi, key", [
    ("OCC", ETHANOL, "LFQSCWFLJHTTHZ-UHFFFAOYSA-N"),
    ("c1ccncc1", "InChI=1S/C5H5N/c1-2-4-6-5-3-1/h1-5H", "JUJWROOIHBZHMG-UHFFFAOYSA-N"),
    ("C[N+](C)(C)C.[Cl-]", TETRAMETHYLAMMONIUM_CHLORIDE, "OKIZCWYLBDKLSU-UHFFFAOYSA-M"),
])
def test_inchi_and_key_of_a_molecule(smiles, inchi, key):
    molecule = molstruct.Molecule.from_smiles(smiles)
    assert molecule.to_inchi() == inchi
    assert molecule.to_inchikey() == key


def test_from_inchi_gives_a_laid_out_molecule_whose_inchi_is_the_input():
    for inchi, formula in ((ETHANOL, "C2H6O"), (TETRAMETHYLAMMONIUM_CHLORIDE, "C4H12ClN")):
        molecule = molstruct.Molecule.from_inchi(inchi)
        assert molecule.formula == formula
        assert molecule.to_inchi() == inchi
        atoms = molecule.atoms
        assert len({(a.x, a.y) for a in atoms}) == len(atoms)
    flat = molstruct.Molecule.from_inchi(ETHANOL, layout=False)
    assert {(a.x, a.y) for a in flat.atoms} == {(0.0, 0.0)}


@pytest.mark.parametrize("text", ["InChI=1S/C2H6O/q9x", "not an inchi", ""])
def test_from_inchi_raises_value_error_with_a_message(text):
    with pytest.raises(ValueError) as raised:
        molstruct.Molecule.from_inchi(text)
    assert str(raised.value)


def test_empty_molecule_has_no_inchi():
    with pytest.raises(ValueError) as raised:
        molstruct.Molecule().to_inchi()
    assert str(raised.value)


L_ALANINE = "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1"


def test_the_librarys_warnings_on_reading_reach_the_log_and_the_records(caplog, tmp_path):
    with caplog.at_level("WARNING", logger="molstruct"):
        molstruct.Molecule.from_inchi(ETHANOL)
        assert caplog.messages == []
        molstruct.Molecule.from_inchi(L_ALANINE)
    assert len(caplog.messages) == 1 and caplog.messages[0].startswith("InChI: ")
    path = tmp_path / "set.smi"
    path.write_text(f"{L_ALANINE} L-alanine\n{ETHANOL} ethanol\nCCO ethanol again\n")
    warnings = [record.warnings for record in molstruct.read_smiles(path)]
    assert warnings[0] == (caplog.messages[0],)
    assert warnings[1:] == [(), ()]

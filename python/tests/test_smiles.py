import pytest

import molstruct


def test_from_smiles_gives_a_laid_out_molecule_with_the_formula():
    molecule = molstruct.Molecule.from_smiles("C[N+](C)(C)C.[Cl-]")
    assert molecule.formula == "C4H12ClN"
    atoms = molecule.atoms
    assert len({(a.x, a.y) for a in atoms}) == len(atoms)
    flat = molstruct.Molecule.from_smiles("CCO", layout=False)
    assert {(a.x, a.y) for a in flat.atoms} == {(0.0, 0.0)}


@pytest.mark.parametrize("smiles, message", [
    ("CC1CCC", "position 3: ring bond 1 is never closed"),
    ("c1cccc1", "aromatic ring cannot be kekulized"),
    ("", ""),
])
def test_from_smiles_raises_the_readers_message(smiles, message):
    with pytest.raises(ValueError, match=message):
        molstruct.Molecule.from_smiles(smiles)


def test_to_smiles_is_canonical_or_as_drawn():
    orders = ["OC(=O)c1ccncc1", "c1cc(C(O)=O)ccn1", "n1ccc(cc1)C(=O)O"]
    written = {molstruct.Molecule.from_smiles(s).to_smiles() for s in orders}
    assert len(written) == 1
    again = molstruct.Molecule.from_smiles(written.pop())
    assert again.formula == "C6H5NO2"
    assert molstruct.Molecule.from_smiles("[NH4+].[Cl-]").to_smiles(canonical=False) == \
        "[NH4+].[Cl-]"


@pytest.mark.parametrize("smiles", [
    "C[N+](C)(C)C.[Cl-]", "[13CH4]", "[2H]O[2H]", "[O-][n+]1ccccc1", "F/C=C/[C@H](N)O",
    "[Fe+2].[O-]C(=O)C", "[CH2]C",
])
def test_formula_and_weight_are_the_same_before_and_after_the_molecule_is_made(smiles):
    deferred = molstruct.Molecule.from_smiles(smiles)
    values = (deferred.formula, deferred.weight)
    made = molstruct.Molecule.from_smiles(smiles)
    assert made.num_atoms > 0  # makes the molecule before its formula is asked for
    assert (made.formula, made.weight) == values
    assert (deferred.formula, deferred.weight) == values
    assert deferred.molfile == made.molfile


def test_a_copy_or_threads_of_a_molecule_read_from_smiles_see_one_molecule():
    import copy
    from concurrent.futures import ThreadPoolExecutor
    original = molstruct.Molecule.from_smiles("c1ccccc1C(=O)O")
    duplicate = copy.copy(original)
    with ThreadPoolExecutor(4) as pool:
        texts = set(pool.map(lambda _: original.molfile, range(8)))
    assert len(texts) == 1
    assert duplicate.molfile == texts.pop()
    assert duplicate.formula == original.formula == "C7H6O2"

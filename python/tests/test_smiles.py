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

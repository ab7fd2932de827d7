import gzip

import pytest

import molstruct

LINES = (
    "# solvents and a salt\n"
    "CCO ethanol\n"
    "\n"
    "c1ccncc1\tpyridine\n"
    "CC1CCC broken ring\n"
    "C[N+](C)(C)C.[Cl-]   tetramethylammonium chloride  \n"
    "O\n"
)


@pytest.fixture(params=["plain", "gzip"])
def smiles_file(request, tmp_path):
    if request.param == "gzip":
        path = tmp_path / "set.smi.gz"
        path.write_bytes(gzip.compress(LINES.encode()))
    else:
        path = tmp_path / "set.smi"
        path.write_text(LINES)
    return path


def test_read_smiles_gives_a_record_a_structure_line(smiles_file):
    records = list(molstruct.read_smiles(smiles_file))
    assert [(r.number, r.name) for r in records] == [
        (2, "ethanol"), (4, "pyridine"), (5, "broken ring"),
        (6, "tetramethylammonium chloride"), (7, ""),
    ]
    assert all(isinstance(r, molstruct.Record) for r in records)
    formulas = [r.molecule.formula if r.molecule else None for r in records]
    assert formulas == ["C2H6O", "C5H5N", None, "C4H12ClN", "H2O"]
    broken = records[2]
    assert broken.error == "position 3: ring bond 1 is never closed"
    assert broken.problems == (broken.error,)
    assert [r.error for r in records if r is not broken] == [None] * 4


def test_read_smiles_lays_out_unless_asked_not_to(smiles_file):
    laid_out = next(iter(molstruct.read_smiles(smiles_file))).molecule
    assert len({(a.x, a.y) for a in laid_out.atoms}) == len(laid_out.atoms)
    assert laid_out.molfile.startswith("ethanol\n")
    flat = next(iter(molstruct.read_smiles(smiles_file, layout=False))).molecule
    assert {(a.x, a.y) for a in flat.atoms} == {(0.0, 0.0)}


def test_read_smiles_of_a_missing_file_raises_oserror(tmp_path):
    with pytest.raises(OSError):
        molstruct.read_smiles(tmp_path / "absent.smi")

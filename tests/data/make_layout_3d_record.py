"""Writes layout_3d_record.sdf: a docking-like record, 3D coordinates with every hydrogen
explicit (a kinase-inhibitor-like amide with a charged piperazine), for the 2D layout tests.
Run by hand with /usr/bin/python3 (needs python3-rdkit); the output is committed."""
from rdkit import Chem
from rdkit.Chem import AllChem

SMILES = "Cc1ccc(NC(=O)c2ccc(C[NH+]3CCN(C)CC3)cc2)cc1Nc1nccc(-c2cccnc2)n1"

mol = Chem.AddHs(Chem.MolFromSmiles(SMILES))
AllChem.EmbedMolecule(mol, randomSeed=7)
AllChem.MMFFOptimizeMolecule(mol)
mol.SetProp("_Name", "docking-like pose")
with Chem.SDWriter("layout_3d_record.sdf") as writer:
    writer.write(mol)

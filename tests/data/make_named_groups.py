#!/usr/bin/python3
"""Writes named_groups.sdf: one small molecule per common functional group, with the name that
group must get. The group is the one that holds the molecule's first atom. The molfiles are
Kekule structures; RDKit's aromaticity of each comes with it as the fields aromatic_atoms and
aromatic_bonds (0-based atom indices and positions in the bond block).

Run with Debian's interpreter and python3-rdkit: /usr/bin/python3 make_named_groups.py
"""
import os

from rdkit import Chem

HERE = os.path.dirname(os.path.abspath(__file__))

# (SMILES with an atom of the group first, name)
GROUPS = [
    ("O=C(N)C", "primary amide"), ("O=C(N)c1ccccc1", "primary amide"),
    ("O=C(NC)C", "secondary amide"), ("O=C(NC)c1ccccc1", "secondary amide"),
    ("O=C(Nc1ccccc1)C", "secondary amide"), ("O=C(Nc1ccccc1)c1ccccc1", "secondary amide"),
    ("O=C(N(C)C)C", "tertiary amide"), ("O=C(N(C)C)c1ccccc1", "tertiary amide"),
    ("O=C(N(C)c1ccccc1)C", "tertiary amide"),
    ("O=C(OC)C", "ester"), ("O=C(OC)c1ccccc1", "ester"), ("O=C(Oc1ccccc1)C", "ester"),
    ("O=C(O)C", "carboxylic acid"), ("O=C(O)c1ccccc1", "carboxylic acid"),
    ("O=C(C)C", "ketone"), ("O=C(C)c1ccccc1", "ketone"), ("O=C(c1ccccc1)c1ccccc1", "ketone"),
    ("O=CC", "aldehyde"), ("O=Cc1ccccc1", "aldehyde"),
    ("OCC", "alcohol"), ("Oc1ccccc1", "phenol"),
    ("O(C)CC", "ether"), ("O(C)c1ccccc1", "ether"), ("O(c1ccccc1)c1ccccc1", "ether"),
    ("NCC", "primary amine"), ("Nc1ccccc1", "primary aromatic amine"),
    ("N(C)CC", "secondary amine"), ("N(C)c1ccccc1", "secondary aromatic amine"),
    ("N(c1ccccc1)c1ccccc1", "secondary aromatic amine"),
    ("N(C)(C)CC", "tertiary amine"), ("N(C)(C)c1ccccc1", "tertiary aromatic amine"),
    ("N#CC", "nitrile"), ("N#Cc1ccccc1", "nitrile"),
    ("[O-][N+](=O)C", "nitro"), ("[O-][N+](=O)c1ccccc1", "nitro"),
    ("O=S(=O)(N)C", "sulfonamide"), ("O=S(=O)(N)c1ccccc1", "sulfonamide"),
    ("O=S(=O)(NC)c1ccccc1", "sulfonamide"), ("O=S(=O)(N(C)C)c1ccccc1", "sulfonamide"),
    ("O=S(=O)(Nc1ccccc1)c1ccccc1", "sulfonamide"), ("O=S(=O)(NC)C", "sulfonamide"),
    ("O=S(=O)(N(C)C)C", "sulfonamide"),
    ("O=S(=O)(C)C", "sulfone"), ("O=S(=O)(C)c1ccccc1", "sulfone"),
    ("O=S(C)C", "sulfoxide"),
    ("O=S(=O)(O)C", "sulfonic acid"), ("O=S(=O)(O)c1ccccc1", "sulfonic acid"),
    ("FC", "alkyl fluoride"), ("ClC", "alkyl chloride"), ("BrC", "alkyl bromide"),
    ("IC", "alkyl iodide"), ("Fc1ccccc1", "aryl fluoride"), ("Clc1ccccc1", "aryl chloride"),
    ("Brc1ccccc1", "aryl bromide"), ("Ic1ccccc1", "aryl iodide"),
    ("O=C(NC)NC", "urea"), ("O=C(N)N", "urea"), ("O=C(NC)Nc1ccccc1", "urea"),
    ("O=C(N(C)C)Nc1ccccc1", "urea"), ("O=C(N(C)C)N(C)C", "urea"),
    ("O=C(NC)OC", "carbamate"), ("O=C(N(C)C)OC", "carbamate"), ("O=C(N)OC", "carbamate"),
    ("O=C(Nc1ccccc1)OC", "carbamate"),
    ("N(C)=C(C)C", "imine"), ("N(C)=CC", "imine"), ("N(C)=C(c1ccccc1)c1ccccc1", "imine"),
    ("N(C)=C(C)c1ccccc1", "imine"),
    ("ON=C(C)C", "oxime"), ("ON=C(C)c1ccccc1", "oxime"),
    ("N(N)=C(N)C", "amidrazone"),
    ("N=C(N)C", "amidine"), ("N=C(N)c1ccccc1", "amidine"),
    ("N=C(N)NC", "guanidine"), ("N(C)=C(N)N", "guanidine"),
    ("C(C)=CC", "alkene"), ("C(C)=C", "alkene"), ("C(C)(C)=CC", "alkene"),
    ("C(c1ccccc1)=C", "alkene"), ("C(C)=Cc1ccccc1", "alkene"),
    ("C(c1ccccc1)=Cc1ccccc1", "alkene"), ("C(C)(C)=C", "alkene"),
    ("C(C)#CC", "alkyne"), ("C(C)#C", "alkyne"), ("C(c1ccccc1)#C", "alkyne"),
    ("S(C)C", "thioether"), ("S(C)c1ccccc1", "thioether"), ("S(c1ccccc1)c1ccccc1", "thioether"),
    ("SC", "thiol"),
    ("n1ccccc1", "aromatic nitrogen"), ("[nH]1cccc1", "aromatic nitrogen"),
    ("n1(C)cccc1", "aromatic nitrogen"), ("n1(c2ccccc2)cccc1", "aromatic nitrogen"),
    ("n1ncccc1", "aromatic nitrogen"),
    ("o1cccc1", "aromatic oxygen"), ("o1nccc1", "aromatic oxygen"),
    ("s1cccc1", "aromatic sulfur"), ("s1nccc1", "aromatic sulfur"),
    ("O=c1cccc[nH]1", "aromatic carbonyl"),
    ("O=C(Cl)C", "acyl chloride"),
    ("O1CC1C", "epoxide"), ("O1C(C)C1C", "epoxide"),
    ("N1CC1C", "aziridine"),
    ("O(C)C(C)OC", "acetal"), ("O(C)C(OC)(C)C", "acetal"),
    ("OP(=O)(O)OC", "phosphate"),
    ("N(=[N+]=[N-])c1ccccc1", "azide"), ("N(=[N+]=[N-])C", "azide"),
    ("N(C)N=O", "nitrosamine"),
    ("OC(F)(F)F", "alcohol"),
]


def main():
    blocks = []
    for smiles, name in GROUPS:
        mol = Chem.MolFromSmiles(smiles)
        aromatic_atoms = [a.GetIdx() for a in mol.GetAtoms() if a.GetIsAromatic()]
        aromatic_bonds = [b.GetIdx() for b in mol.GetBonds() if b.GetIsAromatic()]
        Chem.Kekulize(mol, clearAromaticFlags=True)
        mol.SetProp("_Name", smiles)
        block = Chem.MolToMolBlock(mol)
        block += f"> <group_name>\n{name}\n\n"
        block += "> <aromatic_atoms>\n" + " ".join(map(str, aromatic_atoms)) + "\n\n"
        block += "> <aromatic_bonds>\n" + " ".join(map(str, aromatic_bonds)) + "\n\n$$$$\n"
        blocks.append(block)
    with open(os.path.join(HERE, "named_groups.sdf"), "w") as f:
        f.write("".join(blocks))


if __name__ == "__main__":
    main()

// Reading and canonical writing of the SMILES of tests/data/smiles_expected.tsv (our own set and
// RDKit's SMILES of the shared SD files), each pass over the whole table; the molecules read
// whole (molfile text made and parsed), without and with the 2D layout.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "io/smiles_cases.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"

namespace {

std::vector<std::string> TableSmiles() {
    std::vector<std::string> smiles;
    for (const molstruct::testing::SmilesCase& row : molstruct::testing::ReadSmilesCases()) {
        smiles.push_back(row.smiles);
    }
    return smiles;
}

void BM_ReadSmiles(benchmark::State& state) {
    const std::vector<std::string> smiles = TableSmiles();
    std::int64_t atoms = 0;
    for (auto _ : state) {
        for (const std::string& text : smiles) {
            atoms += static_cast<std::int64_t>(molstruct::io::ReadSmiles(text).table.atoms.size());
        }
    }
    benchmark::DoNotOptimize(atoms);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(smiles.size()));
}
BENCHMARK(BM_ReadSmiles);

void ReadMolecules(benchmark::State& state, molstruct::io::SmilesLayout layout) {
    const std::vector<std::string> smiles = TableSmiles();
    std::int64_t atoms = 0;
    for (auto _ : state) {
        for (const std::string& text : smiles) {
            const molstruct::io::SmilesMolecule read =
                molstruct::io::MoleculeOfSmiles(text, {}, layout);
            atoms += read.ok() ? read.molecule->GetNumAtoms() : 0;
        }
    }
    benchmark::DoNotOptimize(atoms);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(smiles.size()));
}

void BM_MoleculeOfSmiles(benchmark::State& state) {
    ReadMolecules(state, molstruct::io::SmilesLayout::kNone);
}
BENCHMARK(BM_MoleculeOfSmiles);

void BM_MoleculeOfSmilesLaidOut(benchmark::State& state) {
    ReadMolecules(state, molstruct::io::SmilesLayout::kLaidOut);
}
BENCHMARK(BM_MoleculeOfSmilesLaidOut);

void BM_CanonicalSmiles(benchmark::State& state) {
    std::vector<molstruct::MoleculeTable> tables;
    for (const std::string& text : TableSmiles()) {
        tables.push_back(molstruct::io::ReadSmiles(text).table);
    }
    std::size_t characters = 0;
    for (auto _ : state) {
        for (const molstruct::MoleculeTable& table : tables) {
            characters += molstruct::io::CanonicalSmiles(table).size();
        }
    }
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_CanonicalSmiles);

// The whole path of a molecule's canonical SMILES: its table, hydrogens and aromaticity, then
// the writer.
void BM_SmilesOfMolecule(benchmark::State& state) {
    std::vector<std::unique_ptr<molstruct::CMolecule>> molecules;
    for (const std::string& text : TableSmiles()) {
        molstruct::io::SmilesMolecule read =
            molstruct::io::MoleculeOfSmiles(text, {}, molstruct::io::SmilesLayout::kNone);
        if (read.ok()) {
            molecules.push_back(std::move(read.molecule));
        }
    }
    std::size_t characters = 0;
    for (auto _ : state) {
        for (const std::unique_ptr<molstruct::CMolecule>& molecule : molecules) {
            characters += molstruct::io::SmilesOf(*molecule).size();
        }
    }
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(molecules.size()));
}
BENCHMARK(BM_SmilesOfMolecule);

}  // namespace

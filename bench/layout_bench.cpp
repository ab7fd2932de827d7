// The 2D layout of every record of tests/data/pubchem.200.sdf (hydrogens as written), from the
// tables of their atoms and bonds, one pass over all records per iteration; and the laid-out
// molecule of the docking-like 3D record, its molfile rewritten and read again.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "molstruct/io/molecule_layout.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/model/molecule.h"
#include "molstruct/render/layout_2d.h"
#include "support/sd_records.h"

namespace {

using namespace molstruct;
using io::LaidOutMolecule;
using io::MoleculeTableOf;

const std::vector<MoleculeTable>& Tables() {
    static const std::vector<MoleculeTable> tables = [] {
        std::vector<MoleculeTable> all;
        for (const auto& molecule : testing::ParsedMolecules("pubchem.200.sdf")) {
            all.push_back(MoleculeTableOf(*molecule));
        }
        return all;
    }();
    return tables;
}

void LayoutPubChem(benchmark::State& state) {
    const auto& tables = Tables();
    if (tables.empty()) {
        state.SkipWithError("no molecules in tests/data/pubchem.200.sdf");
        return;
    }
    for (auto _ : state) {
        for (MoleculeTable table : tables) {
            Layout2D(table);
            benchmark::DoNotOptimize(table.atoms.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(LayoutPubChem)->Unit(benchmark::kMillisecond);

void LaidOutDockingRecord(benchmark::State& state) {
    auto molecules = testing::ParsedMolecules("layout_3d_record.sdf");
    if (molecules.empty()) {
        state.SkipWithError("no molecule in tests/data/layout_3d_record.sdf");
        return;
    }
    for (auto _ : state) {
        const auto laidOut = LaidOutMolecule(*molecules[0]);
        benchmark::DoNotOptimize(laidOut.get());
    }
}
BENCHMARK(LaidOutDockingRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

// The 2D layout of every record of tests/data/pubchem.200.sdf (hydrogens as written), from the
// tables of their atoms and bonds, one pass over all records per iteration, with the number of
// records whose layout has a flaw; and the laid-out
// molecule of the docking-like 3D record, its molfile rewritten and read again.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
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

double Distance(const TableAtom& a, const TableAtom& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool HasOffBond(const MoleculeTable& table) {
    for (const TableBond& bond : table.bonds) {
        const double length = Distance(table.atoms[static_cast<std::size_t>(bond.atom1)],
                                       table.atoms[static_cast<std::size_t>(bond.atom2)]);
        if (length < 0.8 * kLayoutBondLength || length > 1.2 * kLayoutBondLength) {
            return true;
        }
    }
    return false;
}

bool HasClash(const MoleculeTable& table) {
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        for (std::size_t j = i + 1; j < table.atoms.size(); ++j) {
            if (Distance(table.atoms[i], table.atoms[j]) < 0.5 * kLayoutBondLength) {
                return true;
            }
        }
    }
    return false;
}

double Cross(const TableAtom& o, const TableAtom& a, const TableAtom& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Two bonds without a common atom whose segments cross.
bool HasCrossing(const MoleculeTable& table) {
    const auto atom = [&](int i) -> const TableAtom& {
        return table.atoms[static_cast<std::size_t>(i)];
    };
    for (std::size_t i = 0; i < table.bonds.size(); ++i) {
        for (std::size_t j = i + 1; j < table.bonds.size(); ++j) {
            const TableBond& p = table.bonds[i];
            const TableBond& q = table.bonds[j];
            if (p.atom1 == q.atom1 || p.atom1 == q.atom2 || p.atom2 == q.atom1 ||
                p.atom2 == q.atom2) {
                continue;
            }
            const double d1 = Cross(atom(q.atom1), atom(q.atom2), atom(p.atom1));
            const double d2 = Cross(atom(q.atom1), atom(q.atom2), atom(p.atom2));
            const double d3 = Cross(atom(p.atom1), atom(p.atom2), atom(q.atom1));
            const double d4 = Cross(atom(p.atom1), atom(p.atom2), atom(q.atom2));
            if (d1 * d2 < 0.0 && d3 * d4 < 0.0) {
                return true;
            }
        }
    }
    return false;
}

// The layout's quality over the records, as counters beside the time: how many records have a
// bond more than 20 % off the bond length, two atoms closer than half a bond, crossing bonds.
void CountFlaws(benchmark::State& state, const std::vector<MoleculeTable>& tables) {
    int offBonds = 0;
    int clashes = 0;
    int crossings = 0;
    for (MoleculeTable table : tables) {
        Layout2D(table);
        offBonds += HasOffBond(table) ? 1 : 0;
        clashes += HasClash(table) ? 1 : 0;
        crossings += HasCrossing(table) ? 1 : 0;
    }
    state.counters["off_bonds"] = offBonds;
    state.counters["clashes"] = clashes;
    state.counters["crossings"] = crossings;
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
    CountFlaws(state, tables);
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

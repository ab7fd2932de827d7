// Smallest rings, aromaticity and functional groups over the records of the shared SD files (the
// copies in tests/data), molecules parsed beforehand: the per-molecule cost of perception alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/smallest_rings.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "support/honeycomb.h"
#include "support/sd_records.h"

namespace {

using molstruct::CMolecule;

std::vector<std::unique_ptr<CMolecule>>& Molecules() {
    static auto molecules = [] {
        auto all = molstruct::testing::ParsedMolecules("bzr.sdf");
        auto pubchem = molstruct::testing::ParsedMolecules("pubchem.200.sdf");
        for (auto& molecule : pubchem) {
            all.push_back(std::move(molecule));
        }
        return all;
    }();
    return molecules;
}

template <typename Work>
void OverMolecules(benchmark::State& state, Work work) {
    auto& molecules = Molecules();
    for (auto _ : state) {
        for (auto& molecule : molecules) {
            work(*molecule);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(molecules.size()));
}

void BM_SmallestRings(benchmark::State& state) {
    molstruct::SmallestRingFinder finder;
    OverMolecules(state,
                  [&finder](CMolecule& m) { benchmark::DoNotOptimize(finder.Find(m).size()); });
}
BENCHMARK(BM_SmallestRings);

void BM_SymmetrizedRings(benchmark::State& state) {
    molstruct::SmallestRingFinder finder;
    OverMolecules(
        state, [&finder](CMolecule& m) { benchmark::DoNotOptimize(finder.Find(m, true).size()); });
}
BENCHMARK(BM_SymmetrizedRings);

// Aromaticity finds the symmetrized rings itself: this is rings and aromaticity together.
void BM_RingsAndAromaticity(benchmark::State& state) {
    molstruct::AromaticityPerceiver perceiver;
    OverMolecules(state, [&perceiver](CMolecule& m) {
        benchmark::DoNotOptimize(perceiver.Perceive(m).atoms.size());
    });
}
BENCHMARK(BM_RingsAndAromaticity);

// Everything a chemist's view of a molecule needs: smallest rings, aromaticity and the
// functional groups found with it.
void BM_RingsAromaticityAndGroups(benchmark::State& state) {
    molstruct::SmallestRingFinder finder;
    molstruct::AromaticityPerceiver perceiver;
    OverMolecules(state, [&](CMolecule& m) {
        benchmark::DoNotOptimize(finder.Find(m).size());
        const molstruct::AromaticityFlags& aromaticity = perceiver.Perceive(m);
        benchmark::DoNotOptimize(
            molstruct::FindFunctionalGroups(m, aromaticity.atoms, aromaticity.bonds).size());
    });
}
BENCHMARK(BM_RingsAromaticityAndGroups);

// The same three through one MoleculePerceiver, which finds the rings once and shares them.
void BM_MoleculePerceiver(benchmark::State& state) {
    molstruct::MoleculePerceiver perceiver;
    OverMolecules(state, [&perceiver](CMolecule& m) {
        benchmark::DoNotOptimize(perceiver.Perceive(m).functionalGroups.size());
    });
}
BENCHMARK(BM_MoleculePerceiver);

void BM_HillFormulaAndMasses(benchmark::State& state) {
    OverMolecules(state, [](CMolecule& m) {
        benchmark::DoNotOptimize(molstruct::GetHillFormula(m));
        benchmark::DoNotOptimize(molstruct::GetExactMass(m));
        benchmark::DoNotOptimize(molstruct::GetAverageMass(m));
    });
}
BENCHMARK(BM_HillFormulaAndMasses);

// The same three from one count of the atoms.
void BM_Composition(benchmark::State& state) {
    OverMolecules(state,
                  [](CMolecule& m) { benchmark::DoNotOptimize(molstruct::GetComposition(m)); });
}
BENCHMARK(BM_Composition);

// C60, the largest cage of tests/data.
void BM_C60SymmetrizedRings(benchmark::State& state) {
    auto cages = molstruct::testing::ParsedMolecules("ring_systems.sdf");
    molstruct::SmallestRingFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(*cages[0], true).size());
    }
}
BENCHMARK(BM_C60SymmetrizedRings);

// A honeycomb sheet of 150 x 150 carbons with aromatic bonds (22,500 atoms, 11,101 hexagons)
// through one MoleculePerceiver, with the default work budget (argument 0) and without a limit
// (argument 1); the counters give the units spent and whether the perception completed.
void BM_HoneycombPerception(benchmark::State& state) {
    const auto sheet = molstruct::testing::Honeycomb(150, 150);
    const std::int64_t budget = state.range(0) == 0 ? molstruct::kDefaultPerceptionBudget
                                                    : molstruct::PerceptionBudget::kUnlimited;
    molstruct::MoleculePerceiver perceiver(budget);
    molstruct::PerceptionStatus status;
    for (auto _ : state) {
        status = perceiver.Perceive(*sheet).status;
    }
    state.counters["work_units"] = static_cast<double>(status.work);
    state.counters["complete"] = status.Complete() ? 1 : 0;
}
BENCHMARK(BM_HoneycombPerception)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

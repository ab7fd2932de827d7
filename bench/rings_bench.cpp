// Rings, formula and weight. GetRings is measured against a literal transcription of the ring
// search as it was first written (recursive, the path copied into every call, each new ring
// compared with every ring kept so far), the tests' reference. That search never ends on many
// molecules, so it runs with a limit on its calls and on its depth; a run that hits the limit is
// marked "cut". Of the fused systems it ends on naphthalene, pyrene and the ladder; on the steroid
// skeleton, coronene and cubane its depth grows without end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "support/literal_ring_search.h"
#include "support/molecule_fixtures.h"
#include "support/sd_records.h"

namespace {

using molstruct::Array;
using molstruct::CMolecule;
using molstruct::CString;
using molstruct::Hash;
using molstruct::MultiHash;

using molstruct::testing::FusedSystems;
using molstruct::testing::LiteralOutcome;
using molstruct::testing::LiteralRingSearch;
using molstruct::testing::ZeroBasedBonds;

constexpr std::int64_t kLiteralStepLimit = 10000000;
constexpr int kLiteralDepthLimit = 5000;

// The written search on a molecule, with the limits that let it end.
LiteralOutcome Literal(CMolecule& molecule) {
    return LiteralRingSearch(kLiteralStepLimit, kLiteralDepthLimit)
        .Run(molecule.GetNumAtoms(), ZeroBasedBonds(molecule));
}

CMolecule& FusedMolecule(std::size_t index) {
    static std::vector<CMolecule> molecules = [] {
        std::vector<CMolecule> parsed(FusedSystems().size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            molstruct::testing::ParseGraph(parsed[i], FusedSystems()[i].atomCount,
                                           FusedSystems()[i].bonds);
        }
        return parsed;
    }();
    return molecules[index];
}

std::vector<std::unique_ptr<CMolecule>>& BzrMolecules() {
    static std::vector<std::unique_ptr<CMolecule>> molecules =
        molstruct::testing::ParsedMolecules("bzr.sdf");
    return molecules;
}

// Cages, large fused systems and long chains of rings (tests/data/ring_systems.sdf), on which
// the search ends at its work budget or close to it.
std::vector<std::unique_ptr<CMolecule>>& RingSystemMolecules() {
    static std::vector<std::unique_ptr<CMolecule>> molecules =
        molstruct::testing::ParsedMolecules("ring_systems.sdf");
    return molecules;
}

const char* const kRingSystemNames[] = {
    "C60",      "dodecahedrane",     "pentaprismane",  "hexaprismane", "cubane",
    "coronene", "hexabenzocoronene", "circumcoronene", "acene30",      "ladder30"};

std::vector<std::vector<int>> Lists(Hash<int, Array<int>>& rings) {
    std::vector<std::vector<int>> lists;
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        lists.emplace_back(ring.begin(), ring.end());
    }
    return lists;
}

// GetRings must equal the search run to its end (no early stop) and, where the written search
// ends, the written search.
bool ResultsAgree(CMolecule& molecule) {
    Hash<int, Array<int>> fast;
    molecule.GetRings(fast);
    const molstruct::ring_search::Adjacency adjacency(molecule.GetNumAtoms(),
                                                      ZeroBasedBonds(molecule));
    const auto full = molstruct::ring_search::SearchRings(adjacency, -1);
    MultiHash<int, Array<int>> ordered;
    for (const auto& ring : full.rings) {
        Array<int> atoms;
        for (const int atom : ring.atoms) {
            atoms.Add(atom);
        }
        ordered[ring.closingAtom] = atoms;
    }
    Hash<int, Array<int>> fullRings;
    for (int n = 0; n < ordered.GetCount(); ++n) {
        fullRings[n] = ordered.GetValueAt(n);
    }
    if (Lists(fast) != Lists(fullRings)) {
        return false;
    }
    const LiteralOutcome reference = Literal(molecule);
    return !reference.ended || reference.rings == Lists(fast);
}

void ReportSteps(benchmark::State& state, CMolecule& molecule) {
    const molstruct::ring_search::Adjacency adjacency(molecule.GetNumAtoms(),
                                                      ZeroBasedBonds(molecule));
    const std::int64_t target = molstruct::ring_search::CountDistinctCycleSets(adjacency);
    const auto outcome = molstruct::ring_search::SearchRings(adjacency, target);
    state.counters["steps"] = static_cast<double>(outcome.steps);
    state.counters["rings"] = static_cast<double>(outcome.rings.size());
    state.counters["early"] = outcome.stoppedEarly ? 1 : 0;
}

void GetRingsFused(benchmark::State& state) {
    CMolecule& molecule = FusedMolecule(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(FusedSystems()[static_cast<std::size_t>(state.range(0))].name);
    if (!ResultsAgree(molecule)) {
        state.SkipWithError("GetRings disagrees with the full or the written search");
        return;
    }
    for (auto _ : state) {
        Hash<int, Array<int>> rings;
        molecule.GetRings(rings);
        benchmark::DoNotOptimize(rings.GetCount());
    }
    ReportSteps(state, molecule);
}

void LiteralFused(benchmark::State& state) {
    CMolecule& molecule = FusedMolecule(static_cast<std::size_t>(state.range(0)));
    LiteralOutcome outcome;
    for (auto _ : state) {
        outcome = Literal(molecule);
        benchmark::DoNotOptimize(outcome.rings.size());
    }
    state.SetLabel(std::string(FusedSystems()[static_cast<std::size_t>(state.range(0))].name) +
                   (outcome.ended ? "" : " (cut at the limit)"));
    state.counters["steps"] = static_cast<double>(outcome.steps);
}

// GetRings and the written search on one molecule, timed in alternation so that both see the
// same machine: the speed-up holds even where the machine's speed drifts between benchmarks.
void SpeedUpFused(benchmark::State& state) {
    CMolecule& molecule = FusedMolecule(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(FusedSystems()[static_cast<std::size_t>(state.range(0))].name);
    using Clock = std::chrono::steady_clock;
    constexpr int kFastCalls = 64;
    std::chrono::duration<double> fast{0};
    std::chrono::duration<double> written{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kFastCalls; ++i) {
            Hash<int, Array<int>> rings;
            molecule.GetRings(rings);
            benchmark::DoNotOptimize(rings.GetCount());
        }
        const auto between = Clock::now();
        benchmark::DoNotOptimize(Literal(molecule).rings.size());
        fast += between - start;
        written += Clock::now() - between;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["getrings_us"] = fast.count() * 1e6 / (iterations * kFastCalls);
    state.counters["written_us"] = written.count() * 1e6 / iterations;
    state.counters["speedup"] = written.count() * kFastCalls / fast.count();
}

void GetRingsBzr(benchmark::State& state) {
    std::vector<std::unique_ptr<CMolecule>>& molecules = BzrMolecules();
    for (auto& molecule : molecules) {
        if (!ResultsAgree(*molecule)) {
            state.SkipWithError("GetRings disagrees with the full or the written search");
            return;
        }
    }
    for (auto _ : state) {
        for (auto& molecule : molecules) {
            Hash<int, Array<int>> rings;
            molecule->GetRings(rings);
            benchmark::DoNotOptimize(rings.GetCount());
        }
    }
    double steps = 0;
    for (auto& molecule : molecules) {
        const molstruct::ring_search::Adjacency adjacency(molecule->GetNumAtoms(),
                                                          ZeroBasedBonds(*molecule));
        const auto target = molstruct::ring_search::CountDistinctCycleSets(adjacency);
        steps += static_cast<double>(molstruct::ring_search::SearchRings(adjacency, target).steps);
    }
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["steps"] = steps;
}

void LiteralBzr(benchmark::State& state) {
    std::vector<std::unique_ptr<CMolecule>>& molecules = BzrMolecules();
    double steps = 0;
    int cut = 0;
    for (auto _ : state) {
        steps = 0;
        cut = 0;
        for (auto& molecule : molecules) {
            const LiteralOutcome outcome = Literal(*molecule);
            cut += outcome.ended ? 0 : 1;
            steps += static_cast<double>(outcome.steps);
            benchmark::DoNotOptimize(outcome.rings.size());
        }
    }
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["steps"] = steps;
    state.counters["cut"] = cut;
}

// GetRings with the default budget: the time of a cut search is the time the budget buys.
void GetRingsHard(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    CMolecule& molecule = *RingSystemMolecules().at(index);
    state.SetLabel(kRingSystemNames[index]);
    for (auto _ : state) {
        Hash<int, Array<int>> rings;
        molecule.GetRings(rings);
        benchmark::DoNotOptimize(rings);
    }
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    state.counters["work"] = static_cast<double>(status.work);
    state.counters["complete"] = status.complete ? 1 : 0;
}

void FormulaAndWeightFused(benchmark::State& state) {
    CMolecule& molecule = FusedMolecule(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(FusedSystems()[static_cast<std::size_t>(state.range(0))].name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(molecule.GetFormula().GetLength());
        benchmark::DoNotOptimize(molecule.GetMolWt());
    }
}

void FormulaAndWeightBzr(benchmark::State& state) {
    std::vector<std::unique_ptr<CMolecule>>& molecules = BzrMolecules();
    for (auto _ : state) {
        for (auto& molecule : molecules) {
            benchmark::DoNotOptimize(molecule->GetFormula().GetLength());
            benchmark::DoNotOptimize(molecule->GetMolWt());
        }
    }
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["per_molecule_ns"] = benchmark::Counter(
        static_cast<double>(molecules.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(GetRingsFused)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralFused)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpeedUpFused)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetRingsBzr)->Unit(benchmark::kMillisecond);
BENCHMARK(GetRingsHard)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralBzr)->Unit(benchmark::kMillisecond);
BENCHMARK(FormulaAndWeightFused)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormulaAndWeightBzr)->Unit(benchmark::kMicrosecond);

}  // namespace

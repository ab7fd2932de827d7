// Rings, formula and weight. GetRings is measured against a literal transcription of the ring
// search as it was first written (recursive, the path copied into every call, each new ring
// compared with every ring kept so far). That search never ends on many molecules, so it runs
// with a limit on its calls and on its depth; a run that hits the limit is marked "cut". Of the
// fused systems it ends on naphthalene, pyrene and the ladder; on the steroid skeleton, coronene
// and cubane its depth grows without end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"

namespace {

using molstruct::Array;
using molstruct::CMolecule;
using molstruct::CString;
using molstruct::Hash;
using molstruct::MultiHash;

constexpr std::int64_t kLiteralStepLimit = 10000000;
constexpr int kLiteralDepthLimit = 5000;

// The written search, step by step.
class LiteralRings {
  public:
    // GetRings as written; false when a limit cut the walk short.
    bool GetRings(CMolecule& molecule, Hash<int, Array<int>>& rings) {
        m_foundRings.RemoveAll();
        m_steps = 0;
        m_cut = false;
        Hash<int, Array<int>> adjacency;
        for (int i = 0; i < molecule.GetNumBonds(); ++i) {
            const int a1 = molecule.GetBondAt(i).GetAtom1() - 1;
            const int a2 = molecule.GetBondAt(i).GetAtom2() - 1;
            adjacency[a1].Add(a2);
            adjacency[a2].Add(a1);
        }
        for (int s = 0; s < molecule.GetNumAtoms() && !m_cut; ++s) {
            traverseAtomsCycle(-1, s, adjacency, Array<int>(), 0);
        }
        for (int n = 0; n < m_foundRings.GetCount(); ++n) {
            rings[n] = m_foundRings.GetValueAt(n);
        }
        m_foundRings.RemoveAll();
        return !m_cut;
    }

    std::int64_t Steps() const { return m_steps; }

  private:
    void traverseAtomsCycle(int previous, int current, Hash<int, Array<int>>& adjacency,
                            Array<int> path, int depth) {
        if (++m_steps > kLiteralStepLimit || depth > kLiteralDepthLimit) {
            m_cut = true;
            return;
        }
        path.Add(current);
        Array<int>& neighbours = adjacency[current];
        for (int i = 0; i < neighbours.GetSize() && !m_cut; ++i) {
            const int b = neighbours[i];
            if (b == previous) {
                continue;
            }
            int k = -1;
            for (int j = 0; j < path.GetSize() && k < 0; ++j) {
                if (path[j] == b) {
                    k = j;
                }
            }
            if (k >= 0) {
                Array<int> ring;
                for (int j = k; j < path.GetSize(); ++j) {
                    ring.Add(path[j]);
                }
                path = ring;
                if (!IsKnown(path)) {
                    m_foundRings[b] = path;
                }
                continue;
            }
            traverseAtomsCycle(current, b, adjacency, path, depth + 1);
        }
    }

    bool IsKnown(const Array<int>& path) {
        Array<int> sortedPath = path;
        sortedPath.Sort(true);
        for (int n = 0; n < m_foundRings.GetCount(); ++n) {
            Array<int> other = m_foundRings.GetValueAt(n);
            if (other.GetSize() != sortedPath.GetSize()) {
                continue;
            }
            other.Sort(true);
            bool same = true;
            for (int j = 0; j < other.GetSize(); ++j) {
                same = same && other[j] == sortedPath[j];
            }
            if (same) {
                return true;
            }
        }
        return false;
    }

    std::int64_t m_steps = 0;
    bool m_cut = false;
    MultiHash<int, Array<int>> m_foundRings;
};

struct Structure {
    std::string name;
    int atomCount;
    std::vector<std::pair<int, int>> bonds;  // 1-based
};

std::wstring Molfile(const Structure& s) {
    wchar_t line[96];
    std::wstring text = L"bench\n  molstruct\n\n";
    std::swprintf(line, 96, L"%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", s.atomCount,
                  static_cast<int>(s.bonds.size()));
    text += line;
    for (int i = 0; i < s.atomCount; ++i) {
        std::swprintf(line, 96, L"%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n",
                      i * 1.0, (i % 3) * 0.7, 0.0);
        text += line;
    }
    for (const auto& [a1, a2] : s.bonds) {
        std::swprintf(line, 96, L"%3d%3d  1  0\n", a1, a2);
        text += line;
    }
    return text + L"M  END\n";
}

std::vector<std::pair<int, int>> Ladder(int rings) {
    std::vector<std::pair<int, int>> bonds;
    const int rungs = rings + 1;
    for (int i = 1; i <= rungs; ++i) {
        bonds.emplace_back(i, i + rungs);
        if (i < rungs) {
            bonds.emplace_back(i, i + 1);
            bonds.emplace_back(i + rungs, i + rungs + 1);
        }
    }
    return bonds;
}

const std::vector<Structure>& FusedSystems() {
    static const std::vector<Structure> systems = {
        {"naphthalene",
         10,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 6},
          {6, 1},
          {5, 7},
          {7, 8},
          {8, 9},
          {9, 10},
          {10, 6}}},
        {"pyrene",
         16,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 6},
          {6, 7},
          {7, 8},
          {8, 9},
          {9, 10},
          {10, 11},
          {11, 12},
          {12, 13},
          {13, 14},
          {14, 1},
          {13, 15},
          {15, 3},
          {15, 16},
          {16, 6},
          {16, 10}}},
        {"steroid", 17, {{1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 1},   {5, 7},
                         {7, 8},   {8, 9},   {9, 10},  {10, 4},  {10, 11}, {11, 12}, {12, 13},
                         {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 9},  {17, 13}}},
        {"coronene", 24, {{1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},
                          {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12}, {12, 13},
                          {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 1},
                          {18, 19}, {19, 20}, {20, 3},  {20, 21}, {21, 6},  {21, 22},
                          {22, 9},  {22, 23}, {23, 12}, {23, 24}, {24, 15}, {24, 19}}},
        {"cubane",
         8,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 1},
          {5, 6},
          {6, 7},
          {7, 8},
          {8, 5},
          {1, 5},
          {2, 6},
          {3, 7},
          {4, 8}}},
        {"ladder10", 22, Ladder(10)},
    };
    return systems;
}

CMolecule& FusedMolecule(std::size_t index) {
    static std::vector<CMolecule> molecules = [] {
        std::vector<CMolecule> parsed(FusedSystems().size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            parsed[i].ParseLines(CString(Molfile(FusedSystems()[i])));
        }
        return parsed;
    }();
    return molecules[index];
}

// The records of an SD file of bench/data, each cut after its "M  END" line.
std::vector<CMolecule> SdMolecules(const char* file) {
    std::vector<CMolecule> parsed;
    std::ifstream in(std::string(MOLSTRUCT_BENCH_DATA_DIR) + "/" + file, std::ios::binary);
    std::string record;
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line.rfind("$$$$", 0) == 0) {
            parsed.emplace_back();
            parsed.back().ParseLines(CString(molstruct::WidenFromCodePage(record)));
            record.clear();
            ended = false;
        } else if (!ended) {
            record += line + "\n";
            ended = line.rfind("M  END", 0) == 0;
        }
    }
    return parsed;
}

std::vector<CMolecule>& BzrMolecules() {
    static std::vector<CMolecule> molecules = SdMolecules("bzr.sdf");
    return molecules;
}

// Cages, large fused systems and long chains of rings (bench/data/ring_systems.sdf), on which
// the search ends at its work budget or close to it.
std::vector<CMolecule>& RingSystemMolecules() {
    static std::vector<CMolecule> molecules = SdMolecules("ring_systems.sdf");
    return molecules;
}

const char* const kRingSystemNames[] = {
    "C60",      "dodecahedrane",     "pentaprismane",  "hexaprismane", "cubane",
    "coronene", "hexabenzocoronene", "circumcoronene", "acene30",      "ladder30"};

std::vector<std::pair<int, int>> ZeroBasedBonds(CMolecule& molecule) {
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        bonds.emplace_back(molecule.GetBondAt(i).GetAtom1() - 1,
                           molecule.GetBondAt(i).GetAtom2() - 1);
    }
    return bonds;
}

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
    LiteralRings literal;
    Hash<int, Array<int>> reference;
    return !literal.GetRings(molecule, reference) || Lists(reference) == Lists(fast);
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
    LiteralRings literal;
    bool ended = true;
    for (auto _ : state) {
        Hash<int, Array<int>> rings;
        ended = literal.GetRings(molecule, rings);
        benchmark::DoNotOptimize(rings.GetCount());
    }
    state.SetLabel(FusedSystems()[static_cast<std::size_t>(state.range(0))].name +
                   (ended ? "" : " (cut at the limit)"));
    state.counters["steps"] = static_cast<double>(literal.Steps());
}

// GetRings and the written search on one molecule, timed in alternation so that both see the
// same machine: the speed-up holds even where the machine's speed drifts between benchmarks.
void SpeedUpFused(benchmark::State& state) {
    CMolecule& molecule = FusedMolecule(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(FusedSystems()[static_cast<std::size_t>(state.range(0))].name);
    LiteralRings literal;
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
        Hash<int, Array<int>> rings;
        literal.GetRings(molecule, rings);
        benchmark::DoNotOptimize(rings.GetCount());
        fast += between - start;
        written += Clock::now() - between;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["getrings_us"] = fast.count() * 1e6 / (iterations * kFastCalls);
    state.counters["written_us"] = written.count() * 1e6 / iterations;
    state.counters["speedup"] = written.count() * kFastCalls / fast.count();
}

void GetRingsBzr(benchmark::State& state) {
    std::vector<CMolecule>& molecules = BzrMolecules();
    for (CMolecule& molecule : molecules) {
        if (!ResultsAgree(molecule)) {
            state.SkipWithError("GetRings disagrees with the full or the written search");
            return;
        }
    }
    for (auto _ : state) {
        for (CMolecule& molecule : molecules) {
            Hash<int, Array<int>> rings;
            molecule.GetRings(rings);
            benchmark::DoNotOptimize(rings.GetCount());
        }
    }
    double steps = 0;
    for (CMolecule& molecule : molecules) {
        const molstruct::ring_search::Adjacency adjacency(molecule.GetNumAtoms(),
                                                          ZeroBasedBonds(molecule));
        const auto target = molstruct::ring_search::CountDistinctCycleSets(adjacency);
        steps += static_cast<double>(molstruct::ring_search::SearchRings(adjacency, target).steps);
    }
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["steps"] = steps;
}

void LiteralBzr(benchmark::State& state) {
    std::vector<CMolecule>& molecules = BzrMolecules();
    LiteralRings literal;
    double steps = 0;
    int cut = 0;
    for (auto _ : state) {
        steps = 0;
        cut = 0;
        for (CMolecule& molecule : molecules) {
            Hash<int, Array<int>> rings;
            cut += literal.GetRings(molecule, rings) ? 0 : 1;
            steps += static_cast<double>(literal.Steps());
            benchmark::DoNotOptimize(rings.GetCount());
        }
    }
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["steps"] = steps;
    state.counters["cut"] = cut;
}

// GetRings with the default budget: the time of a cut search is the time the budget buys.
void GetRingsHard(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    CMolecule& molecule = RingSystemMolecules().at(index);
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
    std::vector<CMolecule>& molecules = BzrMolecules();
    for (auto _ : state) {
        for (CMolecule& molecule : molecules) {
            benchmark::DoNotOptimize(molecule.GetFormula().GetLength());
            benchmark::DoNotOptimize(molecule.GetMolWt());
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

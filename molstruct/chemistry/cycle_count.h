#pragma once

// Counting the distinct atom sets of the simple cycles of a molecule graph, for the early end of
// the ring search: every ring the search keeps is the atom set of a simple cycle (of three or
// more atoms, or one atom bonded to itself), so once it has kept that many it can keep no more.
//
// Bonds of an atom to itself and repeated bonds are set aside first. With few independent rings
// the simple cycles are found among the combinations of fundamental cycles (each simple cycle is
// exactly one such combination), walked in Gray-code order so that each step toggles one
// fundamental cycle. With many independent rings they are enumerated with Johnson's algorithm,
// which spends time polynomial in the graph size between two cycles. Cycles on the same atoms
// count as one set.
//
// Every count runs under a work budget (work_budget.h) and gives up with -1 when it is spent: a
// unit per atom, bond end and neighbour looked at, per bond toggled and per atom hashed, sorted
// or compared.

#include <cstdint>
#include <memory>

#include "molstruct/chemistry/ring_search.h"
#include "molstruct/chemistry/work_budget.h"

namespace molstruct::ring_search {

// Counts distinct cycle sets again and again, keeping its storage between counts. Up to two
// independent cycles the count follows from the shape of the graph; up to the limit of the
// combinations it is counted among them; beyond it by Johnson's enumeration.
class DistinctCycleSetCounter {
  public:
    DistinctCycleSetCounter();
    ~DistinctCycleSetCounter();
    DistinctCycleSetCounter(const DistinctCycleSetCounter&) = delete;
    DistinctCycleSetCounter& operator=(const DistinctCycleSetCounter&) = delete;

    // The number of distinct atom sets of simple cycles, or -1 when the budget was spent first.
    // Reading the graph for each way of counting costs a unit per atom and per bond end.
    std::int64_t Count(const Adjacency& adjacency, WorkBudget& budget);

  private:
    struct Counters;
    std::unique_ptr<Counters> m_counters;
};

std::int64_t CountDistinctCycleSets(const Adjacency& adjacency,
                                    std::int64_t budget = WorkBudget::kUnlimited);

// Each way of counting on its own, so that they can be held against each other: from the shape
// (up to two independent cycles), among the combinations of fundamental cycles (up to 14), by
// Johnson's enumeration (any graph). kDoesNotApply when the graph has more independent cycles
// than the way takes on; -1 when the budget was spent.
enum class CycleCountMethod { kShape, kCombination, kEnumeration };
inline constexpr std::int64_t kDoesNotApply = -2;
std::int64_t CountDistinctCycleSetsBy(CycleCountMethod method, const Adjacency& adjacency,
                                      std::int64_t budget = WorkBudget::kUnlimited);

}  // namespace molstruct::ring_search

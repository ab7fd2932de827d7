#pragma once

// The collector behind CMolecule::GetRings, one per thread: the rings found during one call and
// the storage the search works in. The storage is kept from call to call, so that a small
// molecule is searched without allocating.

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/chemistry/work_budget.h"
#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/containers/list.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class RingCollector {
  public:
    // Finds the rings of the atoms 0 to atomCount - 1 joined by the bonds, with at most budget
    // units of work (work_budget.h). Reading the bonds costs a unit per atom and per bond end.
    // The count of cycle sets, which lets the walk end as soon as it has kept every ring, may
    // spend half of what is left; when it gives up the walk runs without that end.
    void Collect(int atomCount, const List<Bond>& bonds, std::int64_t budget) {
        WorkBudget work(budget);
        m_search.Clear();
        const bool read = work.Spend(std::max(atomCount, 0) + 2 * std::int64_t{bonds.GetCount()});
        if (read) {
            ReadBonds(bonds);
            m_adjacency.Assign(atomCount, m_bonds);
            WorkBudget counting(work.Left() / 2);
            const std::int64_t distinctCycles = m_cycleSets.Count(m_adjacency, counting);
            work.Spend(counting.Spent());
            m_search.Run(m_adjacency, distinctCycles, work.Left());
            work.Spend(m_search.Work());
        }
        m_status = {read && !m_search.BudgetSpent(), work.Spent(), budget};
    }

    CMolecule::RingSearchStatus Status() const { return m_status; }

    // Puts the n-th ring in visiting order at key n of rings, for n from 0; other keys stay.
    void WriteInVisitingOrder(Hash<int, Array<int>>& rings) {
        OrderForVisiting();
        for (std::size_t n = 0; n < m_order.size(); ++n) {
            Write(m_search.RingAtoms(m_order[n]), rings[static_cast<int>(n)]);
        }
    }

  private:
    // The bonds as pairs of 0-based atom indices, in bond order.
    void ReadBonds(const List<Bond>& bonds) {
        m_bonds.resize(static_cast<std::size_t>(bonds.GetCount()));
        for (std::size_t i = 0; i < m_bonds.size(); ++i) {
            const Bond& bond = bonds.GetAt(static_cast<int>(i));
            m_bonds[i] = {bond.GetAtom1() - 1, bond.GetAtom2() - 1};
        }
    }

    // The order in which a multi-map keyed by the closing atom visits the rings: ascending
    // closing atom, and among rings that closed at one atom the one kept last first.
    void OrderForVisiting() {
        m_order.clear();
        for (int ring = 0; ring < m_search.RingCount(); ++ring) {
            m_order.push_back(ring);
        }
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) {
            const int atomA = m_search.ClosingAtom(a);
            const int atomB = m_search.ClosingAtom(b);
            return atomA != atomB ? atomA < atomB : a > b;
        });
    }

    // The ring as an array that holds exactly its atoms, as a copy of such an array would be.
    static void Write(std::span<const int> atoms, Array<int>& slot) {
        if (slot.GetCapacity() != 0) {
            Array<int> ring;
            Fill(atoms, ring);
            slot = ring;
            return;
        }
        Fill(atoms, slot);
    }

    static void Fill(std::span<const int> atoms, Array<int>& empty) {
        empty.Grow(static_cast<int>(atoms.size()));
        for (const int atom : atoms) {
            empty.Add(atom);
        }
    }

    std::vector<std::pair<int, int>> m_bonds;
    ring_search::Adjacency m_adjacency;
    ring_search::DistinctCycleSetCounter m_cycleSets;
    ring_search::RingSearch m_search;
    std::vector<int> m_order;
    CMolecule::RingSearchStatus m_status;
};

}  // namespace molstruct

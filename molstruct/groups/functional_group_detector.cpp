#include "molstruct/groups/functional_group_detector.h"

#include <algorithm>

#include "molstruct/groups/functional_group_name_lookup.h"

namespace molstruct {
namespace {

using Marks = std::vector<char>;

bool IsCarbon(const GroupGraph& graph, int atom) {
    return graph.AtomAt(atom).kind == AtomKind::kCarbon;
}

bool IsHetero(const GroupGraph& graph, int atom) {
    return graph.AtomAt(atom).kind == AtomKind::kHetero;
}

void MarkHeteroatomsAndMultipleBonds(const GroupGraph& graph, Marks& marked) {
    for (int a = 0; a < graph.AtomCount(); ++a) {
        if (IsHetero(graph, a)) {
            marked[static_cast<std::size_t>(a)] = 1;
            continue;
        }
        if (!IsCarbon(graph, a)) {
            continue;
        }
        for (const GraphNeighbor* n = graph.NeighborsBegin(a); n != graph.NeighborsEnd(a); ++n) {
            const bool multiple = n->kind == BondKind::kDouble || n->kind == BondKind::kTriple;
            if (multiple && (IsHetero(graph, n->atom) || IsCarbon(graph, n->atom))) {
                marked[static_cast<std::size_t>(a)] = 1;
            }
        }
    }
}

bool IsSingleBondedOxygenNitrogenSulfur(const GroupGraph& graph, int atom) {
    return graph.AtomAt(atom).oxygenNitrogenSulfur && graph.HasOnlySingleBonds(atom);
}

void MarkAcetalCarbons(const GroupGraph& graph, Marks& marked) {
    for (int a = 0; a < graph.AtomCount(); ++a) {
        if (!IsCarbon(graph, a) || graph.AtomAt(a).aromatic || !graph.HasOnlySingleBonds(a)) {
            continue;
        }
        int count = 0;
        for (const GraphNeighbor* n = graph.NeighborsBegin(a); n != graph.NeighborsEnd(a); ++n) {
            count += IsSingleBondedOxygenNitrogenSulfur(graph, n->atom) ? 1 : 0;
        }
        if (count >= 2) {
            marked[static_cast<std::size_t>(a)] = 1;
        }
    }
}

bool HasSingleBond(const GroupGraph& graph, int a, int b) {
    for (const GraphNeighbor* n = graph.NeighborsBegin(a); n != graph.NeighborsEnd(a); ++n) {
        if (n->atom == b && n->kind == BondKind::kSingle) {
            return true;
        }
    }
    return false;
}

// Oxiranes, aziridines and thiiranes: an O, N or S atom with two carbons, all three joined by
// single bonds.
void MarkThreeMemberedRings(const GroupGraph& graph, Marks& marked) {
    for (int x = 0; x < graph.AtomCount(); ++x) {
        if (!graph.AtomAt(x).oxygenNitrogenSulfur) {
            continue;
        }
        for (const GraphNeighbor* p = graph.NeighborsBegin(x); p != graph.NeighborsEnd(x); ++p) {
            if (p->kind != BondKind::kSingle || !IsCarbon(graph, p->atom)) {
                continue;
            }
            for (const GraphNeighbor* q = p + 1; q != graph.NeighborsEnd(x); ++q) {
                if (q->kind == BondKind::kSingle && IsCarbon(graph, q->atom) &&
                    HasSingleBond(graph, p->atom, q->atom)) {
                    marked[static_cast<std::size_t>(p->atom)] = 1;
                    marked[static_cast<std::size_t>(q->atom)] = 1;
                }
            }
        }
    }
}

// An aromatic heteroatom merges only with a non-aromatic neighbour.
bool Merges(const GroupGraph& graph, int a, int b) {
    const bool aromaticPair = graph.AtomAt(a).aromatic && graph.AtomAt(b).aromatic;
    return !(aromaticPair && (graph.IsAromaticHeteroatom(a) || graph.IsAromaticHeteroatom(b)));
}

}  // namespace

void FunctionalGroupDetector::Detect(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
                                     const std::vector<bool>& aromaticBonds,
                                     std::vector<FunctionalGroup>& groups,
                                     PerceptionBudget& budget) {
    // The graph, the marks and the merging look at each atom and bond a few times.
    const std::int64_t size = std::int64_t{molecule.GetNumAtoms()} + molecule.GetNumBonds();
    if (!budget.Spend(PerceptionStage::kFunctionalGroups, 8 * size)) {
        groups.clear();
        return;
    }
    m_graph.Assign(molecule, aromaticAtoms, aromaticBonds);
    m_writer.Reset();
    Mark();
    MergeGroups(groups);
    m_seenBy.assign(static_cast<std::size_t>(m_graph.AtomCount()), -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        FunctionalGroup& group = groups[g];
        AddEnvironment(group, static_cast<int>(g));
        // The type text ranks and writes the group's atoms and bonds.
        const auto atoms = static_cast<std::int64_t>(group.atoms.size() + group.environment.size());
        if (!budget.Spend(PerceptionStage::kFunctionalGroups, 16 * atoms)) {
            groups.resize(g);
            return;
        }
        WriteTexts(group);
    }
}

// The type text and name of a group, from the memo when a group of the same shape had them.
void FunctionalGroupDetector::WriteTexts(FunctionalGroup& group) {
    m_writer.Describe(group.atoms, group.environment);
    TypeTextMemo::Texts texts;
    if (!m_memo.Find(m_writer.Key(), texts)) {
        texts.type = m_writer.WriteDescribed();
        texts.name = LookUpFunctionalGroupName(texts.type);
        m_memo.Add(m_writer.Key(), texts.type, texts.name);
    }
    group.type.Empty();
    group.type.Append(texts.type.data(), static_cast<int>(texts.type.size()));
    group.name.Empty();
    group.name.Append(texts.name.data(), static_cast<int>(texts.name.size()));
}

void FunctionalGroupDetector::Mark() {
    m_marked.assign(static_cast<std::size_t>(m_graph.AtomCount()), 0);
    MarkHeteroatomsAndMultipleBonds(m_graph, m_marked);
    MarkAcetalCarbons(m_graph, m_marked);
    MarkThreeMemberedRings(m_graph, m_marked);
}

// The next group to fill: one the list held, one kept from an earlier molecule, or a new one.
FunctionalGroup& FunctionalGroupDetector::NextGroup(std::vector<FunctionalGroup>& groups,
                                                    std::size_t& used) {
    if (used == groups.size()) {
        if (m_spare.empty()) {
            groups.emplace_back();
        } else {
            groups.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
    }
    FunctionalGroup& group = groups[used++];
    group.atoms.clear();
    group.environment.clear();
    return group;
}

// Each group is flood-filled from its lowest atom over the bonds that merge, so groups come out
// ordered by their lowest atom.
void FunctionalGroupDetector::MergeGroups(std::vector<FunctionalGroup>& groups) {
    const int count = m_graph.AtomCount();
    std::size_t used = 0;
    m_assigned.assign(static_cast<std::size_t>(count), 0);
    for (int start = 0; start < count; ++start) {
        if (!m_marked[static_cast<std::size_t>(start)] ||
            m_assigned[static_cast<std::size_t>(start)]) {
            continue;
        }
        std::vector<int>& atoms = NextGroup(groups, used).atoms;
        m_assigned[static_cast<std::size_t>(start)] = 1;
        m_pending.assign(1, start);
        while (!m_pending.empty()) {
            const int a = m_pending.back();
            m_pending.pop_back();
            atoms.push_back(a);
            for (const GraphNeighbor* n = m_graph.NeighborsBegin(a); n != m_graph.NeighborsEnd(a);
                 ++n) {
                const std::size_t b = static_cast<std::size_t>(n->atom);
                if (m_marked[b] && !m_assigned[b] && Merges(m_graph, a, n->atom)) {
                    m_assigned[b] = 1;
                    m_pending.push_back(n->atom);
                }
            }
        }
        std::sort(atoms.begin(), atoms.end());
    }
    while (groups.size() > used) {
        m_spare.push_back(std::move(groups.back()));
        groups.pop_back();
    }
}

void FunctionalGroupDetector::AddEnvironment(FunctionalGroup& group, int stamp) {
    for (const int a : group.atoms) {
        for (const GraphNeighbor* n = m_graph.NeighborsBegin(a); n != m_graph.NeighborsEnd(a);
             ++n) {
            const std::size_t b = static_cast<std::size_t>(n->atom);
            if (!m_marked[b] && IsCarbon(m_graph, n->atom) && m_seenBy[b] != stamp) {
                m_seenBy[b] = stamp;
                group.environment.push_back(n->atom);
            }
        }
    }
    std::sort(group.environment.begin(), group.environment.end());
}

}  // namespace molstruct

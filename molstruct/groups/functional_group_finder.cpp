#include "molstruct/groups/functional_group_finder.h"

#include <algorithm>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/groups/functional_group_names.h"
#include "molstruct/groups/group_graph.h"
#include "molstruct/groups/group_type_text.h"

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

// Each group is flood-filled from its lowest atom over the bonds that merge, so groups come out
// ordered by their lowest atom.
std::vector<FunctionalGroup> MergeGroups(const GroupGraph& graph, const Marks& marked) {
    const int count = graph.AtomCount();
    std::vector<FunctionalGroup> groups;
    std::vector<char> assigned(static_cast<std::size_t>(count), 0);
    std::vector<int> pending;
    for (int start = 0; start < count; ++start) {
        if (!marked[static_cast<std::size_t>(start)] || assigned[static_cast<std::size_t>(start)]) {
            continue;
        }
        std::vector<int>& atoms = groups.emplace_back().atoms;
        assigned[static_cast<std::size_t>(start)] = 1;
        pending.assign(1, start);
        while (!pending.empty()) {
            const int a = pending.back();
            pending.pop_back();
            atoms.push_back(a);
            for (const GraphNeighbor* n = graph.NeighborsBegin(a); n != graph.NeighborsEnd(a);
                 ++n) {
                const std::size_t b = static_cast<std::size_t>(n->atom);
                if (marked[b] && !assigned[b] && Merges(graph, a, n->atom)) {
                    assigned[b] = 1;
                    pending.push_back(n->atom);
                }
            }
        }
        std::sort(atoms.begin(), atoms.end());
    }
    return groups;
}

void AddEnvironment(const GroupGraph& graph, const Marks& marked, FunctionalGroup& group,
                    std::vector<int>& seenBy, int stamp) {
    for (const int a : group.atoms) {
        for (const GraphNeighbor* n = graph.NeighborsBegin(a); n != graph.NeighborsEnd(a); ++n) {
            const std::size_t b = static_cast<std::size_t>(n->atom);
            if (!marked[b] && IsCarbon(graph, n->atom) && seenBy[b] != stamp) {
                seenBy[b] = stamp;
                group.environment.push_back(n->atom);
            }
        }
    }
    std::sort(group.environment.begin(), group.environment.end());
}

}  // namespace

std::vector<FunctionalGroup> FindFunctionalGroups(CMolecule& molecule,
                                                  const std::vector<bool>& aromaticAtoms,
                                                  const std::vector<bool>& aromaticBonds) {
    const GroupGraph graph(molecule, aromaticAtoms, aromaticBonds);
    Marks marked(static_cast<std::size_t>(graph.AtomCount()), 0);
    MarkHeteroatomsAndMultipleBonds(graph, marked);
    MarkAcetalCarbons(graph, marked);
    MarkThreeMemberedRings(graph, marked);
    std::vector<FunctionalGroup> groups = MergeGroups(graph, marked);
    std::vector<int> seenBy(static_cast<std::size_t>(graph.AtomCount()), -1);
    GroupTypeWriter writer(graph);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        FunctionalGroup& group = groups[g];
        AddEnvironment(graph, marked, group, seenBy, static_cast<int>(g));
        group.type = writer.Write(group.atoms, group.environment);
        group.name = FunctionalGroupName(group.type);
    }
    return groups;
}

std::vector<FunctionalGroup> FindFunctionalGroups(CMolecule& molecule) {
    const int atomCount = molecule.GetNumAtoms();
    const int bondCount = molecule.GetNumBonds();
    std::vector<bool> aromaticAtoms(static_cast<std::size_t>(atomCount), false);
    std::vector<bool> aromaticBonds(static_cast<std::size_t>(bondCount), false);
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1();
        const int b = bond.GetAtom2();
        if (bond.GetOrder() != kAromaticBondType || a < 1 || a > atomCount || b < 1 ||
            b > atomCount) {
            continue;
        }
        aromaticBonds[static_cast<std::size_t>(i)] = true;
        aromaticAtoms[static_cast<std::size_t>(a) - 1] = true;
        aromaticAtoms[static_cast<std::size_t>(b) - 1] = true;
    }
    return FindFunctionalGroups(molecule, aromaticAtoms, aromaticBonds);
}

std::vector<FunctionalGroup> DetectFunctionalGroups(CMolecule& molecule) {
    const AromaticityFlags aromaticity = PerceiveAromaticity(molecule);
    return FindFunctionalGroups(molecule, aromaticity.atoms, aromaticity.bonds);
}

}  // namespace molstruct

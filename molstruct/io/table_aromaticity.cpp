#include "molstruct/io/table_aromaticity.h"

#include <algorithm>
#include <set>
#include <vector>

#include "molstruct/io/table_graph.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

constexpr int kMaxRingSize = 12;
constexpr int kMaxRingsPerBond = 64;
constexpr int kNotConjugated = -1;

using Ring = std::vector<int>;  // bond indices, ascending

// The rings of the smallest size through `bond` (at most kMaxRingSize atoms, at most
// kMaxRingsPerBond of them), each as its bonds: all of them, so that the set does not depend on
// the order of the atoms.
void SmallestRingsThrough(const MoleculeTable& table, const TableGraph& graph, int bond,
                          std::set<Ring>& rings) {
    const int start = table.bonds[bond].atom1;
    const int goal = table.bonds[bond].atom2;
    std::vector<int> depth(table.atoms.size(), -1);
    std::vector<int> queue{start};
    depth[start] = 0;
    for (std::size_t head = 0; head < queue.size() && depth[goal] < 0; ++head) {
        const int atom = queue[head];
        if (depth[atom] + 1 >= kMaxRingSize) {
            break;
        }
        for (const TableGraph::Edge& edge : graph.edges(atom)) {
            if (edge.bond != bond && depth[edge.neighbour] < 0) {
                depth[edge.neighbour] = depth[atom] + 1;
                queue.push_back(edge.neighbour);
            }
        }
    }
    if (depth[goal] < 0) {
        return;
    }
    // Every shortest path back from the goal, one step down in depth at a time.
    struct Step {
        int atom;
        std::size_t edge;
    };
    std::vector<Step> path{{goal, 0}};
    Ring bonds{bond};
    int found = 0;
    while (!path.empty() && found < kMaxRingsPerBond) {
        Step& step = path.back();
        if (step.atom == start) {
            Ring ring = bonds;
            std::sort(ring.begin(), ring.end());
            rings.insert(std::move(ring));
            ++found;
        }
        const auto edges = graph.edges(step.atom);
        while (step.atom != start && step.edge < edges.size() &&
               (edges[step.edge].bond == bond ||
                depth[edges[step.edge].neighbour] != depth[step.atom] - 1)) {
            ++step.edge;
        }
        if (step.atom == start || step.edge == edges.size()) {
            path.pop_back();
            if (!path.empty()) {
                bonds.pop_back();
            }
            continue;
        }
        const TableGraph::Edge edge = edges[step.edge++];
        bonds.push_back(edge.bond);
        path.push_back({edge.neighbour, 0});
    }
}

// The elements that SMILES can write in lower case: B, C, N, O, P, S, As, Se, Te.
bool HasAromaticSymbol(int atomicNumber) {
    switch (atomicNumber) {
        case 5:
        case 6:
        case 7:
        case 8:
        case 15:
        case 16:
        case 33:
        case 34:
        case 52:
            return true;
        default:
            return false;
    }
}

bool IsElectronegative(int atomicNumber) {
    return atomicNumber == 7 || atomicNumber == 8 || atomicNumber == 16;
}

// The pi electrons an atom gives a ring, or kNotConjugated.
int PiElectrons(const MoleculeTable& table, const TableGraph& graph,
                const std::vector<bool>& inRing, int atom) {
    const TableAtom& a = table.atoms[atom];
    const int number = AtomicNumber(a.symbol);
    if (!HasAromaticSymbol(number)) {
        return kNotConjugated;
    }
    int doubles = 0;
    bool ringDouble = false;
    bool exocyclicToElectronegative = false;
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        const TableBond& bond = table.bonds[edge.bond];
        if (bond.type == 3) {
            return kNotConjugated;
        }
        if (bond.type == 2) {
            ++doubles;
            ringDouble = ringDouble || inRing[edge.bond];
            exocyclicToElectronegative =
                !inRing[edge.bond] &&
                IsElectronegative(AtomicNumber(table.atoms[edge.neighbour].symbol));
        }
    }
    if (doubles > 1) {
        return kNotConjugated;
    }
    if (doubles == 1) {
        if (ringDouble) {
            return 1;
        }
        return number == 6 && exocyclicToElectronegative ? 0 : kNotConjugated;
    }
    const int connections = graph.degree(atom) + std::max(a.hydrogens, 0);
    switch (number) {
        case 5:
            return connections == 3 && a.charge == 0 ? 0 : kNotConjugated;
        case 6:
            if (connections != 3) {
                return kNotConjugated;
            }
            return a.charge == -1 ? 2 : a.charge == 1 ? 0 : kNotConjugated;
        case 7:
        case 15:
        case 33:
            return (connections == 3 && a.charge == 0) || (connections == 2 && a.charge == -1)
                       ? 2
                       : kNotConjugated;
        case 8:
        case 16:
        case 34:
        case 52:
            return connections == 2 && a.charge == 0 ? 2 : kNotConjugated;
        default:
            return kNotConjugated;
    }
}

class AromaticityPerceiver {
  public:
    explicit AromaticityPerceiver(MoleculeTable& table)
        : m_table(table), m_graph(table), m_inRing(table.bonds.size(), false) {}

    void Run() {
        std::set<Ring> rings;
        for (std::size_t b = 0; b < m_table.bonds.size(); ++b) {
            SmallestRingsThrough(m_table, m_graph, static_cast<int>(b), rings);
        }
        for (const Ring& ring : rings) {
            for (const int bond : ring) {
                m_inRing[bond] = true;
            }
        }
        for (std::size_t atom = 0; atom < m_table.atoms.size(); ++atom) {
            m_electrons.push_back(PiElectrons(m_table, m_graph, m_inRing, static_cast<int>(atom)));
        }
        const std::vector<Ring> list(rings.begin(), rings.end());
        std::vector<bool> aromatic(list.size(), false);
        for (std::size_t i = 0; i < list.size(); ++i) {
            aromatic[i] = IsHueckel(list[i]);
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                if ((!aromatic[i] || !aromatic[j]) && ShareBond(list[i], list[j])) {
                    Ring fused;
                    std::set_union(list[i].begin(), list[i].end(), list[j].begin(), list[j].end(),
                                   std::back_inserter(fused));
                    if (IsHueckel(fused)) {
                        Flag(fused);
                    }
                }
            }
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (aromatic[i]) {
                Flag(list[i]);
            }
        }
    }

  private:
    static bool ShareBond(const Ring& a, const Ring& b) {
        std::vector<int> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        return !common.empty();
    }

    std::vector<int> AtomsOf(const Ring& bonds) const {
        std::vector<int> atoms;
        for (const int bond : bonds) {
            atoms.push_back(m_table.bonds[bond].atom1);
            atoms.push_back(m_table.bonds[bond].atom2);
        }
        std::sort(atoms.begin(), atoms.end());
        atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
        return atoms;
    }

    bool IsHueckel(const Ring& bonds) const {
        int electrons = 0;
        for (const int atom : AtomsOf(bonds)) {
            if (m_electrons[atom] == kNotConjugated) {
                return false;
            }
            electrons += m_electrons[atom];
        }
        return electrons % 4 == 2;
    }

    void Flag(const Ring& bonds) {
        for (const int bond : bonds) {
            m_table.bonds[bond].aromatic = true;
        }
        for (const int atom : AtomsOf(bonds)) {
            m_table.atoms[atom].aromatic = true;
        }
    }

    MoleculeTable& m_table;
    TableGraph m_graph;
    std::vector<bool> m_inRing;
    std::vector<int> m_electrons;
};

}  // namespace

void PerceiveAromaticity(MoleculeTable& table) {
    if (HasBondOutsideTable(table)) {
        return;
    }
    for (const TableBond& bond : table.bonds) {
        if (bond.type == 4) {
            return;
        }
    }
    for (TableAtom& atom : table.atoms) {
        atom.aromatic = false;
    }
    for (TableBond& bond : table.bonds) {
        bond.aromatic = false;
    }
    AromaticityPerceiver(table).Run();
}

}  // namespace molstruct::io

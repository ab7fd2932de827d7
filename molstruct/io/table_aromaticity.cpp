#include "molstruct/io/table_aromaticity.h"

#include <algorithm>
#include <vector>

#include "molstruct/io/table_graph.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

constexpr int kMaxRingSize = 12;
constexpr int kMaxRingsPerBond = 64;
constexpr int kNotConjugated = -1;

using Ring = std::vector<int>;  // bond indices, ascending

// The rings of the smallest size through a bond (at most kMaxRingSize atoms, at most
// kMaxRingsPerBond of them), each as its bonds: all of them, so that the set does not depend on
// the order of the atoms. A shortest path that closes a ring lies on a cycle with it, so the
// search walks only bonds on cycles; its buffers are kept from bond to bond.
class SmallestRingSearch {
  public:
    SmallestRingSearch(const MoleculeTable& table, const TableGraph& graph,
                       const std::vector<char>& onCycle)
        : m_table(table), m_graph(graph), m_onCycle(onCycle), m_depth(table.atoms.size(), -1) {}

    void AddRingsThrough(int bond, std::vector<Ring>& rings) {
        const int start = m_table.bonds[bond].atom1;
        const int goal = m_table.bonds[bond].atom2;
        Search(bond, start, goal);
        if (m_depth[goal] >= 0) {
            CollectPaths(bond, start, goal, rings);
        }
        for (const int atom : m_queue) {
            m_depth[atom] = -1;
        }
    }

  private:
    // Breadth-first from start without the bond, until the goal is reached or rings would grow
    // too large.
    void Search(int bond, int start, int goal) {
        m_queue.assign(1, start);
        m_depth[start] = 0;
        for (std::size_t head = 0; head < m_queue.size() && m_depth[goal] < 0; ++head) {
            const int atom = m_queue[head];
            if (m_depth[atom] + 1 >= kMaxRingSize) {
                break;
            }
            for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
                if (edge.bond != bond && m_onCycle[edge.bond] && m_depth[edge.neighbour] < 0) {
                    m_depth[edge.neighbour] = m_depth[atom] + 1;
                    m_queue.push_back(edge.neighbour);
                }
            }
        }
    }

    // Every shortest path back from the goal, one step down in depth at a time.
    void CollectPaths(int bond, int start, int goal, std::vector<Ring>& rings) {
        struct Step {
            int atom;
            std::size_t edge;
        };
        std::vector<Step> path{{goal, 0}};
        m_bonds.assign(1, bond);
        int found = 0;
        while (!path.empty() && found < kMaxRingsPerBond) {
            Step& step = path.back();
            if (step.atom == start) {
                Ring ring = m_bonds;
                std::sort(ring.begin(), ring.end());
                rings.push_back(std::move(ring));
                ++found;
            }
            const auto edges = m_graph.edges(step.atom);
            while (step.atom != start && step.edge < edges.size() &&
                   (edges[step.edge].bond == bond || !m_onCycle[edges[step.edge].bond] ||
                    m_depth[edges[step.edge].neighbour] != m_depth[step.atom] - 1)) {
                ++step.edge;
            }
            if (step.atom == start || step.edge == edges.size()) {
                path.pop_back();
                if (!path.empty()) {
                    m_bonds.pop_back();
                }
                continue;
            }
            const TableGraph::Edge edge = edges[step.edge++];
            m_bonds.push_back(edge.bond);
            path.push_back({edge.neighbour, 0});
        }
    }

    const MoleculeTable& m_table;
    const TableGraph& m_graph;
    const std::vector<char>& m_onCycle;  // per bond: 1 on a cycle
    std::vector<int> m_depth;            // per atom: its distance from the start, -1 unreached
    std::vector<int> m_queue;            // the atoms reached, in order
    std::vector<int> m_bonds;            // the bonds of the path being walked
};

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
                const std::vector<int>& atomicNumbers, const std::vector<bool>& inRing, int atom) {
    const TableAtom& a = table.atoms[atom];
    const int number = atomicNumbers[atom];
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
                !inRing[edge.bond] && IsElectronegative(atomicNumbers[edge.neighbour]);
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

// Whether two rings (bonds ascending) have a bond in common.
bool ShareBond(const Ring& a, const Ring& b) {
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i == *j) {
            return true;
        }
        *i < *j ? ++i : ++j;
    }
    return false;
}

class AromaticityPerceiver {
  public:
    explicit AromaticityPerceiver(MoleculeTable& table)
        : m_table(table),
          m_graph(table),
          m_inRing(table.bonds.size(), false),
          m_seen(table.atoms.size(), 0) {}

    // Only rings whose every atom is conjugated can be aromatic, alone or fused, and an atom's
    // conjugation asks only whether its double bond lies in a ring. So the double bonds on
    // cycles are searched first, then only the bonds between conjugated atoms: rings through
    // any other bond hold an atom that is not conjugated.
    void Run() {
        const std::vector<char> onCycle = CycleBonds(m_graph, m_table.bonds.size());
        SmallestRingSearch search(m_table, m_graph, onCycle);
        std::vector<Ring> rings;
        for (std::size_t b = 0; b < m_table.bonds.size(); ++b) {
            if (onCycle[b] && m_table.bonds[b].type == 2) {
                const std::size_t before = rings.size();
                search.AddRingsThrough(static_cast<int>(b), rings);
                m_inRing[b] = rings.size() > before;
            }
        }
        std::vector<int> atomicNumbers;
        atomicNumbers.reserve(m_table.atoms.size());
        for (const TableAtom& atom : m_table.atoms) {
            atomicNumbers.push_back(AtomicNumber(atom.symbol));
        }
        for (std::size_t atom = 0; atom < m_table.atoms.size(); ++atom) {
            m_electrons.push_back(
                PiElectrons(m_table, m_graph, atomicNumbers, m_inRing, static_cast<int>(atom)));
        }
        std::erase_if(rings, [&](const Ring& ring) { return !AllConjugated(ring); });
        for (std::size_t b = 0; b < m_table.bonds.size(); ++b) {
            const TableBond& bond = m_table.bonds[b];
            if (onCycle[b] && bond.type != 2 && m_electrons[bond.atom1] != kNotConjugated &&
                m_electrons[bond.atom2] != kNotConjugated) {
                search.AddRingsThrough(static_cast<int>(b), rings);
            }
        }
        std::sort(rings.begin(), rings.end());
        rings.erase(std::unique(rings.begin(), rings.end()), rings.end());
        std::vector<bool> aromatic(rings.size(), false);
        for (std::size_t i = 0; i < rings.size(); ++i) {
            aromatic[i] = IsHueckel(rings[i]);
        }
        Ring fused;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            for (std::size_t j = i + 1; j < rings.size(); ++j) {
                if ((!aromatic[i] || !aromatic[j]) && ShareBond(rings[i], rings[j])) {
                    fused.clear();
                    std::set_union(rings[i].begin(), rings[i].end(), rings[j].begin(),
                                   rings[j].end(), std::back_inserter(fused));
                    if (IsHueckel(fused)) {
                        Flag(fused);
                    }
                }
            }
        }
        for (std::size_t i = 0; i < rings.size(); ++i) {
            if (aromatic[i]) {
                Flag(rings[i]);
            }
        }
    }

  private:
    // Calls visit once for each atom of the bonds.
    template <typename Visit>
    void ForEachAtom(const Ring& bonds, Visit visit) {
        ++m_stamp;
        for (const int bond : bonds) {
            for (const int atom : {m_table.bonds[bond].atom1, m_table.bonds[bond].atom2}) {
                if (m_seen[atom] != m_stamp) {
                    m_seen[atom] = m_stamp;
                    visit(atom);
                }
            }
        }
    }

    bool AllConjugated(const Ring& bonds) {
        bool conjugated = true;
        ForEachAtom(bonds, [&](int atom) {
            conjugated = conjugated && m_electrons[atom] != kNotConjugated;
        });
        return conjugated;
    }

    bool IsHueckel(const Ring& bonds) {
        int electrons = 0;
        bool conjugated = true;
        ForEachAtom(bonds, [&](int atom) {
            conjugated = conjugated && m_electrons[atom] != kNotConjugated;
            electrons += m_electrons[atom];
        });
        return conjugated && electrons % 4 == 2;
    }

    void Flag(const Ring& bonds) {
        for (const int bond : bonds) {
            m_table.bonds[bond].aromatic = true;
        }
        ForEachAtom(bonds, [&](int atom) { m_table.atoms[atom].aromatic = true; });
    }

    MoleculeTable& m_table;
    TableGraph m_graph;
    std::vector<bool> m_inRing;  // per bond: a double bond that lies in a ring
    std::vector<int> m_electrons;
    std::vector<unsigned> m_seen;  // per atom: the stamp of the last visit that reached it
    unsigned m_stamp = 0;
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

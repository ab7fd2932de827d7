#include "molstruct/groups/group_type_text.h"

#include <algorithm>

namespace molstruct {
namespace {

constexpr int kUnvisited = -2;

// B, C, N, O, P, S, F, Cl, Br, I; of them b, c, n, o, p, s when aromatic.
bool IsOrganicSubset(std::wstring_view symbol, bool aromatic) {
    if (symbol.size() == 2) {
        return !aromatic && ((symbol[0] == L'C' && symbol[1] == L'l') ||
                             (symbol[0] == L'B' && symbol[1] == L'r'));
    }
    if (symbol.size() != 1) {
        return false;
    }
    switch (symbol[0]) {
        case L'B':
        case L'C':
        case L'N':
        case L'O':
        case L'P':
        case L'S':
            return true;
        case L'F':
        case L'I':
            return !aromatic;
        default:
            return false;
    }
}

// Assigns each atom the number of atoms before it in the sorted order that are strictly less;
// returns the number of distinct ranks.
template <typename Less>
int SortAndRank(std::vector<int>& order, std::vector<int>& rank, Less less) {
    std::sort(order.begin(), order.end(), less);
    int classes = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int atom = order[i];
        if (i == 0 || less(order[i - 1], atom)) {
            rank[static_cast<std::size_t>(atom)] = static_cast<int>(i);
            ++classes;
        } else {
            rank[static_cast<std::size_t>(atom)] = rank[static_cast<std::size_t>(order[i - 1])];
        }
    }
    return classes;
}

void AppendDigit(int digit, std::wstring& text) {
    if (digit >= 10) {
        text += L'%';
        text += std::to_wstring(digit);
    } else {
        text += static_cast<wchar_t>(L'0' + digit);
    }
}

}  // namespace

GroupTypeWriter::GroupTypeWriter(const GroupGraph& graph) : m_graph(graph) {
    Reset();
}

void GroupTypeWriter::Reset() {
    m_local.assign(static_cast<std::size_t>(m_graph.AtomCount()), -1);
}

CString GroupTypeWriter::Write(const std::vector<int>& atoms, const std::vector<int>& environment) {
    Describe(atoms, environment);
    return CString(WriteDescribed());
}

void GroupTypeWriter::Describe(const std::vector<int>& atoms, const std::vector<int>& environment) {
    buildLocalGraph(atoms, environment);
    for (const int atom : m_atomOf) {
        m_local[static_cast<std::size_t>(atom)] = -1;
    }
    m_key.clear();
    m_key.push_back(atoms.size() << 32 | m_atomOf.size());
    for (const Label& label : m_labels) {
        m_key.push_back(label.key);  // the whole label: "[Xy]" at most
    }
    for (std::size_t i = 0; i < m_aromatic.size(); i += 64) {
        std::uint64_t word = 0;
        for (std::size_t bit = 0; bit < 64 && i + bit < m_aromatic.size(); ++bit) {
            word |= static_cast<std::uint64_t>(m_aromatic[i + bit] ? 1 : 0) << bit;
        }
        m_key.push_back(word);
    }
    for (const Edge& edge : m_edges) {
        m_key.push_back(static_cast<std::uint64_t>(edge.from) << 32 |
                        static_cast<std::uint64_t>(edge.to) << 8 |
                        static_cast<std::uint64_t>(edge.kind));
    }
}

std::wstring_view GroupTypeWriter::WriteDescribed() {
    buildNeighbors();
    rankAtoms();
    sortNeighborsByRank();
    const std::size_t count = m_atomOf.size();
    m_parentEdge.assign(count, kUnvisited);
    m_edgeSeen.assign(m_edges.size(), false);
    m_isClosure.assign(m_edges.size(), false);
    m_edgeDigit.assign(m_edges.size(), -1);
    m_digitInUse.clear();
    std::wstring& text = m_text;
    text.clear();
    for (const int start : m_order) {
        if (m_parentEdge[static_cast<std::size_t>(start)] != kUnvisited) {
            continue;
        }
        if (!text.empty()) {
            text += L'.';
        }
        searchTree(start);
        writeTree(start, text);
    }
    return text;
}

void GroupTypeWriter::buildLocalGraph(const std::vector<int>& atoms,
                                      const std::vector<int>& environment) {
    m_atomOf.assign(atoms.begin(), atoms.end());
    m_atomOf.insert(m_atomOf.end(), environment.begin(), environment.end());
    const int groupSize = static_cast<int>(atoms.size());
    const std::size_t count = m_atomOf.size();
    m_labels.assign(count, Label());
    m_aromatic.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const int atom = m_atomOf[i];
        m_local[static_cast<std::size_t>(atom)] = static_cast<int>(i);
        const GraphAtom& source = m_graph.AtomAt(atom);
        m_aromatic[i] = source.aromatic;
        const std::wstring_view symbol(source.symbol, source.symbol[1] != 0 ? 2 : 1);
        const bool bracket = !IsOrganicSubset(symbol, source.aromatic);
        Label& label = m_labels[i];
        if (bracket) {
            label.text[label.length++] = L'[';
        }
        for (const wchar_t ch : symbol) {
            const bool upper = ch >= L'A' && ch <= L'Z';
            label.text[label.length++] = source.aromatic && upper ? ch - L'A' + L'a' : ch;
        }
        if (bracket) {
            label.text[label.length++] = L']';
        }
        for (int c = 0; c < 4; ++c) {
            label.key = (label.key << 16) | (c < label.length ? label.text[c] & 0xFFFF : 0);
        }
    }
    // Bonds within the group once each, and every bond from the group to its environment.
    m_edges.clear();
    for (int i = 0; i < groupSize; ++i) {
        const int atom = atoms[static_cast<std::size_t>(i)];
        for (const GraphNeighbor* n = m_graph.NeighborsBegin(atom); n != m_graph.NeighborsEnd(atom);
             ++n) {
            const int j = m_local[static_cast<std::size_t>(n->atom)];
            if (j < 0 || (j < groupSize && j <= i)) {
                continue;
            }
            m_edges.push_back({i, j, n->kind});
        }
    }
}

void GroupTypeWriter::buildNeighbors() {
    const std::size_t count = m_atomOf.size();
    m_offsets.assign(count + 1, 0);
    for (const Edge& edge : m_edges) {
        ++m_offsets[static_cast<std::size_t>(edge.from) + 1];
        ++m_offsets[static_cast<std::size_t>(edge.to) + 1];
    }
    for (std::size_t i = 1; i <= count; ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_neighbors.resize(2 * m_edges.size());
    std::vector<int>& next = m_order;  // free until the ranking
    next.assign(m_offsets.begin(), m_offsets.end() - 1);
    for (std::size_t e = 0; e < m_edges.size(); ++e) {
        const Edge& edge = m_edges[e];
        const int id = static_cast<int>(e);
        m_neighbors[static_cast<std::size_t>(next[static_cast<std::size_t>(edge.from)]++)] = {
            edge.to, id};
        m_neighbors[static_cast<std::size_t>(next[static_cast<std::size_t>(edge.to)]++)] = {
            edge.from, id};
    }
}

void GroupTypeWriter::rankAtoms() {
    const std::size_t count = m_atomOf.size();
    m_rank.assign(count, 0);
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_order[i] = static_cast<int>(i);
    }
    auto degree = [this](int a) {
        return m_offsets[static_cast<std::size_t>(a) + 1] - m_offsets[static_cast<std::size_t>(a)];
    };
    auto invariantLess = [this, &degree](int a, int b) {
        if (degree(a) != degree(b)) {
            return degree(a) < degree(b);
        }
        return m_labels[static_cast<std::size_t>(a)].key <
               m_labels[static_cast<std::size_t>(b)].key;
    };
    if (count > kMaxCanonicalAtoms) {
        SortAndRank(m_order, m_rank, [&invariantLess](int a, int b) {
            return invariantLess(a, b) || (!invariantLess(b, a) && a < b);
        });
        return;
    }
    int classes = refineRanks(SortAndRank(m_order, m_rank, invariantLess));
    while (classes < static_cast<int>(count)) {
        // m_order is sorted by rank: split the lowest tied class, keeping its first atom lowest.
        std::size_t i = 0;
        while (m_rank[static_cast<std::size_t>(m_order[i])] !=
               m_rank[static_cast<std::size_t>(m_order[i + 1])]) {
            ++i;
        }
        const int tied = m_rank[static_cast<std::size_t>(m_order[i])];
        int chosen = m_order[i];
        for (std::size_t j = i; j < count && m_rank[static_cast<std::size_t>(m_order[j])] == tied;
             ++j) {
            chosen = std::min(chosen, m_order[j]);
        }
        for (std::size_t a = 0; a < count; ++a) {
            if (m_rank[a] == tied && static_cast<int>(a) != chosen) {
                m_rank[a] = tied + 1;
            }
        }
        classes = refineRanks(classes + 1);
    }
}

// Splits the ranks by the sorted (rank, bond) pairs of each atom's neighbours until the number
// of classes stays the same; returns that number and leaves m_order sorted by rank.
int GroupTypeWriter::refineRanks(int classes) {
    const std::size_t count = m_atomOf.size();
    m_signature.resize(m_neighbors.size());
    while (true) {
        for (std::size_t a = 0; a < count; ++a) {
            const int begin = m_offsets[a];
            const int end = m_offsets[a + 1];
            for (int p = begin; p < end; ++p) {
                const Neighbor& n = m_neighbors[static_cast<std::size_t>(p)];
                m_signature[static_cast<std::size_t>(p)] = {
                    m_rank[static_cast<std::size_t>(n.atom)],
                    static_cast<int>(m_edges[static_cast<std::size_t>(n.edge)].kind)};
            }
            std::sort(m_signature.begin() + begin, m_signature.begin() + end);
        }
        m_previousRank = m_rank;
        const std::vector<int>& previous = m_previousRank;
        auto less = [this, &previous](int a, int b) {
            const int ra = previous[static_cast<std::size_t>(a)];
            const int rb = previous[static_cast<std::size_t>(b)];
            if (ra != rb) {
                return ra < rb;
            }
            const auto sa = m_signature.begin() + m_offsets[static_cast<std::size_t>(a)];
            const auto ea = m_signature.begin() + m_offsets[static_cast<std::size_t>(a) + 1];
            const auto sb = m_signature.begin() + m_offsets[static_cast<std::size_t>(b)];
            const auto eb = m_signature.begin() + m_offsets[static_cast<std::size_t>(b) + 1];
            return std::lexicographical_compare(sa, ea, sb, eb);
        };
        const int refined = SortAndRank(m_order, m_rank, less);
        if (refined == classes) {
            return refined;
        }
        classes = refined;
    }
}

void GroupTypeWriter::sortNeighborsByRank() {
    for (std::size_t a = 0; a + 1 < m_offsets.size(); ++a) {
        std::sort(m_neighbors.begin() + m_offsets[a], m_neighbors.begin() + m_offsets[a + 1],
                  [this](const Neighbor& x, const Neighbor& y) {
                      const int rx = m_rank[static_cast<std::size_t>(x.atom)];
                      const int ry = m_rank[static_cast<std::size_t>(y.atom)];
                      return rx != ry ? rx < ry : x.edge < y.edge;
                  });
    }
}

// Depth first from the start, neighbours in rank order: sets the tree's parent edges and marks
// every other edge met as a ring closure.
void GroupTypeWriter::searchTree(int start) {
    m_parentEdge[static_cast<std::size_t>(start)] = -1;
    m_stack.clear();
    m_stack.push_back({start, m_offsets[static_cast<std::size_t>(start)], false});
    while (!m_stack.empty()) {
        const int atom = m_stack.back().atom;
        const int position = m_stack.back().position;
        if (position == m_offsets[static_cast<std::size_t>(atom) + 1]) {
            m_stack.pop_back();
            continue;
        }
        ++m_stack.back().position;
        const Neighbor& n = m_neighbors[static_cast<std::size_t>(position)];
        const std::size_t edge = static_cast<std::size_t>(n.edge);
        if (m_edgeSeen[edge]) {
            continue;
        }
        m_edgeSeen[edge] = true;
        if (m_parentEdge[static_cast<std::size_t>(n.atom)] == kUnvisited) {
            m_parentEdge[static_cast<std::size_t>(n.atom)] = n.edge;
            m_stack.push_back({n.atom, m_offsets[static_cast<std::size_t>(n.atom)], false});
        } else {
            m_isClosure[edge] = true;
        }
    }
}

// The position of the atom's next tree child at or after the position, or the end of its list.
int GroupTypeWriter::nextChild(int atom, int position) const {
    const int end = m_offsets[static_cast<std::size_t>(atom) + 1];
    while (position < end) {
        const Neighbor& n = m_neighbors[static_cast<std::size_t>(position)];
        if (m_parentEdge[static_cast<std::size_t>(n.atom)] == n.edge) {
            return position;
        }
        ++position;
    }
    return end;
}

void GroupTypeWriter::writeTree(int start, std::wstring& text) {
    auto enter = [this, &text](int atom, bool closeBranch) {
        text += m_labels[static_cast<std::size_t>(atom)].View();
        writeClosures(atom, text);
        m_stack.push_back(
            {atom, nextChild(atom, m_offsets[static_cast<std::size_t>(atom)]), closeBranch});
    };
    m_stack.clear();
    enter(start, false);
    while (!m_stack.empty()) {
        const Frame frame = m_stack.back();
        if (frame.position == m_offsets[static_cast<std::size_t>(frame.atom) + 1]) {
            if (frame.closeBranch) {
                text += L')';
            }
            m_stack.pop_back();
            continue;
        }
        const Neighbor& n = m_neighbors[static_cast<std::size_t>(frame.position)];
        const int following = nextChild(frame.atom, frame.position + 1);
        m_stack.back().position = following;
        const bool branch = following != m_offsets[static_cast<std::size_t>(frame.atom) + 1];
        if (branch) {
            text += L'(';
        }
        writeBond(frame.atom, n.atom, m_edges[static_cast<std::size_t>(n.edge)].kind, text);
        enter(n.atom, branch);
    }
}

void GroupTypeWriter::writeClosures(int atom, std::wstring& text) {
    const int end = m_offsets[static_cast<std::size_t>(atom) + 1];
    for (int p = m_offsets[static_cast<std::size_t>(atom)]; p < end; ++p) {
        const Neighbor& n = m_neighbors[static_cast<std::size_t>(p)];
        const std::size_t edge = static_cast<std::size_t>(n.edge);
        if (!m_isClosure[edge]) {
            continue;
        }
        int& digit = m_edgeDigit[edge];
        if (digit >= 0) {
            m_digitInUse[static_cast<std::size_t>(digit)] = false;
            AppendDigit(digit, text);
            continue;
        }
        digit = 1;
        while (static_cast<std::size_t>(digit) < m_digitInUse.size() &&
               m_digitInUse[static_cast<std::size_t>(digit)]) {
            ++digit;
        }
        if (static_cast<std::size_t>(digit) >= m_digitInUse.size()) {
            m_digitInUse.resize(static_cast<std::size_t>(digit) + 1, false);
        }
        m_digitInUse[static_cast<std::size_t>(digit)] = true;
        writeBond(atom, n.atom, m_edges[edge].kind, text);
        AppendDigit(digit, text);
    }
}

void GroupTypeWriter::writeBond(int a, int b, BondKind kind, std::wstring& text) const {
    const bool bothAromatic =
        m_aromatic[static_cast<std::size_t>(a)] && m_aromatic[static_cast<std::size_t>(b)];
    switch (kind) {
        case BondKind::kDouble:
            text += L'=';
            break;
        case BondKind::kTriple:
            text += L'#';
            break;
        case BondKind::kSingle:
            if (bothAromatic) {
                text += L'-';
            }
            break;
        case BondKind::kAromatic:
            if (!bothAromatic) {
                text += L':';
            }
            break;
    }
}

}  // namespace molstruct

#pragma once
// A parsed SMARTS pattern: atoms and bonds, each with a tree of logical expressions over
// primitives, and the patterns of the recursive atoms ($(...)) it refers to.
#include <vector>

#include "molstruct/platform/export.h"

namespace molstruct {

// What one atom primitive tests. kValue < 0 on the counted kinds means "at least one".
enum class AtomTest {
    kTrue,               // *, and the ignored stereo marks
    kAromatic,           // a
    kAliphatic,          // A
    kAtomicNumber,       // #n
    kAromaticElement,    // c, n, [se]: the element, aromatic
    kAliphaticElement,   // C, N, [Se]: the element, not aromatic
    kIsotope,            // mass number prefix
    kCharge,             // + - +2 --
    kTotalHydrogens,     // H<n>: implicit and bonded hydrogen atoms
    kImplicitHydrogens,  // h<n>
    kDegree,             // D<n>: bonded atoms
    kConnections,        // X<n>: bonded atoms and implicit hydrogens
    kValence,            // v<n>: bond orders and implicit hydrogens
    kRingCount,          // R<n>: rings of the symmetrized smallest set the atom is in
    kSmallestRing,       // r<n>: size of the smallest such ring
    kRingBonds,          // x<n>: ring bonds of the atom
    kRecursive,          // $(...): value is the index in SmartsPattern::recursive
};

enum class BondTest {
    kDefault,   // no bond written: single or aromatic
    kSingle,    // -  (not aromatic)
    kDouble,    // =  (not aromatic)
    kTriple,    // #
    kAromatic,  // :
    kAny,       // ~
    kRing,      // @
};

enum class ExpressionOp { kLeaf, kNot, kAnd, kOr };

// A logical expression as a tree in one vector; the last node is the root. And and Or nodes hold
// any number of children, so chains of one operator stay one level deep.
template <class Test>
struct Expression {
    struct Node {
        ExpressionOp op = ExpressionOp::kLeaf;
        Test test{};
        int value = 0;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
};

using AtomExpression = Expression<AtomTest>;
using BondExpression = Expression<BondTest>;

struct PatternAtom {
    AtomExpression expression;
    int map = 0;  // atom map number, 0 for none
};

struct PatternBond {
    int atom1 = 0;  // 0-based pattern atoms
    int atom2 = 0;
    BondExpression expression;
};

struct MOLSTRUCT_API SmartsPattern {
    std::vector<PatternAtom> atoms;
    std::vector<PatternBond> bonds;
    // Patterns of the recursive atoms; each matches with its first atom on the atom tested.
    std::vector<SmartsPattern> recursive;
};

}  // namespace molstruct

#pragma once

// A small expression language over a record's values, for keeping records:
//   weight < 250 and atoms >= 10
//   field("ACTIVITY") > 5 or not (name ~ "acid")
// It is parsed into a tree and evaluated; nothing in it is ever run as code.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/platform/export.h"

namespace molstruct {

// An expression that cannot be read: what() is "position P: reason", P the 1-based character.
class MOLSTRUCT_API WhereSyntaxError : public std::invalid_argument {
  public:
    WhereSyntaxError(int position, const std::string& reason);
    int Position() const { return m_position; }

  private:
    int m_position;
};

inline constexpr std::size_t kMaxWhereLength = 4096;
inline constexpr int kMaxWhereNesting = 64;  // parentheses and "not" within each other

// The record values an expression names.
enum class WhereKey {
    kAtoms,
    kBonds,
    kWeight,
    kFormula,
    kName,
    kRecord,
    kValid,
    kRings,
    kHydrogens
};

// A value: a number, a text, or missing (a data item the record does not have).
struct WhereValue {
    enum class Kind { kMissing, kNumber, kText };
    Kind kind = Kind::kMissing;
    double number = 0.0;
    std::string text;  // UTF-8

    static WhereValue Number(double value) { return {Kind::kNumber, value, {}}; }
    static WhereValue Text(std::string value) { return {Kind::kText, 0.0, std::move(value)}; }
};

// Where an expression takes the values of one record from.
class MOLSTRUCT_API WhereValues {
  public:
    virtual ~WhereValues() = default;
    virtual WhereValue Key(WhereKey key) const = 0;
    // The first data item of that name, missing when there is none.
    virtual WhereValue Field(std::string_view name) const = 0;
};

class MOLSTRUCT_API WhereExpression {
  public:
    // Throws WhereSyntaxError.
    static WhereExpression Parse(std::string_view text);

    bool Evaluate(const WhereValues& values) const;
    bool Uses(WhereKey key) const;
    bool UsesFields() const;

    // One node of the tree; children are indices into the node list.
    struct Node {
        enum class Type { kOr, kAnd, kNot, kCompare, kTruth, kNumber, kText, kKey, kField };
        enum class Compare {
            kLess,
            kLessEqual,
            kGreater,
            kGreaterEqual,
            kEqual,
            kNotEqual,
            kContains,
            kNotContains
        };
        Type type = Type::kTruth;
        Compare compare = Compare::kEqual;
        double number = 0.0;
        std::string text;  // a text constant, or a field's name
        WhereKey key = WhereKey::kAtoms;
        std::vector<int> children;
    };

  private:
    bool Test(int node, const WhereValues& values) const;
    WhereValue ValueOf(int node, const WhereValues& values) const;

    std::vector<Node> m_nodes;
    int m_root = 0;

    friend class WhereParser;
};

}  // namespace molstruct

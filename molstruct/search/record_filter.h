#pragma once

// Which records of an SD file to keep: by record number, name, SMARTS patterns and an
// expression over the record's values (where_expression.h); every condition given must hold.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/io/info_run.h"
#include "molstruct/io/record_info.h"
#include "molstruct/platform/export.h"
#include "molstruct/search/substructure_matcher.h"
#include "molstruct/search/where_expression.h"

namespace molstruct {

// Record numbers such as "1-10,15": single numbers and closed ranges, 1-based.
class MOLSTRUCT_API RecordNumbers {
  public:
    // Throws std::invalid_argument naming the 1-based position of what is wrong.
    static RecordNumbers Parse(std::string_view text);
    bool Contains(int number) const;

  private:
    std::vector<std::pair<int, int>> m_ranges;
};

// A pattern that must match, or must not when negated.
struct PatternCondition {
    std::string smarts;
    bool negated = false;
};

struct RecordFilterOptions {
    std::optional<RecordNumbers> records;
    std::vector<std::string> names;  // the record's name is one of them
    std::vector<PatternCondition> patterns;
    std::optional<WhereExpression> where;
};

// The values of an inspected record for an expression. The chemistry of a record that is not
// a sound molfile (weight, formula, rings, hydrogens) is missing, so no comparison keeps it.
class MOLSTRUCT_API RecordInfoValues : public WhereValues {
  public:
    explicit RecordInfoValues(const io::RecordInfo& info) : m_info(info) {}
    WhereValue Key(WhereKey key) const override;
    WhereValue Field(std::string_view name) const override;

  private:
    const io::RecordInfo& m_info;
};

class MOLSTRUCT_API RecordFilter {
  public:
    // Throws SmartsSyntaxError for a pattern that cannot be read.
    explicit RecordFilter(RecordFilterOptions options);

    // Whether the record is kept; scratch belongs to the calling thread.
    class Scratch;
    bool Keep(const io::SdRecordView& record, const std::string& fileName, Scratch& scratch) const;
    // A selector for io::InspectFiles: a scratch of its own on each worker.
    std::unique_ptr<io::RecordSelector> MakeSelector() const;
    // The record's data items are read (an expression names a field).
    bool NeedsData() const;

  private:
    bool KeepsNumberAndName(const io::SdRecordView& record) const;
    bool MatchesPatterns(const io::SdRecordView& record, Scratch& scratch) const;
    bool MatchesWhere(const io::SdRecordView& record, const std::string& fileName,
                      Scratch& scratch) const;

    RecordFilterOptions m_options;
    std::vector<std::pair<SubstructureMatcher, bool>> m_matchers;  // and whether negated
    io::InspectOptions m_inspect;
};

// What one thread reuses from record to record.
class MOLSTRUCT_API RecordFilter::Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

  private:
    friend class RecordFilter;
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace molstruct

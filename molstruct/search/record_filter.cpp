/*
 * Decides record by record what to keep from an SD file, testing number and name first, then the
 * SMARTS patterns, then the where expression, and stopping at the first condition that fails. The
 * constructor builds the matchers once and works out what the inspector has to collect. Keep
 * changes only the Scratch passed to it, never the filter, and MakeSelector pairs the filter with
 * a scratch for the code that walks the files. RecordNumbers parses and tests number ranges, and
 * RecordInfoValues hands a record's values to the expression.
 */
#include "molstruct/search/record_filter.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_validation.h"
#include "molstruct/search/molecule_view.h"

namespace molstruct {
namespace {

[[noreturn]] void FailAt(std::size_t index, const std::string& reason) {
    throw std::invalid_argument("position " + std::to_string(index + 1) + ": " + reason);
}

// The record number at text[pos...], moving pos past it.
int TakeRecordNumber(std::string_view text, std::size_t& pos) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    // from_chars skips no blanks and takes no plus sign, so " 3" and "+3" fail, as does a number
    // too large for int. It does accept a minus sign, which is why the value is tested as well.
    if (error != std::errc() || value < 1) {
        FailAt(pos, "a record number (1 or more) was expected");
    }
    pos = static_cast<std::size_t>(end - text.data());
    return value;
}

// Only problems of severity kError reject the text; a molfile with lesser findings still counts as
// sound.
bool SoundMolfile(const CString& text) {
    const std::vector<MolfileProblem> problems = ValidateMolfile(text.View());
    return std::none_of(problems.begin(), problems.end(), [](const MolfileProblem& problem) {
        return problem.severity == MolfileProblem::Severity::kError;
    });
}

}  // namespace

RecordNumbers RecordNumbers::Parse(std::string_view text) {
    RecordNumbers numbers;
    std::size_t pos = 0;
    // "1-10,15" becomes the ranges 1 to 10 and 15 to 15. The body runs at least once, so an empty
    // text fails at position 1, and after a trailing comma the next round fails for want of a
    // number.
    do {
        if (pos > 0) {
            ++pos;  // the comma
        }
        const int first = TakeRecordNumber(text, pos);
        int last = first;
        if (pos < text.size() && text[pos] == '-') {
            const std::size_t dash = pos++;
            last = TakeRecordNumber(text, pos);
            if (last < first) {
                FailAt(dash, "the range ends before it starts");
            }
        }
        numbers.m_ranges.emplace_back(first, last);
        if (pos < text.size() && text[pos] != ',') {
            FailAt(pos, "',' or '-' was expected");
        }
    } while (pos < text.size());
    return numbers;
}

bool RecordNumbers::Contains(int number) const {
    return std::any_of(m_ranges.begin(), m_ranges.end(), [number](const auto& range) {
        return number >= range.first && number <= range.second;
    });
}

WhereValue RecordInfoValues::Key(WhereKey key) const {
    const auto count = [](std::size_t n) { return WhereValue::Number(static_cast<double>(n)); };
    switch (key) {
        case WhereKey::kAtoms:
            return WhereValue::Number(m_info.atoms);
        case WhereKey::kBonds:
            return WhereValue::Number(m_info.bonds);
        case WhereKey::kName:
            return WhereValue::Text(io::ToUtf8(m_info.name.View()));
        case WhereKey::kRecord:
            return WhereValue::Number(m_info.number);
        case WhereKey::kValid:
            return WhereValue::Number(m_info.valid ? 1 : 0);
        default:
            break;
    }
    // The keys above are answered for every record; those below need a sound molfile and otherwise
    // yield an empty value.
    if (!m_info.valid) {
        return {};
    }
    switch (key) {
        case WhereKey::kWeight:
            return WhereValue::Number(m_info.weight);
        case WhereKey::kFormula:
            return WhereValue::Text(io::ToUtf8(m_info.formula.View()));
        case WhereKey::kRings:
            return count(m_info.rings.size());
        // Any key not named in either switch ends here as the sum of the hydrogens, so a new
        // WhereKey needs a case of its own.
        default:
            return WhereValue::Number(
                std::accumulate(m_info.hydrogens.begin(), m_info.hydrogens.end(), 0));
    }
}

WhereValue RecordInfoValues::Field(std::string_view name) const {
    // The wanted name is decoded to a CString to be compared with the data items. A field the
    // record lacks gives a default WhereValue.
    const CString wanted = io::DecodeInputText(name);
    const CString* value = io::FindDataItem(m_info.data, wanted);
    return value == nullptr ? WhereValue() : WhereValue::Text(io::ToUtf8(value->View()));
}

struct RecordFilter::Scratch::State {
    explicit State() = default;
    CMolecule molecule;
    AromaticityPerceiver perceiver;
    io::RecordInspector inspector;
};

RecordFilter::Scratch::Scratch() : m_state(std::make_unique<State>()) {}
// Defined here because deleting State needs its complete type, which the header only declares.
RecordFilter::Scratch::~Scratch() = default;

RecordFilter::RecordFilter(RecordFilterOptions options) : m_options(std::move(options)) {
    for (const PatternCondition& condition : m_options.patterns) {
        m_matchers.emplace_back(SubstructureMatcher(condition.smarts), condition.negated);
    }
    // Without an expression m_inspect keeps its defaults, since MatchesWhere then returns before
    // inspecting anything.
    if (m_options.where) {
        m_inspect.rings = m_options.where->Uses(WhereKey::kRings);
        m_inspect.symbols = false;
        m_inspect.data = m_options.where->UsesFields();
    }
}

bool RecordFilter::NeedsData() const {
    return m_inspect.data;
}

bool RecordFilter::Keep(const io::SdRecordView& record, const std::string& fileName,
                        Scratch& scratch) const {
    if (!KeepsNumberAndName(record)) {
        return false;
    }
    const io::ReadingContext context(fileName, record.number);
    return MatchesPatterns(record, scratch) && MatchesWhere(record, fileName, scratch);
}

bool RecordFilter::KeepsNumberAndName(const io::SdRecordView& record) const {
    if (m_options.records && !m_options.records->Contains(record.number)) {
        return false;
    }
    if (m_options.names.empty()) {
        return true;
    }
    // The name may still carry its line end, which would defeat the exact, case-sensitive
    // comparison.
    const std::string_view name = io::StripLineEnd(record.name);
    return std::find(m_options.names.begin(), m_options.names.end(), name) != m_options.names.end();
}

// A record that is not a sound molfile matches no pattern, and so is kept by none.
bool RecordFilter::MatchesPatterns(const io::SdRecordView& record, Scratch& scratch) const {
    if (m_matchers.empty()) {
        return true;
    }
    Scratch::State& state = *scratch.m_state;
    const CString text = record.oversized ? CString() : io::DecodeInputText(record.molfile);
    // The molecule is reused between records, so it is parsed even from the empty text of an
    // oversized record; skipping the call would leave the previous record's atoms to be matched.
    state.molecule.ParseLines(text);
    if (state.molecule.GetNumAtoms() == 0 || !SoundMolfile(text)) {
        return false;
    }
    const MoleculeView view(state.molecule, state.perceiver);
    return std::all_of(m_matchers.begin(), m_matchers.end(), [&view](const auto& matcher) {
        // The inequality works as an exclusive or with the negated flag: a match on a negated
        // pattern is true != true, so the record is dropped.
        return matcher.first.HasMatch(view) != matcher.second;
    });
}

bool RecordFilter::MatchesWhere(const io::SdRecordView& record, const std::string& fileName,
                                Scratch& scratch) const {
    if (!m_options.where) {
        return true;
    }
    const io::RecordInfo& info = scratch.m_state->inspector.Inspect(record, fileName, m_inspect);
    return m_options.where->Evaluate(RecordInfoValues(info));
}

namespace {

class FilterSelector : public io::RecordSelector {
  public:
    explicit FilterSelector(const RecordFilter& filter) : m_filter(filter) {}
    bool Keep(const io::SdRecordView& record, const std::string& fileName) override {
        return m_filter.Keep(record, fileName, m_scratch);
    }

  private:
    const RecordFilter& m_filter;
    RecordFilter::Scratch m_scratch;
};

}  // namespace

// The selector refers to this filter without owning it, so the filter must outlive it.
std::unique_ptr<io::RecordSelector> RecordFilter::MakeSelector() const {
    return std::make_unique<FilterSelector>(*this);
}

}  // namespace molstruct

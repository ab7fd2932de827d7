// Reads arbitrary bytes as a record expression; one that parses is evaluated against fixed
// values, with data items named by the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "molstruct/search/where_expression.h"

namespace {

class FuzzValues : public molstruct::WhereValues {
  public:
    explicit FuzzValues(std::string_view text) : m_text(text) {}
    molstruct::WhereValue Key(molstruct::WhereKey key) const override {
        if (key == molstruct::WhereKey::kName) {
            return molstruct::WhereValue::Text(std::string(m_text.substr(0, 8)));
        }
        return molstruct::WhereValue::Number(static_cast<double>(key) * 1.5);
    }
    molstruct::WhereValue Field(std::string_view name) const override {
        if (name.empty()) {
            return {};
        }
        return molstruct::WhereValue::Text(std::string(name));
    }

  private:
    std::string_view m_text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const molstruct::WhereExpression expression = molstruct::WhereExpression::Parse(text);
        const FuzzValues values(text);
        const bool kept = expression.Evaluate(values);
        // The same expression under "not" keeps exactly the other records.
        if (text.size() < molstruct::kMaxWhereLength - 8 &&
            molstruct::WhereExpression::Parse("not (" + std::string(text) + ")").Evaluate(values) ==
                kept) {
            __builtin_trap();
        }
    } catch (const molstruct::WhereSyntaxError&) {
    }
    return 0;
}

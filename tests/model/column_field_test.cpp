#include "molstruct/model/column_field.h"

#include <gtest/gtest.h>

#include <string>

#include "molstruct/platform/field_reader.h"

namespace molstruct {
namespace {

// Every field of one to four characters over the characters that matter to the reader
// (blanks, white space, signs, digits, a 0 character, a letter) reads as ReadInt reads it.
TEST(ReadFieldInt, ReadsShortFieldsAsReadInt) {
    const std::wstring alphabet(L" \t+-0159x\0", 10);
    int checked = 0;
    for (std::size_t length = 1; length <= 4; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) {
            combinations *= alphabet.size();
        }
        for (std::size_t n = 0; n < combinations; ++n) {
            std::wstring field;
            for (std::size_t rest = n, i = 0; i < length; ++i, rest /= alphabet.size()) {
                field.push_back(alphabet[rest % alphabet.size()]);
            }
            ASSERT_EQ(ReadFieldInt(field), ReadInt(field))
                << std::string(field.begin(), field.end());
            ++checked;
        }
    }
    EXPECT_EQ(checked, 10 + 100 + 1000 + 10000);
    // Long fields saturate like ReadInt.
    EXPECT_EQ(ReadFieldInt(L"  99999999999"), ReadInt(L"  99999999999"));
    EXPECT_EQ(ReadFieldInt(L"-123456789"), -123456789);
}

}  // namespace
}  // namespace molstruct

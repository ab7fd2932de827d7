/*
 * Checks that ElementSymbol and AtomicNumber undo each other for numbers 1 to 118, and what each
 * gives when no element matches.
 */
#include "molstruct/model/element_symbols.h"

#include <gtest/gtest.h>

#include <string>

namespace molstruct {
namespace {

TEST(ElementSymbols, EverySymbolNamesItsOwnNumber) {
    for (int number = 1; number <= 118; ++number) {
        const std::string_view symbol = ElementSymbol(number);
        EXPECT_EQ(AtomicNumber(symbol), number) << symbol;
    }
    EXPECT_EQ(ElementSymbol(6), "C");
    EXPECT_EQ(ElementSymbol(17), "Cl");
    EXPECT_EQ(ElementSymbol(118), "Og");
}

TEST(ElementSymbols, AnythingElseNamesNoElement) {
    // The star has number 0 while unknown text gives -1, so the two stay distinguishable; matching
    // is case-sensitive.
    EXPECT_EQ(AtomicNumber("*"), 0);
    for (const char* text : {"", "c", "cl", "CL", "Xx", "Q", "Cx", "Ogg", "R#", "C1", "@"}) {
        EXPECT_EQ(AtomicNumber(text), -1) << text;
    }
    EXPECT_EQ(ElementSymbol(0), "*");
    EXPECT_EQ(ElementSymbol(119), "*");
    EXPECT_EQ(ElementSymbol(-1), "*");
}

}  // namespace
}  // namespace molstruct

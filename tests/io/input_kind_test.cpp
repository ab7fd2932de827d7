/*
 * Checks how input that is not a molfile is sorted into kinds by its content, and how the kind is
 * worded in a message. RecognizeInput gives the kind, NotMolfileText turns it into text, and
 * IsBinaryKind tells binary kinds from the others.
 */
#include "molstruct/io/input_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace molstruct::io {
namespace {

TEST(InputKind, RecognizesWhatIsNoMolfile) {
    // The gzip and ELF cases pass their lengths, 8 and 10, because a string built from a bare
    // literal ends at its first zero byte. The two cases with the same XML declaration differ in
    // the root element: cml gives kCml, html gives kXml.
    const struct {
        std::string text;
        InputKind kind;
    } cases[] = {
        {"CCO ethanol\nc1ccccc1 benzene\n", InputKind::kSmiles},
        {"C[C@H](N)C(=O)O\n", InputKind::kSmiles},
        {"[Na+].[Cl-]\n", InputKind::kSmiles},
        {"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3\n", InputKind::kInchi},
        {"<?xml version=\"1.0\"?>\n<cml><molecule id=\"m1\"/></cml>\n", InputKind::kCml},
        {"<molecule xmlns=\"http://www.xml-cml.org/schema\">\n", InputKind::kCml},
        {"<?xml version=\"1.0\"?>\n<html></html>\n", InputKind::kXml},
        {std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8), InputKind::kGzip},
        {std::string("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10),
         InputKind::kBinary},
        {"PK\x03\x04\x14\x00\x06\x00\x08\x00\x01\x02", InputKind::kBinary},
        // Text that is neither, and broken molfiles, say no more than "not a molfile".
        {"just some words\n", InputKind::kUnknown},
        {"ethanol\n", InputKind::kUnknown},
        {"CCO\n  prog\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n", InputKind::kUnknown},
        {"", InputKind::kUnknown},
        {"name with \x1b]0;title\x07 in it\n  more text of the record\n", InputKind::kUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecognizeInput(c.text), c.kind) << c.text;
    }
}

TEST(InputKind, SaysWhatTheTextLooksLike) {
    EXPECT_EQ(NotMolfileText(InputKind::kUnknown), "not a molfile");
    EXPECT_EQ(NotMolfileText(InputKind::kSmiles), "not a molfile (looks like SMILES)");
    // The second argument replaces the opening words, while the hint in brackets stays.
    EXPECT_EQ(NotMolfileText(InputKind::kInchi, "holds no molfile"),
              "holds no molfile (looks like InChI)");
    EXPECT_TRUE(IsBinaryKind(InputKind::kGzip));
    EXPECT_FALSE(IsBinaryKind(InputKind::kXml));
}

}  // namespace
}  // namespace molstruct::io

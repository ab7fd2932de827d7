// Runs with MOLSTRUCT_BZ2_LIBRARY naming a file that does not exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "molstruct/model/compressed_string.h"
#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

using testing::RecordingSink;

const std::wstring kLoadFailure = L"Can't load libbz2.dll";

std::wstring TextOf(CompressedString& s) {
    CString out;
    s.CopyFragment(out, 0, 0x7FFFFFFF);
    return std::wstring(out.View());
}

class Bz2MissingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* chosen = std::getenv("MOLSTRUCT_BZ2_LIBRARY");
        ASSERT_NE(chosen, nullptr) << "run through ctest, which sets MOLSTRUCT_BZ2_LIBRARY";
    }
};

TEST_F(Bz2MissingTest, EveryAttemptFailsAndSaysSo) {
    RecordingSink sink;
    EXPECT_EQ(CompressedString::LoadBz2Library(), -1);
    EXPECT_EQ(CompressedString::LoadBz2Library(), -1);
    EXPECT_EQ(CompressedString::UnloadBz2Library(), 0);
    CompressedString constructed;
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>(3, kLoadFailure));
}

TEST_F(Bz2MissingTest, CompressKeepsThePlainText) {
    RecordingSink sink;
    CompressedString s{CString(L"plain molfile text")};
    EXPECT_FALSE(s.Compress());
    EXPECT_EQ(TextOf(s), L"plain molfile text");
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{kLoadFailure});
}

TEST_F(Bz2MissingTest, DecompressKeepsTheCompressedText) {
    RecordingSink sink;
    const std::wstring compressed = L"@UYX<C51FBICFAVCVf\\000010200800Q64J2kTRW2Q83<W=]H000";
    CompressedString s{CString(compressed)};
    EXPECT_FALSE(s.Decompress());
    EXPECT_EQ(TextOf(s), compressed);
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{kLoadFailure});
}

TEST_F(Bz2MissingTest, MoleculeFallsBackToPlainText) {
    RecordingSink sink;
    CMolecule m;
    const CString text(testing::Molfile({{0, 0, L"C"}}, {}));
    m.ParseLines(text);
    EXPECT_EQ(m.GetCompressedMolfileString(), text);
    m.ParseCompressedString(CString(L"@UYX<C51FBICF0000"));
    EXPECT_EQ(m.GetNumAtoms(), 0);
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>(2, kLoadFailure));
}

}  // namespace
}  // namespace molstruct

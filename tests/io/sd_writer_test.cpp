/*
 * Checks that records written by AppendSdRecord read back the same through SdFile. The round trip
 * reads a shipped file, writes its valid records into one string, puts that in a TempFile, reads
 * it again and compares the records in order. Further tests pin down the exact text of data items,
 * the items the writer must refuse, and what an SdFileRecord may carry over when it is passed to
 * Next again.
 */
#include "molstruct/io/sd_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/molfile_writer.h"
#include "molstruct/io/sd_file.h"
#include "molstruct/io/text_encoding.h"
#include "table_compare.h"

namespace molstruct::io {
namespace {

// A file in the temporary folder, removed with the object.
class TempFile {
  public:
    // mkstemp fills in the X characters in place, so name must be a writable array, and m_path is
    // taken from it only afterwards. A write of fewer bytes than asked counts as a failure too.
    explicit TempFile(const std::string& bytes) {
        char name[] = "/tmp/molstruct_sd_writer_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("cannot write a temporary file");
        }
        ::close(fd);
        m_path = name;
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

// A copy of what the tests compare, independent of the SdFileRecord that is reused while reading.
// Data items are held as pairs of wide strings, so whole lists compare with ==, order and repeats
// included.
struct ReadRecord {
    std::string name;
    bool valid = false;
    MoleculeTable table;
    std::vector<std::pair<std::wstring, std::wstring>> data;
};

// Reads the whole file, invalid records included, so callers must check valid. The molfile texts
// are added to the end of molfiles, which is not cleared; they match the returned records by index
// only if it was empty before.
std::vector<ReadRecord> ReadAll(const std::string& path, std::vector<std::string>& molfiles) {
    SdFile file(path);
    SdFileRecord record;
    std::vector<ReadRecord> records;
    while (file.Next(record)) {
        ReadRecord r;
        r.name = record.name;
        r.valid = record.valid;
        r.table = MoleculeTableOf(record.molecule);
        for (const DataItem& item : record.data) {
            r.data.emplace_back(item.name.View(), item.value.View());
        }
        molfiles.push_back(ToUtf8(record.molfile.View()));
        records.push_back(std::move(r));
        // The record is reused: nothing of the last one may stay.
        record.data.emplace_back(DataItem{CString(L"stale"), CString(L"stale")});
    }
    // Next returns false at the end and after a failure alike, so an empty failure text is what
    // shows that the file was read to its end.
    EXPECT_EQ(file.Failure(), "");
    return records;
}

// Every valid record of the shipped SD files and molfiles, written as an SD record with its data
// items and read back by our reader: the same name, atoms, bonds, charges, isotopes, radicals,
// written valences, stereo marks and data items.
class SdWriterRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(SdWriterRoundTrip, GivesTheSameRecords) {
    const std::string path = std::string(MOLSTRUCT_TEST_DATA_DIR) + "/" + GetParam();
    std::vector<std::string> unused;
    const std::vector<ReadRecord> original = ReadAll(path, unused);
    std::string written;
    std::size_t validCount = 0;
    for (const ReadRecord& record : original) {
        if (!record.valid) {
            continue;
        }
        ++validCount;
        std::vector<DataItem> items;
        for (const auto& [name, value] : record.data) {
            items.push_back({CString(name.c_str()), CString(value.c_str())});
        }
        AppendSdRecord(record.table, items, written);
    }
    // Without this a file with no valid record would pass, as the comparison below would have
    // nothing to compare.
    ASSERT_GT(validCount, 0u);
    const TempFile copy(written);
    std::vector<std::string> molfiles;
    const std::vector<ReadRecord> again = ReadAll(copy.Path(), molfiles);
    ASSERT_EQ(again.size(), validCount);
    // Counts valid records only, because the copy has no others. If the second of three records is
    // invalid, the third is compared with again[1]. The check of the size above keeps this index
    // in range.
    std::size_t k = 0;
    for (const ReadRecord& record : original) {
        if (!record.valid) {
            continue;
        }
        SCOPED_TRACE("record " + std::to_string(k + 1) + " of the copy:\n" + molfiles[k]);
        const ReadRecord& copied = again[k++];
        EXPECT_TRUE(copied.valid);
        EXPECT_EQ(copied.name, record.name);
        EXPECT_EQ(copied.data, record.data);
        ExpectSameTable(copied.table, record.table);
    }
}

// Paths are relative to the test data folder, which is why the fixtures of the command line tests
// start with "..".
INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, SdWriterRoundTrip,
    testing::Values("bzr.sdf", "ertl_examples.sdf", "hydrogen_mass_cases.sdf",
                    "malformed_records.sdf", "named_groups.sdf", "pubchem.200.sdf",
                    "pubchem_1352598.mol", "ring_systems.sdf", "v3000_records_v2000.sdf",
                    "v3000_records_v3000.sdf", "../cli/fixtures/amide_chloride.sdf",
                    "../cli/fixtures/several.sdf", "../cli/fixtures/ethanol.mol",
                    "../cli/fixtures/k6.mol", "../cli/fixtures/naphthalene.mol",
                    "../cli/fixtures/phenol.mol", "../cli/fixtures/spiropentane.mol"),
    [](const testing::TestParamInfo<const char*>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique. The folder prefix is 16 characters long, so "../cli/fixtures/k6.mol" becomes
        // "fixture_k6_mol", and "pubchem.200.sdf" becomes "pubchem_200_sdf".
        std::string name = info.param;
        if (name.starts_with("../cli/fixtures/")) {
            name = "fixture_" + name.substr(16);
        }
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A named table with a single carbon atom, the smallest molecule the data item tests need.
MoleculeTable Methane() {
    MoleculeTable table;
    table.name = "methane";
    table.atoms.push_back({});
    table.atoms[0].symbol = "C";
    return table;
}

// Data items in their order, repeated names and values of several lines kept, and UTF-8.
TEST(SdWriter, WritesDataItemsAsTheyAre) {
    const std::vector<DataItem> items = {
        {CString(L"ID"), CString(L"1")},   {CString(L"NOTE"), CString(L"line 1\nline 2")},
        {CString(L"ID"), CString(L"2")},   {CString(L"caf\u00E9"), CString(L"\u00E9t\u00E9")},
        {CString(L"EMPTY"), CString(L"")},
    };
    std::string text;
    AppendSdRecord(Methane(), items, text);
    // A blank line closes an item. The empty value has no line of its own, so its header is
    // followed at once by that blank line.
    const std::string expectedTail =
        "M  END\n> <ID>\n1\n\n> <NOTE>\nline 1\nline 2\n\n> <ID>\n2\n\n"
        "> <caf\xC3\xA9>\n\xC3\xA9t\xC3\xA9\n\n> <EMPTY>\n\n$$$$\n";
    ASSERT_TRUE(text.ends_with(expectedTail)) << text;
    // The text is doubled to read two records into the same object: the second must again have 5
    // items, not 10.
    const TempFile file(text + text);
    SdFile reader(file.Path());
    SdFileRecord record;
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.number, n);
        EXPECT_EQ(record.name, "methane");
        ASSERT_EQ(record.data.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(record.data[i].name, items[i].name);
            EXPECT_EQ(record.data[i].value, items[i].value);
        }
    }
    EXPECT_FALSE(reader.Next(record));
}

TEST(SdWriter, RejectsItemsThatWouldNotReadBack) {
    // Each of these would change meaning when read: a blank line ends a value early, "$$$$" ends
    // the record, and a line like "> <B>" starts another item.
    const struct {
        const char* label;
        DataItem item;
    } cases[] = {
        {"empty name", {CString(L""), CString(L"x")}},
        {"name with >", {CString(L"A>B"), CString(L"x")}},
        {"name with a line break", {CString(L"A\nB"), CString(L"x")}},
        {"blank value line", {CString(L"A"), CString(L"x\n\ny")}},
        {"value line of blanks", {CString(L"A"), CString(L"x\n  ")}},
        {"value line $$$$", {CString(L"A"), CString(L"x\n$$$$")}},
        {"value line that reads as a header", {CString(L"A"), CString(L"> <B>")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting with some text shows that a refused record leaves the output as it was, with no
        // half-written part added.
        std::string out = "kept";
        EXPECT_THROW(AppendSdRecord(Methane(), {c.item}, out), std::invalid_argument);
        EXPECT_EQ(out, "kept");
    }
    std::string out;
    // This overload takes the molfile as text. Here the text has no "M  END" line, which marks
    // where the molfile stops and data items may start.
    EXPECT_THROW(AppendSdRecord("name\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\n", {}, out),
                 std::invalid_argument);
}

TEST(SdFile, NamesAFileThatCannotBeOpened) {
    try {
        SdFile file("/nonexistent/none.sdf");
        // Reached only if the constructor did not throw; the expected message is the path followed
        // by the system's error text.
        FAIL() << "opened";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "/nonexistent/none.sdf: No such file or directory");
    }
}

// A host that annotates one record and reads on finds the next record without those groups.
TEST(SdFile, AReusedRecordKeepsNoGroupsOfTheLastOne) {
    std::string text;
    // The two chains differ in length, so the atom count at the end proves that the second record
    // was really read.
    AppendSdRecord(Chain(2), {}, text);
    AppendSdRecord(Chain(3), {}, text);
    const TempFile copy(text);
    SdFile file(copy.Path());
    SdFileRecord record;
    ASSERT_TRUE(file.Next(record));
    record.molecule.AddNewMethod(7, CString(L"method"));
    record.molecule.SetAtomsForFuncGroup(7, CString(L"group"), Array<int>());
    // Makes sure the annotation took effect; otherwise the zero after the next read would prove
    // nothing.
    ASSERT_EQ(record.molecule.GetNumMethods(), 1);
    ASSERT_TRUE(file.Next(record));
    EXPECT_EQ(record.molecule.GetNumMethods(), 0);
    EXPECT_EQ(record.molecule.GetNumAtoms(), 3);
}

}  // namespace
}  // namespace molstruct::io

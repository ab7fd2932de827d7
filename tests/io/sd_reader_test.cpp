/*
 * Checks how SdReader splits text into records and how InputFile supplies the bytes. Most tests
 * write a string to a temporary file, read it in chunks of a chosen size through ReadAll, and
 * compare the result with listed values or with ReadText, which reads the same string from memory.
 * SplitCases is the shared table of inputs for the chunk, cut and block tests. The block tests
 * find a record start with RecordBoundaryFrom and read the text on both sides of it apart. The
 * last tests turn to read errors and to InputFile on its own.
 */
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/sd_block.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace molstruct::io {
namespace {

// An input whose bytes come from a temporary file.
class TempInput {
  public:
    // The bytes are written through stdio but read through the bare descriptor, so they must be
    // flushed before InputFile sees them. The rewind then puts the shared file position back to 0;
    // without it the first read would start at the end and find nothing.
    explicit TempInput(const std::string& bytes) : m_file(std::tmpfile(), &std::fclose) {
        std::fwrite(bytes.data(), 1, bytes.size(), m_file.get());
        std::fflush(m_file.get());
        std::rewind(m_file.get());
        m_input = std::make_unique<InputFile>(fileno(m_file.get()), false, "test");
    }
    InputFile& Get() { return *m_input; }

  private:
    // Owns the descriptor that m_input reads from. It is declared first so that it is destroyed
    // last: the input goes before fclose closes the descriptor.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
    // Held by pointer because the input can be made only in the constructor's body, once the file
    // holds its bytes.
    std::unique_ptr<InputFile> m_input;
};

// The records of the bytes; a record that the reader places in the input must be found
// there, byte for byte, as the input reads them. placed counts those records.
std::vector<SdRecord> ReadAll(const std::string& bytes, std::size_t chunk, int* placed = nullptr,
                              bool keepData = false) {
    TempInput input(bytes);
    SdReader reader(input.Get(), chunk);
    reader.KeepData(keepData);
    std::vector<SdRecord> records;
    SdRecordView view;
    SdRecordPlace place;
    // Places are checked against the text as the reader sees it. For carriage-return files the
    // conversion swaps one byte for another and keeps the length, so an offset means the same in
    // the file and in this copy.
    std::string asRead = bytes;
    if (HasCarriageReturnLineEnds(bytes)) {
        CarriageReturnsToLineFeeds(asRead.data(), asRead.size());
    }
    while (reader.Next(view, place)) {
        if (place.inInput) {
            // An empty name, molfile or data still needs a place within the text, as substr throws
            // for a start past the end.
            EXPECT_EQ(asRead.substr(place.name, view.name.size()), view.name);
            EXPECT_EQ(asRead.substr(place.molfile, view.molfile.size()), view.molfile);
            EXPECT_EQ(asRead.substr(place.data, view.data.size()), view.data);
            if (placed != nullptr) {
                ++*placed;
            }
        }
        // The view is filled anew by the next call, so its texts are copied into strings that the
        // returned record owns.
        records.push_back(SdRecord{view.number,
                                   std::string(view.name),
                                   std::string(view.molfile),
                                   view.oversized,
                                   std::string(view.data),
                                   view.dataOversized,
                                   {},
                                   {}});
    }
    // Next returns false both at the end and on an error, so the end is confirmed here. The byte
    // count also covers text that yields no record, such as blank lines after the last separator.
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.BytesRead(), bytes.size());
    return records;
}

// The first line is the record's name. Tests swap it by taking the text from the first line feed
// on, as in "M  END" + kMolA.substr(kMolA.find('\n')).
const std::string kMolA =
    "alpha\n  prog\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";
const std::string kMolB =
    "beta\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";

// The text after the molfile part is kept only when asked, whatever the chunk size.
TEST(SdReader, KeepsTheDataItemsWhenAsked) {
    // One line end inside the value is CRLF and the others are plain line feeds; the kept text
    // must show them unchanged.
    const std::string dataA = "> <ID>\n42\n\n> <NOTE>\nline 1\r\nline 2\n\n";
    // Records with and without data alternate, so data carried over from the record before would
    // show in the second or fourth. The last record also lacks a separator and ends with the
    // input.
    const std::string input =
        kMolA + dataA + "$$$$\n" + kMolB + "$$$$\n" + kMolA + dataA + "$$$$\n" + kMolB;
    for (const std::size_t chunk : {std::size_t{16}, std::size_t{40}, std::size_t{1} << 20}) {
        const std::vector<SdRecord> kept = ReadAll(input, chunk, nullptr, true);
        ASSERT_EQ(kept.size(), 4u) << chunk;
        EXPECT_EQ(kept[0].data, dataA) << chunk;
        EXPECT_EQ(kept[1].data, "") << chunk;
        EXPECT_EQ(kept[2].data, dataA) << chunk;
        EXPECT_EQ(kept[2].molfile, kMolA) << chunk;
        EXPECT_EQ(kept[3].data, "") << chunk;
        for (const SdRecord& record : ReadAll(input, chunk)) {
            EXPECT_EQ(record.data, "") << chunk;
        }
    }
}

TEST(SdReader, DataItemsPastTheLimitAreDroppedAndMarked) {
    // With its 8-byte header line and two final line feeds, this data text is kMaxDataBytes + 10
    // bytes long, so it passes the limit by a little.
    const std::string big = "> <BIG>\n" + std::string(SdReader::kMaxDataBytes, 'x') + "\n\n";
    const std::string input = kMolA + big + "$$$$\n" + kMolB + "> <S>\n1\n\n$$$$\n";
    for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{32} << 20}) {
        const std::vector<SdRecord> records = ReadAll(input, chunk, nullptr, true);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_TRUE(records[0].dataOversized);
        // Data past the limit is dropped whole, not cut short, while the molfile of the same
        // record stays complete and the next record starts with a clear mark.
        EXPECT_EQ(records[0].data, "");
        EXPECT_EQ(records[0].molfile, kMolA);
        EXPECT_FALSE(records[1].dataOversized);
        EXPECT_EQ(records[1].data, "> <S>\n1\n\n");
    }
}

// One input and what it must split into. names and molfiles run in parallel, with one entry for
// each expected record, so the length of names is also the expected record count.
struct SplitCase {
    const char* label;
    std::string input;
    std::vector<std::string> names;
    std::vector<std::string> molfiles;
};

std::vector<SplitCase> SplitCases() {
    // This body starts after the name line, so a name and its "\r\n" go in front of it. kBodyB
    // below starts with the line feed that ends the name line, so there the bare name is enough.
    const std::string kCrlfBody = "\r\n\r\n  0  0  0  0  0  0  0  0  0  0999 V2000\r\nM  END\r\n";
    const std::string kCrlfMol = "crlf\r\n" + kCrlfBody;
    const std::string kBodyB = kMolB.substr(kMolB.find('\n'));
    // A separator counts only where a name is not due. In the run of three $$$$ lines after kMolA,
    // the first ends alpha, the second is the name of a new record and the third ends that one, so
    // its molfile is just "$$$$\n". Lengths are chosen to straddle chunks: "a\nb\n$$$$" and 12
    // blanks make 20 bytes, so a 16-byte chunk ends among the blanks and 4 bytes remain. A line
    // that merely begins with "M  END" also ends the molfile part.
    return {
        {"lone molfile", kMolA, {"alpha"}, {kMolA}},
        {"lone molfile without final line feed",
         kMolA.substr(0, kMolA.size() - 1),
         {"alpha"},
         {kMolA.substr(0, kMolA.size() - 1)}},
        {"two records", kMolA + "$$$$\n" + kMolB + "$$$$\n", {"alpha", "beta"}, {kMolA, kMolB}},
        {"data items after M  END are dropped",
         kMolA + "> <ID>\n42\n\n$$$$\n" + kMolB + "> <ID>\n43\n\n$$$$\n",
         {"alpha", "beta"},
         {kMolA, kMolB}},
        {"CRLF line ends and $$$$ with a carriage return",
         kCrlfMol + "$$$$\r\n" + kCrlfMol + "$$$$\r\n",
         {"crlf", "crlf"},
         {kCrlfMol, kCrlfMol}},
        {"last $$$$ without line feed", kMolA + "$$$$", {"alpha"}, {kMolA}},
        {"blank text after the last $$$$ is no record",
         kMolA + "$$$$\n\n  \r\n",
         {"alpha"},
         {kMolA}},
        {"text after the last $$$$ is a record",
         kMolA + "$$$$\njunk\n",
         {"alpha", "junk"},
         {kMolA, "junk\n"}},
        {"an empty record between separators",
         kMolA + "$$$$\n\n$$$$\n" + kMolB,
         {"alpha", "", "beta"},
         {kMolA, "\n", kMolB}},
        {"a record named $$$$ first in the file",
         "$$$$" + kBodyB + "$$$$\n" + kMolB,
         {"$$$$", "beta"},
         {"$$$$" + kBodyB, kMolB}},
        {"a record named $$$$ after another",
         kMolA + "$$$$\n$$$$" + kBodyB + "$$$$\n" + kMolB,
         {"alpha", "$$$$", "beta"},
         {kMolA, "$$$$" + kBodyB, kMolB}},
        {"two records named $$$$, CRLF",
         kCrlfMol + "$$$$\r\n$$$$\r\n" + kCrlfBody + "$$$$\r\n$$$$\r\n" + kCrlfBody,
         {"crlf", "$$$$", "$$$$"},
         {kCrlfMol, "$$$$\r\n" + kCrlfBody, "$$$$\r\n" + kCrlfBody}},
        {"a run of $$$$ lines: a record named $$$$ and nothing else",
         kMolA + "$$$$\n$$$$\n$$$$\n" + kMolB,
         {"alpha", "$$$$", "beta"},
         {kMolA, "$$$$\n", kMolB}},
        {"a record named $$$$ at the end",
         kMolA + "$$$$\n$$$$\n",
         {"alpha", "$$$$"},
         {kMolA, "$$$$\n"}},
        {"a line that only resembles the separator",
         "x\n$$$$ x\n$$$$x\n $$$$\n",
         {"x"},
         {"x\n$$$$ x\n$$$$x\n $$$$\n"}},
        {"blanks, tabs and carriage returns after $$$$",
         kMolA + "$$$$ \t\r\n" + kMolB + "$$$$\t\n" + kMolA + "$$$$  ",
         {"alpha", "beta", "alpha"},
         {kMolA, kMolB, kMolA}},
        {"a $$$$ line with blanks longer than a chunk",
         "a\nb\n$$$$" + std::string(90, ' ') + "\n" + kMolB + "> <ID>\n1\n\n$$$$\t" +
             std::string(90, ' ') + "\r\n" + kMolA,
         {"a", "beta", "alpha"},
         {"a\nb\n", kMolB, kMolA}},
        {"a last $$$$ line with blanks that ends the input in a piece of a chunk",
         "a\nb\n$$$$" + std::string(12, ' '),
         {"a"},
         {"a\nb\n"}},
        {"no M  END: the whole record", "a\nb\n$$$$\nc\n", {"a", "c"}, {"a\nb\n", "c\n"}},
        {"the first M  END line ends the molfile",
         "n\nM  END here\nM  END\n",
         {"n"},
         {"n\nM  END here\n"}},
        {"dollar signs in data items",
         kMolA + "> <PRICE>\n$5 $$$$\n$$$$$\n\n$$$$\n" + kMolB,
         {"alpha", "beta"},
         {kMolA, kMolB}},
        {"separator with carriage return at the very end", kMolA + "$$$$\r", {"alpha"}, {kMolA}},
        {"byte order mark at the start", "\xEF\xBB\xBF" + kMolA, {"alpha"}, {kMolA}},
        {"an M  END line longer than a chunk ends the molfile part whole",
         "n\n\nx\nM  END" + std::string(90, 'C') + "\n> <ID>\n1\n\n$$$$\n",
         {"n"},
         {"n\n\nx\nM  END" + std::string(90, 'C') + "\n"}},
        {"a last line longer than a chunk, a name ending in a carriage return",
         kMolA + "$$$$\n" + std::string(90, 'n') + "\r",
         {"alpha", std::string(90, 'n')},
         {kMolA, std::string(90, 'n') + "\r"}},
    };
}

// Every case is read with chunks so small that lines and records straddle them, and with the
// default chunk, and must split the same way.
TEST(SdReader, SplitsRecordsWhateverTheChunkSize) {
    int placed = 0;
    for (const SplitCase& c : SplitCases()) {
        for (const std::size_t chunk :
             {std::size_t{16}, std::size_t{17}, std::size_t{100}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.label) + ", chunk " + std::to_string(chunk));
            const std::vector<SdRecord> records = ReadAll(c.input, chunk, &placed);
            // A wrong count must stop the test here, since the loop below indexes names and
            // molfiles by the record's position.
            ASSERT_EQ(records.size(), c.names.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                EXPECT_EQ(records[i].number, static_cast<int>(i) + 1);
                EXPECT_EQ(records[i].name, c.names[i]);
                EXPECT_EQ(records[i].molfile, c.molfiles[i]);
                EXPECT_FALSE(records[i].oversized);
            }
        }
    }
    EXPECT_GT(placed, 0);  // records after the first are read from the buffer as they are
}

// Reads text in memory without any chunks, which makes it the yardstick for the chunked reader.
// recordsBefore shifts the numbering: with 2, the first record found gets number 3.
std::vector<SdRecord> ReadText(std::string_view text, int recordsBefore) {
    SdReader reader(text);
    reader.StartAfter(recordsBefore);
    std::vector<SdRecord> records;
    SdRecord record;
    while (reader.Next(record)) {
        records.push_back(record);
    }
    EXPECT_FALSE(reader.Failed());
    return records;
}

// Puts a carriage return before each line feed, so it is meant for text that has plain line feeds;
// "\r\n" would become "\r\r\n".
std::string WithCrlf(const std::string& text) {
    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return crlf;
}

// The reader of an input and the reader of text in memory split the same text the same way
// wherever the chunks end, line ends and "M  END" lines included; a record's first line is its
// name, even when it reads "M  END".
TEST(SdReader, ReadsLikeTheTextInMemoryAtEveryChunkSize) {
    // The name line reads "M  END" while the real end line is still further down, so a reader that
    // looked for the end from the first line would cut the molfile after its name.
    const std::string namedEnd = "M  END" + kMolA.substr(kMolA.find('\n'));
    const std::string data = "> <ID>\n42\n\n";
    // kMolB follows without a line feed, so its "beta" joins the long text and the whole makes one
    // name line.
    const std::string longName = "a name longer than the smaller chunks, 50 bytes.." + kMolB;
    const std::string lf = kMolA + data + "$$$$\n" + namedEnd + data + "$$$$\n" + namedEnd +
                           "$$$$\n" + longName + data + "$$$$\n" + kMolB + data;
    for (const bool crlf : {false, true}) {
        const auto lineEnds = [crlf](const std::string& t) { return crlf ? WithCrlf(t) : t; };
        const std::string text = lineEnds(lf);
        SdReader memory(text);
        memory.KeepData(true);
        std::vector<SdRecord> expected;
        for (SdRecord record; memory.Next(record);) {
            expected.push_back(record);
        }
        // The text holds four separators, and the last record ends with the input, which gives
        // five. The checks that follow make sure that the memory reader itself is right before it
        // serves as the measure for the chunked one.
        ASSERT_EQ(expected.size(), 5u);
        EXPECT_EQ(expected[1].name, "M  END");
        EXPECT_EQ(expected[1].molfile, lineEnds(namedEnd));
        EXPECT_EQ(expected[1].data, lineEnds(data));
        // Going through the sizes one by one puts a chunk end at many different spots: inside
        // "$$$$", between "\r" and "\n", and within "M  END".
        for (std::size_t chunk = 1; chunk <= 200; ++chunk) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + (crlf ? ", CRLF" : ", LF"));
            const std::vector<SdRecord> records = ReadAll(text, chunk, nullptr, true);
            ASSERT_EQ(records.size(), expected.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                EXPECT_EQ(records[i].number, expected[i].number);
                EXPECT_EQ(records[i].name, expected[i].name);
                EXPECT_EQ(records[i].molfile, expected[i].molfile);
                EXPECT_EQ(records[i].data, expected[i].data);
            }
        }
    }
}

// The input cut where FindRecordEnds says the records end, as the workers get it: the text up
// to there and the rest, each read in memory and numbered on, give the records of the whole.
TEST(SdReader, TextCutAtTheRecordEndsReadsLikeTheWhole) {
    for (const SplitCase& c : SplitCases()) {
        SCOPED_TRACE(c.label);
        const std::vector<SdRecord> whole = ReadAll(c.input, std::size_t{1} << 20);
        // end is the offset just past the last separator line known to be whole, and count is the
        // number of records before it. For kMolA + "$$$$" both are 0, because that line might go
        // on, and the second piece then holds the entire text.
        const RecordEnds ends = FindRecordEnds(c.input);
        std::vector<SdRecord> pieces = ReadText(std::string_view(c.input).substr(0, ends.end), 0);
        EXPECT_EQ(static_cast<int>(pieces.size()), ends.count);
        for (const SdRecord& record :
             ReadText(std::string_view(c.input).substr(ends.end), ends.count)) {
            pieces.push_back(record);
        }
        ASSERT_EQ(pieces.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(pieces[i].number, whole[i].number);
            EXPECT_EQ(pieces[i].name, whole[i].name);
            EXPECT_EQ(pieces[i].molfile, whole[i].molfile);
        }
    }
}

// Compares number, name and molfile but not data. The ASSERT leaves only this helper, so a
// caller's loop goes on to its next chunk size or offset.
void ExpectSameRecords(const std::vector<SdRecord>& records,
                       const std::vector<SdRecord>& expected) {
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].number, expected[i].number);
        EXPECT_EQ(records[i].name, expected[i].name);
        EXPECT_EQ(records[i].molfile, expected[i].molfile);
    }
}

// Every case read in chunks of every size splits as the text in memory does.
TEST(SdReader, EveryCaseReadsLikeTheTextInMemoryAtEveryChunkSize) {
    for (const SplitCase& c : SplitCases()) {
        const std::vector<SdRecord> expected = ReadText(c.input, 0);
        // The lines padded with 90 characters stay longer than even the largest chunk here, so
        // they pass in pieces at each of these sizes.
        for (std::size_t chunk = 1; chunk <= 80; ++chunk) {
            SCOPED_TRACE(std::string(c.label) + ", chunk " + std::to_string(chunk));
            ExpectSameRecords(ReadAll(c.input, chunk), expected);
        }
    }
}

// Two blocks cut at any offset, each read apart from where RecordBoundaryFrom puts its start,
// hold the records of the whole, each once.
TEST(SdBlock, BlocksCutAtAnyOffsetHoldEveryRecordOnce) {
    for (const SplitCase& c : SplitCases()) {
        TempInput input(c.input);
        const std::vector<SdRecord> whole = ReadText(c.input, 0);
        // The last offset equals the input's length, so the edge where nothing follows is tried
        // too.
        for (std::uint64_t offset = 0; offset <= c.input.size(); ++offset) {
            SCOPED_TRACE(std::string(c.label) + ", offset " + std::to_string(offset));
            // A negative result would be a failure. A cut at 0 or at the very end is fine: one of
            // the two texts is then empty and gives no record.
            const std::int64_t cut = RecordBoundaryFrom(input.Get(), offset, c.input.size());
            ASSERT_GE(cut, 0);
            const std::string_view text(c.input);
            std::vector<SdRecord> records =
                ReadText(text.substr(0, static_cast<std::size_t>(cut)), 0);
            // Taken before the loop adds to records, so that the second text is numbered on from
            // the first: after two records it starts at 3.
            const int before = static_cast<int>(records.size());
            for (const SdRecord& record :
                 ReadText(text.substr(static_cast<std::size_t>(cut)), before)) {
                records.push_back(record);
            }
            ExpectSameRecords(records, whole);
        }
    }
}

// A byte order mark is taken off only at the start of the file: a block that starts inside it
// keeps one that begins a record's name, as the reader of the whole file does.
TEST(SdBlock, OnlyTheFirstBlockLosesAByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string bytes = bom + kMolA + "$$$$\n" + bom + kMolB;
    TempInput input(bytes);
    // Offset 1 lies inside the first mark, in the middle of record one. The boundary found is
    // therefore the start of the second record, past the 3-byte mark, kMolA and the 5 bytes of
    // "$$$$\n".
    const std::int64_t cut = RecordBoundaryFrom(input.Get(), 1, bytes.size());
    ASSERT_EQ(cut, static_cast<std::int64_t>(bom.size() + kMolA.size() + 5));
    std::vector<std::string> names;
    for (const auto& [start, end] : {std::pair<std::int64_t, std::int64_t>{0, cut},
                                     std::pair<std::int64_t, std::int64_t>{cut, bytes.size()}}) {
        std::string text;
        ASSERT_TRUE(ReadBlock(input.Get(), start, end, text));
        // The start offset goes along with the text because both blocks begin with the same three
        // bytes: the mark is dropped for the block at 0 and stays in the name for the one at cut.
        // Each block numbers its records from 1.
        SdReader reader = BlockReader(text, start);
        SdRecord record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.number, 1);
        names.push_back(record.name);
        EXPECT_FALSE(reader.Next(record));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", bom + "beta"}));
    EXPECT_EQ(ReadAll(bytes, 16).at(1).name, bom + "beta");
}

// A file with carriage-return line ends is read, in chunks and in blocks, as the same text with
// line feeds; a line feed anywhere in its first bytes keeps carriage returns as they are.
TEST(SdReader, CarriageReturnLineEndsReadAsLineFeeds) {
    const std::string lf = kMolA + "> <ID>\n1\n\n$$$$\n" + kMolB + "$$$$\n" + kMolA;
    std::string cr = lf;
    // Swapping one byte for one keeps the length, so offsets found in lf can be compared with cuts
    // made in cr.
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    const std::vector<SdRecord> expected = ReadText(lf, 0);
    ASSERT_EQ(expected.size(), 3u);
    for (const std::size_t chunk : {std::size_t{16}, std::size_t{33}, std::size_t{1} << 20}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        ExpectSameRecords(ReadAll(cr, chunk), expected);
    }
    TempInput input(cr);
    // Offset 40 falls within the first record, so the boundary is the byte after that record's
    // separator line, here ended by a carriage return.
    const std::int64_t cut = RecordBoundaryFrom(input.Get(), 40, cr.size());
    EXPECT_EQ(cut, static_cast<std::int64_t>(lf.find("$$$$") + 5));
    std::string block;
    ASSERT_TRUE(ReadBlock(input.Get(), 0, cr.size(), block));
    EXPECT_EQ(block, lf);

    // The line feed after "name\r" comes early enough to settle that this is not a carriage-return
    // file, so the molfile must keep its "\r" bytes.
    const std::string mixed = "name\r\n\r" + kMolB.substr(kMolB.find('\n') + 1);
    EXPECT_EQ(ReadAll(mixed, 16).at(0).molfile, mixed);
}

// A separator line at the end of the text so far may go on: it ends no record yet.
TEST(SdReader, RecordEndsAreOnlyLinesKnownToBeWhole) {
    // end counts bytes up to and including the line feed of the last whole separator. In the third
    // case the first separator ends at 8, "b\n" brings it to 10 and the second separator to 15;
    // the "c" is left over. "$$$$\r" at the end counts for nothing here, since more text could
    // follow, whereas SplitCases has it end a record when the input is known to be over.
    const struct {
        std::string_view text;
        int count;
        std::size_t end;
    } cases[] = {
        {"", 0, 0},
        {"a\n$$$$\n", 1, 7},
        {"a\n$$$$\r\nb\n$$$$\nc", 2, 15},
        {"a\n$$$$", 0, 0},
        {"a\n$$$$\r", 0, 0},
        {"a\n$$$", 0, 0},
        {"a\n$$$$\n$$$", 1, 7},
        {"a$$$$\n $$$$\n$$$$x\n", 0, 0},
        {"a\n$$$$ \t\r\nb", 1, 10},
        {"a\n$$$$  ", 0, 0},
        {"a\n$$$$ x\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const RecordEnds ends = FindRecordEnds(c.text);
        EXPECT_EQ(ends.count, c.count);
        EXPECT_EQ(ends.end, c.end);
    }
}

TEST(SdReader, EmptyAndBlankInputsHoldNoRecord) {
    EXPECT_TRUE(ReadAll("", 16).empty());
    EXPECT_TRUE(ReadAll("\n\r\n   \n", 16).empty());
}

// With 16-byte chunks the 1000-byte line spans more than sixty of them, and the 100-byte name is
// spread over several, yet both must come out in one piece.
TEST(SdReader, LinesLongerThanTheChunkPassInPieces) {
    const std::string longName(100, 'n');
    const std::string longLine(1000, 'x');
    const std::string text = longName + "\n" + longLine + "\nM  END\n$$$$\n" + kMolB;
    const std::vector<SdRecord> records = ReadAll(text, 16);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, longName);
    EXPECT_EQ(records[0].molfile, longName + "\n" + longLine + "\nM  END\n");
    EXPECT_EQ(records[1].molfile, kMolB);
}

TEST(SdReader, AnOversizedMolfileIsCutOffAndTheNextRecordStillRead) {
    std::string huge = "big\n";
    const std::string line(99, 'x');
    // Adds lines of 100 bytes until the text first exceeds the limit, so it ends at most 100 bytes
    // above it. There is no "M  END" line that could end the molfile part earlier.
    while (huge.size() <= SdReader::kMaxMolfileBytes) {
        huge += line + "\n";
    }
    const std::vector<SdRecord> records = ReadAll(huge + "$$$$\n" + kMolA, std::size_t{1} << 16);
    ASSERT_EQ(records.size(), 2u);
    // The record is still delivered, with its name and the mark set. The reader must go on looking
    // for the separator through the text it no longer keeps, or the second record would be lost.
    EXPECT_TRUE(records[0].oversized);
    EXPECT_LE(records[0].molfile.size(), SdReader::kMaxMolfileBytes);
    EXPECT_EQ(records[0].name, "big");
    EXPECT_FALSE(records[1].oversized);
    EXPECT_EQ(records[1].molfile, kMolA);
}

TEST(SdReader, NameIsCappedButTheRecordIsKept) {
    // Ten bytes over the cap: the name must come back as exactly the first kMaxNameBytes of them.
    const std::string name(SdReader::kMaxNameBytes + 10, 'a');
    const std::vector<SdRecord> records = ReadAll(name + "\nM  END\n", 4096);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, name.substr(0, SdReader::kMaxNameBytes));
}

TEST(SdReader, ReportsAReadError) {
    // A directory can be opened for reading, but reading from it fails with EISDIR, which gives a
    // real read error without a special device.
    const int fd = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    InputFile input(fd, true, "/");
    SdReader reader(input);
    SdRecord record;
    EXPECT_FALSE(reader.Next(record));
    // Next returns false at a plain end of input as well; only Failed tells the two apart, and
    // Error then holds the errno value.
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error(), EISDIR);
}

TEST(InputFile, ReadsAtAnOffsetWithoutMovingThePosition) {
    TempInput file("0123456789");
    const InputFile& input = file.Get();
    char bytes[16] = {};
    EXPECT_EQ(input.ReadAt(bytes, 4, 3), 4);
    EXPECT_EQ(std::string(bytes, 4), "3456");
    EXPECT_EQ(input.ReadAt(bytes, 10, 8), 2);  // fewer at the end
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(input.ReadAt(bytes, 4, 20), 0);
    // This plain read starts at byte 0, which proves that the calls of ReadAt before it left the
    // position alone, including the one that started past the end and returned 0.
    EXPECT_EQ(file.Get().Read(bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "012");
}

TEST(InputFile, OpenFailsWithTheSystemError) {
    int error = 0;
    EXPECT_EQ(InputFile::Open("/nonexistent/file.sdf", error), nullptr);
    EXPECT_EQ(error, ENOENT);
    // Open itself turns a directory down, before any read, unlike an InputFile made from an open
    // descriptor, where the error shows at the first Next.
    EXPECT_EQ(InputFile::Open("/", error), nullptr);
    EXPECT_EQ(error, EISDIR);
}

}  // namespace
}  // namespace molstruct::io

#pragma once

#include "molstruct/platform/export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "molstruct/io/input_file.h"

namespace molstruct::io {

// A record's texts held elsewhere.
struct MOLSTRUCT_API SdRecordView {
    int number = 0;
    std::string_view name;
    std::string_view molfile;
    bool oversized = false;
    std::string_view data;  // the text after the molfile part, when the reader keeps it
    bool dataOversized = false;
    std::string_view problem;   // see SdRecord::problem
    std::string_view warnings;  // see SdRecord::warnings
};

// Where a record's texts lie in the input, when they are bytes of it as they are.
struct MOLSTRUCT_API SdRecordPlace {
    bool inInput = false;  // false for a record the reader put together (see Next)
    std::uint64_t name = 0;
    std::uint64_t molfile = 0;
    std::uint64_t data = 0;
};

// One record of an SD file (a lone molfile is a file of one record).
struct MOLSTRUCT_API SdRecord {
    int number = 0;          // 1-based position in its file
    std::string name;        // the first line, without its line end
    std::string molfile;     // the text up to and including the first line starting "M  END"
    bool oversized = false;  // the molfile text passed the size limit and was cut off
    // The data items after the molfile part, when the reader keeps them; past the size limit
    // they are dropped and dataOversized is set.
    std::string data;
    bool dataOversized = false;
    // Why a record of a structure line has no molfile text: its reader's message.
    std::string problem;
    // What the reader of a structure line warns of, a line each ("InChI: ..." for the InChI
    // library's warnings).
    std::string warnings;

    void Clear();
    SdRecordView View() const {
        return {number, name, molfile, oversized, data, dataOversized, problem, warnings};
    }
};

// Splits an input into records at lines that are "$$$$" followed by nothing but blanks, tabs and
// carriage returns, and are not a record's first line, its name, reading it in chunks. Only the
// molfile part of each record is kept (and its data items when asked), and no line or record is
// held beyond fixed limits, so memory stays flat whatever the size of the input. An input of
// unknown size (a pipe, a device, inflated text) may never end: there a record whose molfile part
// or data items pass their limit ends the reading (StoppedAtLimit), while a regular file is read on
// to the record after it.
class MOLSTRUCT_API SdReader {
  public:
    // A molfile part longer than this is not read further; such a record is not a molfile.
    static constexpr std::size_t kMaxMolfileBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxNameBytes = std::size_t{64} << 10;
    // Data items of a record beyond this are not kept.
    static constexpr std::size_t kMaxDataBytes = std::size_t{16} << 20;

    explicit SdReader(InputFile& input, std::size_t chunkSize = std::size_t{1} << 20);
    // Reads text held in memory as the whole of an input, without copying it.
    explicit SdReader(std::string_view text);

    // The input starts after this many records of the same file (at the start of a record, and
    // not at the start of the file unless records is 0): numbering goes on from there.
    void StartAfter(int records);
    // The input starts at a record's start inside its file, after records it does not count:
    // numbering starts at 1, and no byte order mark is looked for.
    void StartInsideFile();

    // The next record; false at the end of the input or after a read error. Text after the
    // last "$$$$" line counts as a record only when it holds more than white space.
    bool Next(SdRecord& record);
    // The same without a copy: the view's texts stay valid until the next call.
    bool Next(SdRecordView& record);
    // The same, and the offsets in the input at which the view's texts lie; not in the input
    // for a record read line by line (the first of the input, which may start with a byte
    // order mark, one longer than a chunk, the last one).
    bool Next(SdRecordView& record, SdRecordPlace& place);

    // Keep the text after each record's molfile part, its data items.
    void KeepData(bool keep) { m_keepData = keep; }

    bool Failed() const { return m_error != 0; }
    // Whether the reading ended at a record past a size limit, before the end of the input.
    bool StoppedAtLimit() const { return m_stoppedAtLimit; }
    int Error() const { return m_error; }
    std::uint64_t BytesRead() const { return m_bytesRead; }

  private:
    // A line, or a piece of a line longer than the buffer holds. Includes the line feed.
    struct Piece {
        std::string_view text;
        bool startsLine = false;
        bool endsLine = false;
    };

    bool NextPiece(Piece& piece);
    void Refill();

    // The fast path: a record that lies wholly in the buffer, separator included.
    bool TakeBufferedRecord(SdRecordView& record);
    // The general path, line by line: long lines, huge records, the end of the input.
    bool ReadRecordByLines(SdRecord& record);
    // Adds a piece of the name line to name, which ends up as the in-memory path has it.
    static void AppendNamePiece(std::string& name, const Piece& piece);
    // Takes the line end off a name that is whole, and cuts it to its limit.
    static void EndName(std::string& name);
    // Ends the reading at record, which passed a size limit (in its name line when inName): it
    // is the last record.
    bool StopAtLimit(SdRecord& record, bool inName);
    // Adds a piece of the data items, unless they pass the size limit.
    static void KeepDataPiece(SdRecord& record, std::string_view piece);
    // Position of the first separator line in the buffer from m_pos, and the end of that
    // line; false when the buffer holds none yet.
    bool FindBufferedSeparator(std::size_t& start, std::size_t& end) const;

    // Bytes read and not yet consumed. Unlike a string it does not clear the room it grows by:
    // every byte of that room is read into before it counts. It may instead show text held
    // elsewhere, which is never read into.
    class ReadBuffer {
      public:
        std::string_view View() const { return {m_data, m_size}; }
        std::size_t Size() const { return m_size; }
        void EraseFront(std::size_t count);
        // Room for count more bytes after the current ones.
        char* Reserve(std::size_t count);
        void Grow(std::size_t count) { m_size += count; }
        void Show(std::string_view text) {
            m_data = text.data();
            m_size = text.size();
        }

      private:
        std::unique_ptr<char[]> m_bytes;
        const char* m_data = nullptr;  // m_bytes, or the text shown
        std::size_t m_size = 0;
        std::size_t m_capacity = 0;
    };

    InputFile* m_input;     // null for text in memory
    SdRecord m_lineRecord;  // what the general path read
    std::size_t m_chunkSize;
    ReadBuffer m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_scanned = 0;
    bool m_atLineStart = true;
    bool m_atFileStart = true;
    bool m_eof = false;
    bool m_keepData = false;
    bool m_stopAtLimit = false;  // the input's size is unknown
    bool m_stoppedAtLimit = false;
    int m_error = 0;
    int m_recordCount = 0;
    std::uint64_t m_bytesRead = 0;
    std::uint64_t m_bufferStart = 0;  // offset in the input of the buffer's first byte
};

// Finds the line that ends the record starting at recordStart: the first line after its first
// (its name, whatever it holds) that is "$$$$", blanks, tabs and carriage returns allowed after
// it, then a line feed, or the end of text when atEnd. start and end are set to the line's start
// and the position after it. False when there is none, or when the last line may still turn out to
// be one once more text follows (never when atEnd).
MOLSTRUCT_API bool FindRecordEnd(std::string_view text, std::size_t recordStart, bool atEnd,
                                 std::size_t& start, std::size_t& end);

// The same from a line start from that need not be a record's: the first "$$$$" line after
// from whose line before it is no "$$$$" line, which ends a record wherever the records start
// (a line after a "$$$$" line may be a record's name).
MOLSTRUCT_API bool FindSureRecordEnd(std::string_view text, std::size_t from, bool atEnd,
                                     std::size_t& start, std::size_t& end);

// The records that end in text read from a record's start on: their count, and where the last of
// them ends (0 without any); the rest of text may still become a record.
struct MOLSTRUCT_API RecordEnds {
    int count = 0;
    std::size_t end = 0;
};
MOLSTRUCT_API RecordEnds FindRecordEnds(std::string_view text);

// How messages say that a record's molfile part passed SdReader::kMaxMolfileBytes.
inline constexpr std::string_view kOversizedMolfileText =
    "molfile text longer than 16 MiB, not read";
inline constexpr std::string_view kOversizedDataText = "data items longer than 16 MiB, not read";

// The line without its line feed and one carriage return before it.
MOLSTRUCT_API std::string_view StripLineEnd(std::string_view line);

}  // namespace molstruct::io

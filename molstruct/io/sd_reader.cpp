/*
 * Cuts input into SD records at their "$$$$" lines, by two routes. Next first tries
 * TakeBufferedRecord, which hands out views into the buffer when a record lies there whole. The
 * input's first record, a last one without a separator and one that outgrows the buffered chunk go
 * to ReadRecordByLines, which gathers pieces of lines in m_lineRecord. Both routes move m_pos, the
 * start of the unread text, and m_scanned, the point up to which no line feed was found. Refill
 * moves the buffer's bytes, so views end with the next call. StartAfter and StartInsideFile reset
 * the numbering and belong before the first Next.
 */
#include "molstruct/io/sd_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace molstruct::io {
namespace {

constexpr std::string_view kRecordEnd = "$$$$";
constexpr std::string_view kMolfileEnd = "M  END";
// Only ReadRecordByLines takes this off, so Next keeps the buffered route away from a record at
// the file's start.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasContent(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos;
}

// The line feed is no padding: the scan in FindRecordEndLine has to stop at it to find where the
// line ends.
constexpr std::string_view kRecordEndPadding = " \t\r";

bool IsPadding(std::string_view text) {
    return text.find_first_not_of(kRecordEndPadding) == std::string_view::npos;
}

// Whether a line without its line feed is "$$$$" followed by nothing but blanks, tabs and
// carriage returns.
bool IsRecordEndLine(std::string_view line) {
    return line.starts_with(kRecordEnd) && IsPadding(line.substr(kRecordEnd.size()));
}

// The first "$$$$" line from from on (a line start), whatever the line before it.
bool FindRecordEndLine(std::string_view text, std::size_t from, bool atEnd, std::size_t& start,
                       std::size_t& end) {
    // Jumps from one dollar sign to the next instead of walking the lines; the test of the byte
    // before drops those inside a line.
    for (std::size_t dollar = text.find('$', from); dollar != std::string_view::npos;
         dollar = text.find('$', dollar + 1)) {
        if (dollar != from && text[dollar - 1] != '\n') {
            continue;
        }
        const std::string_view rest = text.substr(dollar);
        // Five bytes are needed to judge the line: "$$$$" at the end of a buffer may go on as "\n"
        // or as "x". Giving up here only means another try after more text has been read.
        if (rest.size() < kRecordEnd.size() + 1 && !atEnd) {
            return false;  // the line may go on in the text that follows
        }
        if (!rest.starts_with(kRecordEnd)) {
            continue;
        }
        const std::size_t lineEnd = rest.find_first_not_of(kRecordEndPadding, kRecordEnd.size());
        if (lineEnd == std::string_view::npos && !atEnd) {
            return false;
        }
        // Other text after the padding, as in "$$$$ x", makes it an ordinary line.
        if (lineEnd != std::string_view::npos && rest[lineEnd] != '\n') {
            continue;
        }
        start = dollar;
        // For "$$$$ \r\n" at offset 10 the line feed is at 6 within rest, so end is 17, the start
        // of the next record.
        end = lineEnd == std::string_view::npos ? text.size() : dollar + lineEnd + 1;
        return true;
    }
    return false;
}

}  // namespace

void SdRecord::Clear() {
    number = 0;
    name.clear();
    molfile.clear();
    oversized = false;
    data.clear();
    dataOversized = false;
    problem.clear();
    warnings.clear();
}

// A carriage return goes even when no line feed follows it, as at the end of an input. Only one is
// taken: "AB\r\r\n" leaves "AB\r".
std::string_view StripLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// The minimum of 16 bytes makes the first piece of a cut line long enough to hold a byte order
// mark, "M  END" or "$$$$" whole. ReadRecordByLines depends on that, as it looks for these
// prefixes only in the piece that starts a line.
SdReader::SdReader(InputFile& input, std::size_t chunkSize)
    : m_input(&input),
      m_chunkSize(chunkSize < 16 ? 16 : chunkSize),
      m_stopAtLimit(input.KnownSize() < 0) {}

// All of the input is in the buffer: it is never refilled, and lines are never cut into pieces
// short of its end.
SdReader::SdReader(std::string_view text)
    : m_input(nullptr), m_chunkSize(text.size() + 16), m_eof(true), m_bytesRead(text.size()) {
    // m_bytes stays null here, and EraseFront and Reserve work on m_bytes. With m_eof set from the
    // start, neither Next nor NextPiece gets as far as Refill.
    m_buffer.Show(text);
}

void SdReader::StartAfter(int records) {
    m_recordCount = records;
    m_atFileStart = records == 0;
}

void SdReader::StartInsideFile() {
    m_recordCount = 0;
    m_atFileStart = false;
}

// The ranges may overlap, hence memmove. Positions into the buffer are the caller's to shift.
void SdReader::ReadBuffer::EraseFront(std::size_t count) {
    std::memmove(m_bytes.get(), m_bytes.get() + count, m_size - count);
    m_size -= count;
}

// The bytes returned are uninitialized and not yet part of the view; Grow must count only those
// actually read. Doubling keeps repeated growth from copying the text at every refill.
char* SdReader::ReadBuffer::Reserve(std::size_t count) {
    if (m_capacity - m_size < count) {
        const std::size_t capacity = std::max(m_size + count, m_capacity * 2);
        std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0) {
            std::memcpy(bytes.get(), m_bytes.get(), m_size);
        }
        m_bytes = std::move(bytes);
        // View reads through m_data, which would otherwise point at the freed block.
        m_data = m_bytes.get();
        m_capacity = capacity;
    }
    return m_bytes.get() + m_size;
}

void SdReader::Refill() {
    // All positions shift together, so that m_bufferStart plus a position still names the same
    // input byte: with m_pos 100, m_scanned 130 and m_bufferStart 1000 they become 0, 30 and 1100.
    // m_scanned is never below m_pos, so the subtraction cannot wrap.
    if (m_pos > 0) {
        m_buffer.EraseFront(m_pos);
        m_bufferStart += m_pos;
        m_scanned -= m_pos;
        m_pos = 0;
    }
    char* const room = m_buffer.Reserve(m_chunkSize);
    const long n = m_input->Read(room, m_chunkSize);
    if (n < 0) {
        // Failed tests for a nonzero m_error, so an error that left errno at 0 still needs a code.
        // Setting m_eof as well ends the loops that would refill again.
        m_error = errno != 0 ? errno : EIO;
        m_eof = true;
        return;
    }
    m_buffer.Grow(static_cast<std::size_t>(n));
    m_bytesRead += static_cast<std::uint64_t>(n);
    if (n == 0) {
        m_eof = true;
    }
}

bool SdReader::NextPiece(Piece& piece) {
    for (;;) {
        const std::size_t lineFeed = m_buffer.View().find('\n', m_scanned);
        if (lineFeed != std::string::npos) {
            piece = {m_buffer.View().substr(m_pos, lineFeed + 1 - m_pos), m_atLineStart, true};
            m_pos = lineFeed + 1;
            m_scanned = m_pos;
            m_atLineStart = true;
            return true;
        }
        // The next search starts at the newly read bytes, so a long line is not searched again
        // after each refill.
        m_scanned = m_buffer.Size();
        const std::size_t pending = m_buffer.Size() - m_pos;
        // A line is cut once a chunk of it is pending, which bounds the buffer; less than that is
        // worth another read.
        if (m_eof || pending >= m_chunkSize) {
            if (pending == 0) {
                return false;
            }
            // At the end of the input the last piece counts as ending its line although it has no
            // line feed.
            piece = {m_buffer.View().substr(m_pos), m_atLineStart, m_eof};
            m_atLineStart = m_eof;
            m_pos = m_buffer.Size();
            return true;
        }
        Refill();
    }
}

bool SdReader::Next(SdRecord& record) {
    SdRecordView view;
    if (!Next(view)) {
        record.Clear();
        return false;
    }
    record.number = view.number;
    record.name.assign(view.name);
    record.molfile.assign(view.molfile);
    record.oversized = view.oversized;
    record.data.assign(view.data);
    record.dataOversized = view.dataOversized;
    record.problem.assign(view.problem);
    return true;
}

bool SdReader::Next(SdRecordView& record) {
    SdRecordPlace place;
    return Next(record, place);
}

bool SdReader::Next(SdRecordView& record, SdRecordPlace& place) {
    record = SdRecordView();
    place = SdRecordPlace();
    if (m_stoppedAtLimit) {
        return false;
    }
    for (;;) {
        // The buffered route needs m_pos at a line start, and it takes the line there for the
        // record's name.
        if (m_atLineStart && !m_atFileStart && TakeBufferedRecord(record)) {
            const char* const buffer = m_buffer.View().data();
            place.inInput = true;
            place.name = m_bufferStart + static_cast<std::uint64_t>(record.name.data() - buffer);
            // An oversized record has a default view with no pointer into the buffer, so the
            // name's offset stands in for the molfile's.
            place.molfile =
                record.molfile.empty()
                    ? place.name
                    : m_bufferStart + static_cast<std::uint64_t>(record.molfile.data() - buffer);
            // Empty data gets the position right after the molfile part: a molfile of 120 bytes at
            // offset 500 gives 620.
            place.data =
                record.data.empty()
                    ? place.molfile + record.molfile.size()
                    : m_bufferStart + static_cast<std::uint64_t>(record.data.data() - buffer);
            return true;
        }
        // Reading more would not help or would let the buffer grow without bound: the input has
        // ended, or a full chunk holds no separator.
        if (m_eof || m_buffer.Size() - m_pos >= m_chunkSize) {
            m_lineRecord.Clear();
            const bool found = ReadRecordByLines(m_lineRecord);
            // The view points into a member, so its texts outlive this call.
            record = m_lineRecord.View();
            return found;
        }
        Refill();
    }
}

bool FindRecordEnd(std::string_view text, std::size_t recordStart, bool atEnd, std::size_t& start,
                   std::size_t& end) {
    // The record's first line is its name, whatever it holds.
    const std::size_t nameEnd = text.find('\n', recordStart);
    // In "$$$$\n$$$$\n" the first line is a name, so the separator found starts at 5 and ends at
    // 10.
    return nameEnd != std::string_view::npos &&
           FindRecordEndLine(text, nameEnd + 1, atEnd, start, end);
}

bool FindSureRecordEnd(std::string_view text, std::size_t from, bool atEnd, std::size_t& start,
                       std::size_t& end) {
    std::size_t next = from;
    while (FindRecordEndLine(text, next, atEnd, start, end)) {
        // A match at from itself proves nothing, as the line before it was not examined. In
        // "A\n$$$$\n$$$$\nB\n$$$$\n" searched from 2, the match at 2 is passed over, the one at 7
        // follows a "$$$$" line and may be a name, and the one at 14 follows "B" and is the
        // answer.
        if (start > from) {
            const std::size_t before =
                start >= 2 ? text.rfind('\n', start - 2) : std::string_view::npos;
            const std::size_t lineStart = before == std::string_view::npos ? 0 : before + 1;
            if (!IsRecordEndLine(StripLineEnd(text.substr(lineStart, start - lineStart)))) {
                return true;
            }
        }
        next = end;
    }
    return false;
}

RecordEnds FindRecordEnds(std::string_view text) {
    RecordEnds ends;
    std::size_t start = 0;
    std::size_t end = 0;
    // With atEnd false, a closing "$$$$" without its line feed is not counted yet. "A\n$$$$\nB\n"
    // gives a count of 1 and an end of 7, and "B\n" is left over.
    while (FindRecordEnd(text, ends.end, false, start, end)) {
        ++ends.count;
        ends.end = end;
    }
    return ends;
}

bool SdReader::FindBufferedSeparator(std::size_t& start, std::size_t& end) const {
    return FindRecordEnd(m_buffer.View(), m_pos, m_eof, start, end);
}

bool SdReader::TakeBufferedRecord(SdRecordView& record) {
    std::size_t separator = 0;
    std::size_t next = 0;
    // Nothing has been changed at this point, so Next can refill and try again, or go line by line
    // from the same place.
    if (!FindBufferedSeparator(separator, next)) {
        return false;
    }
    const std::string_view text = m_buffer.View().substr(m_pos, separator - m_pos);
    const std::size_t nameEnd = text.find('\n');
    std::string_view name =
        StripLineEnd(text.substr(0, nameEnd == std::string_view::npos ? text.size() : nameEnd + 1));
    record.name = name.substr(0, kMaxNameBytes);
    // Without an "M  END" line the whole text up to the separator is the molfile part, and no data
    // items remain.
    std::size_t molfileEnd = text.size();
    // The name line is the name, whatever it holds: the end line is looked for after it.
    const std::size_t afterName = nameEnd == std::string_view::npos ? text.size() : nameEnd + 1;
    for (std::size_t end = text.find(kMolfileEnd, afterName); end != std::string_view::npos;
         end = text.find(kMolfileEnd, end + 1)) {
        // Only a match at a line start counts. The byte before exists, as the search begins after
        // the name's line feed.
        if (text[end - 1] == '\n') {
            const std::size_t lineFeed = text.find('\n', end);
            molfileEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
            break;
        }
    }
    if (molfileEnd > kMaxMolfileBytes) {
        record.oversized = true;
    } else {
        record.molfile = text.substr(0, molfileEnd);
    }
    if (m_keepData) {
        const std::string_view data = text.substr(molfileEnd);
        record.dataOversized = data.size() > kMaxDataBytes;
        record.data = record.dataOversized ? std::string_view() : data;
    }
    // Both positions pass the separator, leaving the reader at a line start for the next record.
    m_pos = next;
    m_scanned = next;
    record.number = ++m_recordCount;
    return true;
}

void SdReader::AppendNamePiece(std::string& name, const Piece& piece) {
    // The line end is taken off the whole line: a piece may end between its CR and LF.
    const std::size_t room = kMaxNameBytes + 2 - std::min(name.size(), kMaxNameBytes + 2);
    // Two bytes beyond the limit are let in for the line end: a name of exactly 65536 bytes with
    // "\r\n" reaches 65538, and EndName brings it back to 65536.
    name.append(piece.text.substr(0, room));
    if (piece.endsLine) {
        EndName(name);
    }
}

void SdReader::EndName(std::string& name) {
    name.resize(std::min(StripLineEnd(name).size(), kMaxNameBytes));
}

bool SdReader::StopAtLimit(SdRecord& record, bool inName) {
    if (inName) {
        EndName(record.name);
    }
    // The record itself is still handed out, hence the true result; the next call of Next sees
    // this flag and returns false.
    m_stoppedAtLimit = true;
    record.number = ++m_recordCount;
    return true;
}

void SdReader::KeepDataPiece(SdRecord& record, std::string_view piece) {
    // Without this test a later small piece would be appended to the cleared text and pass for the
    // whole data.
    if (record.dataOversized) {
        return;
    }
    if (record.data.size() + piece.size() > kMaxDataBytes) {
        record.dataOversized = true;
        record.data.clear();
        return;
    }
    record.data.append(piece);
}

bool SdReader::ReadRecordByLines(SdRecord& record) {
    bool inName = true;
    bool inMolfile = true;
    bool inEndLine = false;  // the molfile part ends with this line, whatever its length
    bool inData = false;
    bool hasContent = false;
    bool endLine = false;  // the line so far may be the record's end
    struct {
        std::size_t molfile = 0;
        std::size_t data = 0;
    } kept;  // the sizes of the texts before the line
    std::size_t dataBytes = 0;
    Piece piece;
    while (NextPiece(piece)) {
        if (m_atFileStart) {
            m_atFileStart = false;
            if (piece.text.starts_with(kByteOrderMark)) {
                piece.text.remove_prefix(kByteOrderMark.size());
            }
        }
        const std::string_view content = piece.endsLine ? StripLineEnd(piece.text) : piece.text;
        // A "$$$$" line may come in pieces (a long run of blanks after it): what its pieces
        // added to the record is taken back once its end shows it to be the record's end.
        if (piece.startsLine) {
            endLine = !inName && IsRecordEndLine(content);
            // Remembered at each line start, so that the pieces of a long "$$$$" line can be cut
            // off again.
            kept = {record.molfile.size(), record.data.size()};
        } else {
            endLine = endLine && IsPadding(content);
        }
        if (endLine && piece.endsLine) {
            record.molfile.resize(std::min(record.molfile.size(), kept.molfile));
            // The smaller size is taken because KeepDataPiece may have cleared the data since the
            // line began; resizing up to kept.data would fill it with null characters.
            record.data.resize(std::min(record.data.size(), kept.data));
            record.number = ++m_recordCount;
            return true;
        }
        hasContent = hasContent || HasContent(piece.text);
        // Saved before inName changes, so that a name line reading "M  END" does not end the
        // molfile part below.
        const bool inNameLine = inName;
        if (inName) {
            AppendNamePiece(record.name, piece);
            inName = !piece.endsLine;
        }
        if (inData) {
            KeepDataPiece(record, piece.text);
        }
        if (!inMolfile) {
            // Counted even when the data is not kept, or an endless input without a separator
            // would never stop.
            dataBytes += piece.text.size();
            if (m_stopAtLimit && dataBytes > kMaxDataBytes) {
                record.dataOversized = record.dataOversized || m_keepData;
                return StopAtLimit(record, inName);
            }
            continue;
        }
        if (record.molfile.size() + piece.text.size() > kMaxMolfileBytes) {
            // A regular file is read on to the separator, so the next record starts at its proper
            // place; the rest of this one is not stored.
            record.oversized = true;
            inMolfile = false;
            if (m_stopAtLimit) {
                return StopAtLimit(record, inName);
            }
            continue;
        }
        record.molfile.append(piece.text);
        // Stays set over the pieces of a long "M  END" line, so that the line is appended to its
        // end before the data items begin.
        inEndLine =
            inEndLine || (piece.startsLine && !inNameLine && piece.text.starts_with(kMolfileEnd));
        if (inEndLine && piece.endsLine) {
            inMolfile = false;
            inData = m_keepData;
        }
    }
    // The input ended right after a piece of a "$$$$" line: the line ends the record.
    if (endLine) {
        record.molfile.resize(std::min(record.molfile.size(), kept.molfile));
        record.data.resize(std::min(record.data.size(), kept.data));
    }
    // After a read error the text is cut off where the error struck: not a record.
    if (!hasContent || m_error != 0) {
        return false;
    }
    // The input ended in the name line, perhaps in a piece not known then to end it.
    if (inName) {
        EndName(record.name);
    }
    record.number = ++m_recordCount;
    return true;
}

}  // namespace molstruct::io

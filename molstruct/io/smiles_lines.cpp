/*
 * Reads files that hold one structure a line, and decides whether an input is of that kind.
 * DecideRecordSyntax goes by the path's extension and, for standard input, by a first stretch of
 * text that it reads and then puts back. StructureLineReader then takes the lines one by one:
 * NextLine joins them across refills of m_buffer, ParseStructureLine splits each into structure
 * and name, and Next fills an SdRecord, passing over lines without a structure.
 */
#include "molstruct/io/smiles_lines.h"

#include <cerrno>

#include "molstruct/io/input_kind.h"

namespace molstruct::io {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// The start of standard input that decides its syntax.
constexpr std::size_t kProbeBytes = std::size_t{64} << 10;
constexpr std::string_view kBlanks = " \t\r";

// Only text is folded to lower case, and only its ASCII letters, so suffix must be given in lower
// case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = tail[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) {
            return false;
        }
    }
    return true;
}

std::string_view TrimmedBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// The first line that is a record's, blank and comment lines skipped.
std::string_view FirstRecordLine(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        StructureLine line;
        if (ParseStructureLine(text.substr(pos, end - pos), line)) {
            return line.text;
        }
        pos = end + 1;
    }
    return {};
}

// A molfile's counts line ("V2000" or "V3000" on its fourth line) or its end line.
bool HoldsMolfile(std::string_view text) {
    if (text.find("\nM  END") != std::string_view::npos) {
        return true;
    }
    std::size_t pos = 0;
    // Three line feeds lead to the fourth line; a text with fewer has no counts line.
    for (int line = 0; line < 3 && pos != std::string_view::npos; ++line) {
        pos = text.find('\n', pos);
        pos = pos == std::string_view::npos ? pos : pos + 1;
    }
    if (pos == std::string_view::npos) {
        return false;
    }
    // Without a line feed after it, the counts line runs to the end of the text.
    const std::string_view counts = text.substr(pos, text.find('\n', pos) - pos);
    return counts.find("V2000") != std::string_view::npos ||
           counts.find("V3000") != std::string_view::npos;
}

}  // namespace

bool HasSmilesExtension(std::string_view path) {
    if (HasGzipExtension(path)) {
        // Takes off ".gz", so that "a.smi.gz" is judged as "a.smi".
        path.remove_suffix(3);
    }
    return EndsWithNoCase(path, ".smi") || EndsWithNoCase(path, ".smiles");
}

bool IsInchiText(std::string_view text) {
    return text.starts_with("InChI=");
}

bool LooksLikeStructureLines(std::string_view start) {
    const std::string_view first = FirstRecordLine(start);
    // The whole start is checked for a molfile because its first line is a free name, which may
    // itself read as a structure, such as "CCO".
    if (first.empty() || HoldsMolfile(start)) {
        return false;
    }
    const InputKind kind = RecognizeInput(first);
    return IsInchiText(first) || kind == InputKind::kSmiles;
}

RecordSyntax DecideRecordSyntax(InputFile& input, const std::string& path) {
    if (HasSmilesExtension(path)) {
        return RecordSyntax::kStructureLines;
    }
    if (path != "-") {
        return RecordSyntax::kMolfiles;
    }
    std::string start(kProbeBytes, '\0');
    std::size_t size = 0;
    // One read of a pipe may bring less than was asked for, so reading goes on until the probe is
    // full, the input ends or an error occurs.
    while (size < start.size()) {
        const long n = input.Read(start.data() + size, start.size() - size);
        if (n <= 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    start.resize(size);
    const bool lines = LooksLikeStructureLines(start);
    // The records are read from the same input afterwards, and without this they would lack the
    // bytes used for the probe.
    input.Unread(std::move(start));
    return lines ? RecordSyntax::kStructureLines : RecordSyntax::kMolfiles;
}

bool ParseStructureLine(std::string_view line, StructureLine& out) {
    line = TrimmedBlanks(line);
    if (line.empty() || line.front() == '#') {
        return false;
    }
    // The first blank ends the structure and the rest is the name, inner blanks kept: " CCO\t
    // ethyl alcohol \r" gives "CCO" and "ethyl alcohol".
    const std::size_t end = line.find_first_of(kBlanks);
    out.text = line.substr(0, end);
    out.name = end == std::string_view::npos ? std::string_view() : TrimmedBlanks(line.substr(end));
    return true;
}

bool StructureLineReader::Refill() {
    if (m_eof || m_input == nullptr) {
        m_eof = true;
        return false;
    }
    // NextLine has used up the whole buffer when it calls this, so the buffer does not grow with
    // the length of a line.
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    const std::size_t size = m_buffer.size();
    m_buffer.resize(size + kChunkBytes);
    const long n = m_input->Read(m_buffer.data() + size, kChunkBytes);
    // Cuts off the room that was not read into; otherwise its null characters would be taken for
    // text.
    m_buffer.resize(size + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) {
        m_error = errno != 0 ? errno : EIO;
    }
    if (n <= 0) {
        m_eof = true;
        return false;
    }
    m_bytesRead += static_cast<std::uint64_t>(n);
    return true;
}

bool StructureLineReader::NextLine(std::string& line, bool& oversized) {
    line.clear();
    oversized = false;
    bool any = false;
    while (true) {
        const std::size_t end = m_buffer.find('\n', m_pos);
        const std::size_t stop = end == std::string::npos ? m_buffer.size() : end;
        if (stop > m_pos) {
            any = true;
            // An oversized line is still read to its line feed, so that the next call starts on a
            // new line, but the piece that passes the limit is not stored.
            if (line.size() + (stop - m_pos) > SdReader::kMaxMolfileBytes) {
                oversized = true;
            } else {
                line.append(m_buffer, m_pos, stop - m_pos);
            }
        }
        if (end != std::string::npos) {
            m_pos = end + 1;
            ++m_line;
            return true;
        }
        m_pos = m_buffer.size();
        if (!Refill()) {
            // A last line without a line feed counts as a line. After a read error it may be
            // incomplete, so it is not returned.
            if (any) {
                ++m_line;
            }
            return any && m_error == 0;
        }
    }
}

bool StructureLineReader::Next(SdRecord& record) {
    bool oversized = false;
    while (NextLine(m_lineText, oversized)) {
        StructureLine line;
        if (!oversized && !ParseStructureLine(m_lineText, line)) {
            continue;
        }
        record.Clear();
        // The number is that of the line, with skipped lines counted: "CCO" below one comment line
        // becomes record 2.
        record.number = m_line;
        record.oversized = oversized;
        if (!oversized) {
            record.name.assign(line.name);
            // This field carries the structure's own text here, not a molfile.
            record.molfile.assign(line.text);
        }
        return true;
    }
    return false;
}

}  // namespace molstruct::io

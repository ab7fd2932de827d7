#pragma once
// Inputs of one structure a line: SMILES (or InChI) files and such text on standard input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// How an input holds its records.
enum class RecordSyntax {
    kMolfiles,       // an SD file or a molfile
    kStructureLines  // a SMILES or InChI a line, then optional blanks and a name
};

// Whether a file name says SMILES lines: it ends in ".smi" or ".smiles", before an optional
// ".gz", in any letter case.
MOLSTRUCT_API bool HasSmilesExtension(std::string_view path);

// Whether text that starts so holds structure lines and no molfile: its first record line is
// an InChI or reads as SMILES, and the text has no molfile counts line or "M  END" line.
MOLSTRUCT_API bool LooksLikeStructureLines(std::string_view start);

// The syntax of an opened input: by its name, and for standard input by its first bytes, which
// are read and given back to it. A read error leaves it kMolfiles, for the reader to meet again.
MOLSTRUCT_API RecordSyntax DecideRecordSyntax(InputFile& input, const std::string& path);

// One record line: its structure text and its name (the rest of the line after the blanks that
// end the text, trailing blanks dropped).
struct MOLSTRUCT_API StructureLine {
    std::string_view text;
    std::string_view name;
};

// Splits a line (without its line end); false for a blank line or one starting with '#'.
MOLSTRUCT_API bool ParseStructureLine(std::string_view line, StructureLine& out);

// Reads structure lines from an input, a record a line that is not blank or a comment: the
// record's number is its line number, its name the line's name and its molfile text the
// structure text itself. A line longer than SdReader::kMaxMolfileBytes is an oversized record.
class MOLSTRUCT_API StructureLineReader {
  public:
    explicit StructureLineReader(InputFile& input) : m_input(&input) {}
    // Reads text held in memory as the whole of an input.
    explicit StructureLineReader(std::string_view text) : m_buffer(text), m_eof(true) {}

    bool Next(SdRecord& record);

    bool Failed() const { return m_error != 0; }
    int Error() const { return m_error; }
    std::uint64_t BytesRead() const { return m_bytesRead; }

  private:
    // The next line without its line end into line; false at the end of the input.
    bool NextLine(std::string& line, bool& oversized);
    bool Refill();

    InputFile* m_input = nullptr;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_eof = false;
    int m_error = 0;
    int m_line = 0;
    std::uint64_t m_bytesRead = 0;
    std::string m_lineText;
};

// Whether a record's structure text is an InChI rather than a SMILES.
MOLSTRUCT_API bool IsInchiText(std::string_view text);

}  // namespace molstruct::io

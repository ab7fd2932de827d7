#pragma once

#include "molstruct/platform/export.h"

#include <memory>
#include <string>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::io {

class InputFile;
class SdReader;

// One record of an SD file (or of a lone molfile, a file of one record).
struct MOLSTRUCT_API SdFileRecord {
    int number = 0;    // 1-based position in its file
    std::string name;  // the first line, as UTF-8
    CString molfile;   // the molfile part as read, for a molecule class of the host's own
    // The molecule parsed from it; without atoms when the record is no molfile.
    CMolecule molecule;
    // A molfile without errors: only then do the molecule's formula and weight mean anything.
    bool valid = false;
    // Why the record is not valid, and what readers still accept in it (data items dropped past
    // the size limit among them); as UTF-8, each naming its line where it has one.
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::vector<DataItem> data;  // every data item, in file order
};

// An SD file or molfile read record by record: plain text, or gzip data (a name ending in ".gz",
// or bytes that start as gzip does), V2000 and V3000 molfiles, UTF-8 or Windows-1252 text.
// Memory stays flat whatever the size of the file.
//
//     molstruct::io::SdFile file("compounds.sdf.gz");
//     molstruct::io::SdFileRecord record;
//     while (file.Next(record)) { ... }
//     if (!file.Failure().empty()) { ... }
class MOLSTRUCT_API SdFile {
  public:
    // Opens the file ("-" for standard input); throws std::runtime_error naming it and the
    // reason when it cannot be opened.
    explicit SdFile(const std::string& path);
    ~SdFile();
    SdFile(const SdFile&) = delete;
    SdFile& operator=(const SdFile&) = delete;

    // Reads the next record into record; false at the end of the file or when the reading
    // stopped (see Failure).
    bool Next(SdFileRecord& record);
    // Empty while the reading goes well; once Next returned false after a read error, a damaged
    // gzip stream, a file that changed while it was read or a record past the size limits of an
    // input of unknown size: what happened, as a message naming the file.
    const std::string& Failure() const { return m_failure; }

  private:
    void ReadMolecule(SdFileRecord& record, bool oversized, const std::string& molfileBytes);
    void NoteFailure();

    std::string m_path;
    std::unique_ptr<InputFile> m_input;
    std::unique_ptr<SdReader> m_reader;
    std::string m_failure;
};

}  // namespace molstruct::io

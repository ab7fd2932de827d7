/*
 * Reads an SD file record by record into molecules with names, data items and messages. The
 * constructor opens the input or throws; Next takes a raw record from the reader and has
 * ReadMolecule parse and check its molfile. A broken molfile does not end the reading: its errors
 * go to the record's problems and Next still returns true. When Next returns false, NoteFailure
 * has stored a reason if the reading ended early.
 */
#include "molstruct/io/sd_file.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molfile_validation.h"

namespace molstruct::io {

SdFile::SdFile(const std::string& path) : m_path(InputDisplayName(path)) {
    int error = 0;
    m_input = InputFile::Open(path, error);
    if (!m_input) {
        throw std::runtime_error(m_path + ": " + std::strerror(error));
    }
    m_reader = std::make_unique<SdReader>(*m_input);
    m_reader->KeepData(true);
}

SdFile::~SdFile() = default;

void SdFile::ReadMolecule(SdFileRecord& record, bool oversized, const std::string& molfileBytes) {
    const ReadingContext context(m_path, record.number);
    // A record reused from the last one keeps nothing of it: no methods, groups or selection.
    record.molecule = CMolecule();
    record.molfile = oversized ? CString() : DecodeInputText(molfileBytes);
    try {
        record.molecule.ParseLines(record.molfile);
    } catch (const std::exception& error) {
        // Parsing an empty text replaces whatever the failed parse left in the molecule. The
        // record stays invalid because Next set valid to false beforehand.
        record.molecule.ParseLines(CString());
        record.problems.push_back(std::string("the library failed on it: ") + error.what());
        return;
    }
    // Returns before the check, which would only list errors of the empty text.
    if (oversized) {
        record.problems.emplace_back(kOversizedMolfileText);
        return;
    }
    for (const MolfileProblem& problem : ValidateMolfile(record.molfile.View())) {
        const bool isError = problem.severity == MolfileProblem::Severity::kError;
        (isError ? record.problems : record.warnings).push_back(ToUtf8(problem.message.View()));
    }
    // Used when the check found no error to explain the missing atoms; the kind is recognized from
    // the raw bytes, not the decoded text.
    if (record.molecule.GetNumAtoms() == 0 && record.problems.empty()) {
        record.problems.push_back(NotMolfileText(RecognizeInput(molfileBytes)));
    }
    record.valid = record.molecule.GetNumAtoms() > 0 && record.problems.empty();
}

bool SdFile::Next(SdFileRecord& record) {
    SdRecord raw;
    if (!m_reader->Next(raw)) {
        NoteFailure();
        return false;
    }
    record.number = raw.number;
    record.name = ToUtf8(DecodeInputText(raw.name).View());
    record.valid = false;
    record.problems.clear();
    record.warnings.clear();
    // The items are read whether or not the molfile turns out to be sound.
    ReadDataItems(raw.data, record.data);
    ReadMolecule(record, raw.oversized, raw.molfile);
    // A molfile keeps its name whatever bytes it holds; bytes that are not text are no name.
    if (record.molecule.GetNumAtoms() == 0 && ShownName(raw.name, raw.molfile).empty()) {
        record.name.clear();
    }
    // Data past the limit is a warning, so the molecule can still be valid.
    if (raw.dataOversized) {
        record.warnings.emplace_back(kOversizedDataText);
    }
    return true;
}

void SdFile::NoteFailure() {
    // A changed file is tested first, so it is named as the reason even when the reader failed
    // too. At a normal end no branch applies and m_failure is left as it was.
    if (m_input->ChangedWhileRead()) {
        m_failure = m_path + ": " + std::string(kChangedWhileReadText);
    } else if (m_reader->Failed()) {
        m_failure = m_path + ": " + m_input->ReadFailure(m_reader->Error());
    } else if (m_reader->StoppedAtLimit()) {
        m_failure = m_path + ": the reading stopped at a record past a size limit";
    }
}

}  // namespace molstruct::io

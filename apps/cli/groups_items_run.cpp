#include "groups_items_run.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "exit_status.h"
#include "molstruct/groups/detected_groups.h"
#include "molstruct/groups/group_items.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "molstruct/io/sd_file.h"
#include "molstruct/io/sd_writer.h"
#include "molstruct/io/text_encoding.h"
#include "output.h"
#include "progress_bar.h"
#include "sd_output_file.h"
#include "stored_groups_format.h"

namespace molstruct::cli {
namespace {

// The size of a plain input file, for the progress bar; -1 when it is not known in advance
// (standard input, gzip data whose unpacked size only its end tells).
std::int64_t PlainSize(const std::string& path) {
    std::error_code failed;
    if (path == "-" || path.ends_with(".gz")) {
        return -1;
    }
    const auto size = std::filesystem::file_size(path, failed);
    return failed ? -1 : static_cast<std::int64_t>(size);
}

// About the bytes a record took in its file.
std::uint64_t RecordBytes(const io::SdFileRecord& record) {
    std::uint64_t bytes = static_cast<std::uint64_t>(record.molfile.GetLength()) + 5;
    for (const io::DataItem& item : record.data) {
        bytes += static_cast<std::uint64_t>(item.name.GetLength() + item.value.GetLength()) + 8;
    }
    return bytes;
}

class StoredGroupsRun {
  public:
    StoredGroupsRun(const StoredGroupsOptions& options, Terminal& terminal)
        : m_options(options), m_terminal(terminal) {}

    int Run() {
        if (m_options.mode == StoredGroupsMode::kFill) {
            return Fill();
        }
        if (m_options.mode == StoredGroupsMode::kTable) {
            m_output.Write(kGroupTableHeader);
        }
        for (const std::string& file : m_options.files) {
            ShowFile(file);
        }
        if (!m_output.Close()) {
            m_terminal.Message(std::string("standard output: ") + std::strerror(m_output.Error()));
            m_status = kExitFailure;
        }
        return m_status;
    }

  private:
    // Reads every record of the file, handing each to visit; false when the file could not be
    // read to its end.
    template <typename Visit>
    bool ReadFile(const std::string& path, Visit visit) {
        try {
            io::SdFile file(path);
            const std::int64_t total = PlainSize(path);
            ProgressBar progress(
                m_terminal, total,
                ProgressBar::Wanted(total, m_terminal.ShowsProgress(),
                                    Terminal::StandardOutputIsTerminal() &&
                                        m_options.mode != StoredGroupsMode::kFill));
            io::SdFileRecord record;
            std::uint64_t done = 0;
            while (file.Next(record)) {
                done += RecordBytes(record);
                if (!visit(record)) {
                    return false;
                }
                progress.Update(done, static_cast<std::uint64_t>(record.number));
            }
            progress.Finish();
            if (!file.Failure().empty()) {
                m_terminal.Message(file.Failure());
                m_status = kExitFailure;
                return false;
            }
            return true;
        } catch (const std::runtime_error& error) {
            m_terminal.Message(error.what());
            m_status = kExitFailure;
            return false;
        }
    }

    std::string RecordPrefix(const std::string& path, int number) const {
        std::string prefix;
        io::AppendVisibleText(prefix, path);
        return prefix + ": record " + std::to_string(number) + ": ";
    }

    // The errors of a record that is not a molfile; the items' problems.
    void Report(const std::string& path, const io::SdFileRecord& record,
                const std::vector<std::string>& problems) {
        const std::string prefix = RecordPrefix(path, record.number);
        if (!record.valid) {
            m_status = std::max<int>(m_status, kExitNotMolfile);
            for (const std::string& problem : record.problems) {
                m_terminal.Message(prefix + problem);
            }
            if (record.problems.empty()) {
                m_terminal.Message(prefix + "not a molfile");
            }
        }
        for (const std::string& problem : problems) {
            m_terminal.Message(prefix + problem);
        }
    }

    void ShowFile(const std::string& path) {
        const CString fileText = io::DecodeInputText(path);
        const CString* file = m_options.files.size() > 1 ? &fileText : nullptr;
        std::string text;
        ReadFile(path, [&](io::SdFileRecord& record) {
            const StoredGroups stored = ParseGroupItems(record.data, record.molecule);
            Report(path, record, stored.problems);
            const StoredRecord shown{record.number, &record.name, file, &stored};
            text.clear();
            if (m_options.mode == StoredGroupsMode::kTable) {
                AppendGroupTableRows(text, shown);
            } else if (m_options.json) {
                AppendStoredGroupsJsonLine(text, shown);
            } else {
                AppendStoredGroupsText(text, shown);
            }
            m_output.Write(text);
            return !m_output.Failed();
        });
    }

    // The record's stored groups, without those of the filled method when they are replaced.
    StoredGroups KeptGroups(const std::string& path, io::SdFileRecord& record) {
        StoredGroups stored = ParseGroupItems(record.data, record.molecule);
        Report(path, record, stored.problems);
        if (m_options.replace) {
            std::erase_if(stored.groups, [this](const StoredGroup& group) {
                return group.methodId == m_options.fillMethod;
            });
        }
        return stored;
    }

    bool HasMethod(const StoredGroups& stored) const {
        for (const StoredMethod& method : stored.methods) {
            if (method.id == m_options.fillMethod) {
                return true;
            }
        }
        return false;
    }

    void FillRecord(const std::string& path, io::SdFileRecord& record, std::string& text) {
        const StoredGroups stored = KeptGroups(path, record);
        const bool keep = HasMethod(stored) && !m_options.replace;
        // The reader's molecule is reused from record to record and would keep the groups added
        // to it: each record's groups go into a molecule of its own.
        CMolecule molecule;
        molecule.ParseLines(record.molfile);
        ApplyStoredGroups(stored, molecule);
        if (record.valid && !keep) {
            const CString name = io::DecodeInputText(m_options.fillName);
            molecule.AddNewMethod(m_options.fillMethod, name);
            const MoleculePerception& perception = m_perceiver.Perceive(molecule);
            if (!perception.status.Complete()) {
                m_terminal.Message(RecordPrefix(path, record.number) +
                                   "perception stopped: its work budget was spent; the groups "
                                   "are those found up to there");
            }
            AddFunctionalGroupsToMethod(molecule, m_options.fillMethod, name,
                                        perception.functionalGroups);
        }
        if (record.valid) {
            WriteGroupItems(molecule, record.data);
        }
        try {
            io::AppendSdRecord(io::ToUtf8(record.molfile.View()), record.data, text);
        } catch (const std::invalid_argument& error) {
            m_terminal.Message(RecordPrefix(path, record.number) + "not written: " + error.what());
            m_status = std::max<int>(m_status, kExitNotMolfile);
        }
    }

    int Fill() {
        const std::string& path = m_options.files.front();
        if (SameFile(path, m_options.output)) {
            m_terminal.Message(m_options.output + ": is the input file; write to another file");
            return kExitFailure;
        }
        try {
            SdOutputFile out(m_options.output);
            std::string text;
            const bool read = ReadFile(path, [&](io::SdFileRecord& record) {
                text.clear();
                FillRecord(path, record, text);
                return out.Write(text);
            });
            std::string error;
            if (!read || !out.Commit(error)) {
                m_terminal.Message(error.empty() ? m_options.output + ": not written" : error);
                return kExitFailure;
            }
        } catch (const std::runtime_error& error) {
            m_terminal.Message(error.what());
            return kExitFailure;
        }
        return m_status;
    }

    const StoredGroupsOptions& m_options;
    Terminal& m_terminal;
    Output m_output;
    MoleculePerceiver m_perceiver;
    int m_status = kExitSuccess;
};

}  // namespace

int RunStoredGroups(const StoredGroupsOptions& options, Terminal& terminal) {
    return StoredGroupsRun(options, terminal).Run();
}

}  // namespace molstruct::cli

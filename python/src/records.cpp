// molstruct.read_sdf: the records of an SD file one after the other, each with its molecule or
// the reason it has none (not a molfile, or one with errors), split by the command line's reader.
#include <pybind11/stl.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "molecule.h"
#include "molstruct/groups/group_items.h"
#include "molstruct/io/data_items.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molfile_validation.h"
#include "record_limits.h"
#include "record_result.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// What reading a record found: why it gave no molecule (empty when it gave one), and the
// errors and warnings of its molfile.
struct RecordVerdict {
    std::string reason;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool binary = false;
};

void AddValidation(const CString& molfile, RecordVerdict& verdict) {
    for (const MolfileProblem& problem : ValidateMolfile(molfile.View())) {
        const bool error = problem.severity == MolfileProblem::Severity::kError;
        (error ? verdict.errors : verdict.warnings).push_back(io::ToUtf8(problem.message.View()));
    }
    if (!verdict.errors.empty()) {
        verdict.reason = verdict.errors.front();
    }
}

RecordVerdict ReadRecord(const io::SdRecordView& record, CMolecule& molecule) {
    RecordVerdict verdict;
    if (record.oversized) {
        verdict.reason = kOversizedMolfile;
        return verdict;
    }
    const CString molfile = io::DecodeInputText(record.molfile);
    try {
        molecule.ParseLines(molfile);
    } catch (const std::exception& error) {
        verdict.reason = std::string("the library failed on it: ") + error.what();
        return verdict;
    }
    if (molecule.GetNumAtoms() > 0) {
        AddValidation(molfile, verdict);
        return verdict;
    }
    const io::InputKind kind = io::RecognizeInput(record.molfile);
    verdict.binary = io::IsBinaryKind(kind);
    verdict.reason = io::NotMolfileText(kind);
    return verdict;
}

py::tuple StrTuple(const std::vector<std::string>& texts) {
    py::tuple tuple(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        tuple[i] = py::str(texts[i]);
    }
    return tuple;
}

class SdRecordIterator {
  public:
    SdRecordIterator(std::unique_ptr<io::InputFile> input, bool data, py::object moleculeType)
        : m_input(std::move(input)),
          m_name(m_input->DisplayName()),
          m_reader(*m_input),
          m_data(data),
          m_moleculeType(std::move(moleculeType)) {
        // The items are read for the stored groups even when no dict of them is asked for.
        m_reader.KeepData(true);
    }

    SdRecordResult Next() {
        py::object molecule = m_moleculeType();
        PyMolecule& target = molecule.cast<PyMolecule&>();
        io::SdRecordView record;
        RecordVerdict verdict;
        StoredGroups stored;
        bool read = false;
        {
            const py::gil_scoped_release released;
            const std::lock_guard lock(target.Lock());
            read = m_reader.Next(record);
            if (read) {
                m_last = {record.number, record.oversized};
                const io::ReadingContext context(m_name, record.number);
                verdict = ReadRecord(record, target);
                io::ReadDataItems(record.data, m_items);
                stored = ParseGroupItems(m_items, target);
                if (verdict.reason.empty()) {
                    ApplyStoredGroups(stored, target);
                }
            }
        }
        if (!read) {
            Finish();
        }
        SdRecordResult result;
        result.number = record.number;
        const bool good = verdict.reason.empty();
        result.name = verdict.binary ? py::str() : ToPython(io::DecodeInputText(record.name));
        result.molecule = good ? molecule : py::none();
        result.error = good ? py::object(py::none()) : py::str(verdict.reason);
        result.data = m_data ? py::object(DataDict()) : py::object(py::none());
        result.problems = Problems(verdict, m_data && record.dataOversized, record.number);
        result.warnings = StrTuple(verdict.warnings);
        result.groups = GroupDicts(stored);
        result.groupProblems = StrTuple(stored.problems);
        LogGroupProblems(stored, record.number);
        return result;
    }

  private:
    [[noreturn]] void Finish() {
        if (m_reader.StoppedAtLimit()) {
            // A stream may never end: it is not read past a record beyond a limit.
            const std::string stop =
                io::ReadingPrefix(m_name, m_last.number) +
                (m_last.oversizedMolfile ? kOversizedMolfile : kOversizedData) +
                "; the input is not read on";
            PyErr_SetString(PyExc_OSError, stop.c_str());
            throw py::error_already_set();
        }
        if (m_reader.Failed()) {
            const std::string failure = m_name + ": " + m_input->ReadFailure(m_reader.Error());
            PyErr_SetString(PyExc_OSError, failure.c_str());
            throw py::error_already_set();
        }
        throw py::stop_iteration();
    }

    // The record's problems; dropped data items, which leave the record looking whole, are
    // logged as well, as the command line reports them.
    py::tuple Problems(const RecordVerdict& verdict, bool dataDropped, int number) const {
        py::list problems;
        if (verdict.errors.empty() && !verdict.reason.empty()) {
            problems.append(py::str(verdict.reason));
        }
        for (const std::string& error : verdict.errors) {
            problems.append(py::str(error));
        }
        if (dataDropped) {
            problems.append(py::str(kOversizedData));
            py::module_::import("logging")
                .attr("getLogger")("molstruct")
                .attr("warning")(io::ReadingPrefix(m_name, number) + kOversizedData);
        }
        return py::tuple(problems);
    }

    // One value per name: the first item of the name, as the command line's JSON has it.
    py::dict DataDict() const {
        py::dict items;
        for (const io::DataItem& item : m_items) {
            py::object name = ToPython(item.name);
            if (!items.contains(name)) {
                items[name] = ToPython(item.value);
            }
        }
        return items;
    }

    static py::tuple GroupDicts(const StoredGroups& stored) {
        py::tuple groups(stored.groups.size());
        for (std::size_t i = 0; i < stored.groups.size(); ++i) {
            const StoredGroup& group = stored.groups[i];
            py::dict entry;
            entry["method"] = group.methodId;
            entry["method_name"] = ToPython(group.methodName);
            entry["number"] = group.number;
            entry["name"] = ToPython(group.name);
            entry["color"] = py::str(ColorHex(group.color));
            entry["atoms"] = py::cast(group.atoms);
            groups[i] = entry;
        }
        return groups;
    }

    void LogGroupProblems(const StoredGroups& stored, int number) const {
        if (stored.problems.empty()) {
            return;
        }
        py::object logger = py::module_::import("logging").attr("getLogger")("molstruct");
        for (const std::string& problem : stored.problems) {
            logger.attr("warning")(io::ReadingPrefix(m_name, number) + problem);
        }
    }

    std::unique_ptr<io::InputFile> m_input;
    std::string m_name;
    io::SdReader m_reader;
    bool m_data;
    py::object m_moleculeType;
    std::vector<io::DataItem> m_items;
    struct LastRecord {
        int number = 0;
        bool oversizedMolfile = false;
    } m_last;
};

}  // namespace

std::unique_ptr<io::InputFile> OpenPath(const std::string& path) {
    int error = 0;
    std::unique_ptr<io::InputFile> input;
    {
        const py::gil_scoped_release released;
        input = io::InputFile::Open(path, error);
    }
    if (!input) {
        RaiseOsError(error, path);
    }
    return input;
}

void RaiseOsError(int error, const std::string& file) {
    errno = error;
    PyErr_SetFromErrnoWithFilename(PyExc_OSError, file.c_str());
    throw py::error_already_set();
}

void RegisterRecords(py::module_& module) {
    py::class_<SdRecordResult>(module, "Record")
        .def_readonly("number", &SdRecordResult::number, "1-based position in its file")
        .def_readonly("name", &SdRecordResult::name)
        .def_readonly("molecule", &SdRecordResult::molecule)
        .def_readonly("error", &SdRecordResult::error)
        .def_readonly("data", &SdRecordResult::data)
        .def_readonly("problems", &SdRecordResult::problems,
                      "What makes the record no molecule (every error of its molfile, or why it "
                      "is none) and data items dropped past 16 MiB, as a tuple of messages")
        .def_readonly("warnings", &SdRecordResult::warnings,
                      "What is unusual in the record's molfile but still read, as a tuple of "
                      "messages")
        .def_readonly("groups", &SdRecordResult::groups,
                      "The groups stored in the record's MOLSTRUCT_GROUPS item, as dicts with "
                      "method, method_name, number, name, color (#rrggbb) and atoms (0-based); "
                      "the record's molecule has them as its methods and groups")
        .def_readonly("group_problems", &SdRecordResult::groupProblems,
                      "What of the record's MOLSTRUCT_GROUPS and MOLSTRUCT_NUMBERS items could "
                      "not be read, as a tuple of messages (each also logged as a warning)")
        .def("__repr__", [](const SdRecordResult& r) {
            return py::str("Record({}, {!r}, {})")
                .format(r.number, r.name,
                        r.error.is_none() ? py::str("molecule") : py::repr(r.error));
        });
    py::class_<SdRecordIterator>(module, "_SdRecordIterator")
        .def(py::init([](const std::string& path, bool data, py::object moleculeType) {
                 return std::make_unique<SdRecordIterator>(OpenPath(path), data,
                                                           std::move(moleculeType));
             }),
             py::arg("path"), py::arg("data"), py::arg("molecule_type"))
        .def(py::init([](int fd, const std::string& name, bool data, py::object moleculeType) {
                 return std::make_unique<SdRecordIterator>(
                     std::make_unique<io::InputFile>(fd, true, name), data,
                     std::move(moleculeType));
             }),
             py::arg("fd"), py::arg("name"), py::arg("data"), py::arg("molecule_type"))
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &SdRecordIterator::Next);
}

}  // namespace molstruct::python

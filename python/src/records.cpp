// molstruct.read_sdf: the records of an SD file one after the other, each with its molecule or
// the reason it has none, split by the command line's reader.
#include <pybind11/stl.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "data_items.h"
#include "input_file.h"
#include "input_kind.h"
#include "message_context.h"
#include "molecule.h"
#include "record_limits.h"
#include "sd_reader.h"
#include "text.h"
#include "text_encoding.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// One record as read_sdf gives it.
struct SdRecordResult {
    int number = 0;
    py::object name;
    py::object molecule;  // None when the record is not a molfile
    py::object error;     // the reason, or None
    py::object data;      // dict of the data items, or None when they were not read
    py::tuple problems;   // what the command line reports about the record, in its words
};

// Why a record gave no molecule, as the command line says it; empty when it gave one.
std::string RecordProblem(const cli::SdRecordView& record, CMolecule& molecule, bool& binary) {
    binary = false;
    if (record.oversized) {
        return kOversizedMolfile;
    }
    try {
        molecule.ParseLines(cli::DecodeInputText(record.molfile));
    } catch (const std::exception& error) {
        return std::string("the library failed on it: ") + error.what();
    }
    if (molecule.GetNumAtoms() > 0) {
        return std::string();
    }
    const cli::InputKind kind = cli::RecognizeInput(record.molfile);
    binary = cli::IsBinaryKind(kind);
    return cli::NotMolfileText(kind);
}

class SdRecordIterator {
  public:
    SdRecordIterator(std::unique_ptr<cli::InputFile> input, bool data, py::object moleculeType)
        : m_input(std::move(input)),
          m_name(m_input->DisplayName()),
          m_reader(*m_input),
          m_data(data),
          m_moleculeType(std::move(moleculeType)) {
        m_reader.KeepData(data);
    }

    SdRecordResult Next() {
        py::object molecule = m_moleculeType();
        PyMolecule& target = molecule.cast<PyMolecule&>();
        cli::SdRecordView record;
        std::string problem;
        bool binary = false;
        bool read = false;
        {
            const py::gil_scoped_release released;
            const std::lock_guard lock(target.Lock());
            read = m_reader.Next(record);
            if (read) {
                m_last = {record.number, record.oversized};
                const cli::ReadingContext context(m_name, record.number);
                problem = RecordProblem(record, target, binary);
                if (m_data) {
                    cli::ReadDataItems(record.data, m_items);
                }
            }
        }
        if (!read) {
            Finish();
        }
        SdRecordResult result;
        result.number = record.number;
        result.name = binary ? py::str() : ToPython(cli::DecodeInputText(record.name));
        result.molecule = problem.empty() ? molecule : py::none();
        result.error = problem.empty() ? py::object(py::none()) : py::str(problem);
        result.data = m_data ? py::object(DataDict()) : py::object(py::none());
        result.problems = Problems(problem, m_data && record.dataOversized, record.number);
        return result;
    }

  private:
    [[noreturn]] void Finish() {
        if (m_reader.StoppedAtLimit()) {
            // A stream may never end: it is not read past a record beyond a limit.
            const std::string stop = cli::ReadingPrefix(m_name, m_last.number) +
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
    py::tuple Problems(const std::string& problem, bool dataDropped, int number) const {
        py::list problems;
        if (!problem.empty()) {
            problems.append(py::str(problem));
        }
        if (dataDropped) {
            problems.append(py::str(kOversizedData));
            py::module_::import("logging")
                .attr("getLogger")("molstruct")
                .attr("warning")(cli::ReadingPrefix(m_name, number) + kOversizedData);
        }
        return py::tuple(problems);
    }

    py::dict DataDict() const {
        py::dict items;
        for (const cli::DataItem& item : m_items) {
            items[ToPython(item.name)] = ToPython(item.value);
        }
        return items;
    }

    std::unique_ptr<cli::InputFile> m_input;
    std::string m_name;
    cli::SdReader m_reader;
    bool m_data;
    py::object m_moleculeType;
    std::vector<cli::DataItem> m_items;
    struct LastRecord {
        int number = 0;
        bool oversizedMolfile = false;
    } m_last;
};

std::unique_ptr<cli::InputFile> OpenPath(const std::string& path) {
    int error = 0;
    std::unique_ptr<cli::InputFile> input;
    {
        const py::gil_scoped_release released;
        input = cli::InputFile::Open(path, error);
    }
    if (!input) {
        RaiseOsError(error, path);
    }
    return input;
}

}  // namespace

void RaiseOsError(int error, const std::string& file) {
    errno = error;
    PyErr_SetFromErrnoWithFilename(PyExc_OSError, file.c_str());
    throw py::error_already_set();
}

void RegisterRecords(py::module_& module) {
    module.attr("_MAX_MOLFILE_BYTES") = cli::SdReader::kMaxMolfileBytes;
    py::class_<SdRecordResult>(module, "Record")
        .def_readonly("number", &SdRecordResult::number, "1-based position in its file")
        .def_readonly("name", &SdRecordResult::name)
        .def_readonly("molecule", &SdRecordResult::molecule)
        .def_readonly("error", &SdRecordResult::error)
        .def_readonly("data", &SdRecordResult::data)
        .def_readonly("problems", &SdRecordResult::problems,
                      "What the command line reports about the record (why it is no molecule, "
                      "data items dropped past 16 MiB), as a tuple of its messages")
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
                     std::make_unique<cli::InputFile>(fd, true, name), data,
                     std::move(moleculeType));
             }),
             py::arg("fd"), py::arg("name"), py::arg("data"), py::arg("molecule_type"))
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &SdRecordIterator::Next);
}

}  // namespace molstruct::python

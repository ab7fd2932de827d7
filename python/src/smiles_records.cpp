// molstruct.read_smiles: the records of a SMILES file, a structure a line, each with its
// molecule or the reader's reason it has none, read as the command line reads such files.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "bindings.h"
#include "molecule.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/structure_molfile.h"
#include "molstruct/io/text_encoding.h"
#include "record_limits.h"
#include "record_result.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Why the record's line gives no molecule; empty when the molecule was read into target (a
// SMILES's molecule made when first used, as from_smiles makes it).
std::string ReadStructureLine(io::SdRecord& record, io::SmilesLayout layout, PyMolecule& target) {
    // An oversized record is turned down before its text is looked at.
    if (record.oversized) {
        return kOversizedMolfile;
    }
    // Anything that is not InChI text is taken as SMILES. The two kinds part here: a SMILES leaves
    // an atom and bond table for later use, an InChI is turned into a molfile and parsed at once.
    if (!io::IsInchiText(record.molfile)) {
        io::SmilesReadResult read = io::ReadSmiles(record.molfile);
        if (!read.ok()) {
            return read.error->message;
        }
        // The name has to be put on the table before the move, as the table belongs to target
        // afterwards.
        read.table.name = record.name;
        target.DeferTable(std::move(read.table), layout);
        return {};
    }
    // The conversion works in place: it leaves either a problem or, in record.molfile, the text
    // that ParseLines reads below.
    io::ConvertStructureRecord(record, layout);
    if (!record.problem.empty()) {
        return record.problem;
    }
    try {
        target.ParseLines(io::DecodeInputText(record.molfile));
    } catch (const std::exception& error) {
        // The exception becomes this record's reason, so one bad line does not end the iteration
        // over the file.
        return std::string("the library failed on it: ") + error.what();
    }
    return {};
}

// The structure reader's warnings, a line each, as a tuple of str.
py::tuple WarningsOf(std::string_view lines) {
    // Collected in a list because the number of warnings is not known beforehand; the tuple is
    // made from it at the end.
    py::list warnings;
    for (const std::string_view warning : io::StructureWarningLines(lines)) {
        warnings.append(py::str(warning.data(), warning.size()));
    }
    return py::tuple(warnings);
}

// Python iterator over one file. Each step makes a new molecule object, reads the next line into
// it without the GIL, and then builds the result with the GIL held again.
class SmilesRecordIterator {
  public:
    SmilesRecordIterator(std::unique_ptr<io::InputFile> input, bool layout, py::object moleculeType)
        : m_input(std::move(input)),
          m_name(m_input->DisplayName()),
          m_reader(*m_input),
          m_layout(layout ? io::SmilesLayout::kLaidOut : io::SmilesLayout::kNone),
          m_moleculeType(std::move(moleculeType)) {}

    SdRecordResult Next() {
        // Made while the GIL is still held, and before it is known whether a record is left; at
        // the end of the file this object is simply dropped.
        py::object molecule = m_moleculeType();
        PyMolecule& target = molecule.cast<PyMolecule&>();
        std::string reason;
        bool read = false;
        {
            // The GIL is given up before the molecule's lock is taken, so this thread never waits
            // for that lock while holding the GIL. The scope ends in reverse order: the lock is
            // released first, then the GIL is taken back. No Python object may be created or
            // changed in this block.
            const py::gil_scoped_release released;
            const std::lock_guard lock(target.Lock());
            read = m_reader.Next(m_record);
            if (read) {
                const io::ReadingContext context(m_name, m_record.number);
                reason = ReadStructureLine(m_record, m_layout, target);
            }
        }
        if (!read) {
            Finish();
        }
        SdRecordResult result;
        result.number = m_record.number;
        result.name = ToPython(io::DecodeInputText(m_record.name));
        // An empty reason is the sign of success. Otherwise the molecule, which may be partly
        // filled, is left out of the result and the reason appears both as the error and as the
        // only entry of problems.
        if (reason.empty()) {
            result.molecule = molecule;
            result.error = py::none();
            result.problems = py::tuple();
            result.warnings = WarningsOf(m_record.warnings);
        } else {
            result.molecule = py::none();
            result.error = py::str(reason);
            result.problems = py::make_tuple(py::str(reason));
        }
        result.data = py::none();
        return result;
    }

  private:
    // Called once the reader gives no more records, and leaves by an exception in either case:
    // OSError with the file's name when reading failed, StopIteration at a regular end. Without
    // the distinction a read error would look like a shorter file.
    [[noreturn]] void Finish() {
        if (m_reader.Failed()) {
            const std::string failure = m_name + ": " + m_input->ReadFailure(m_reader.Error());
            PyErr_SetString(PyExc_OSError, failure.c_str());
            throw py::error_already_set();
        }
        throw py::stop_iteration();
    }

    // Must stay declared before m_name and m_reader, which are initialized from it; members are
    // built in declaration order and destroyed in reverse.
    std::unique_ptr<io::InputFile> m_input;
    std::string m_name;
    io::StructureLineReader m_reader;
    io::SmilesLayout m_layout;
    // Called with no arguments for each record; what it returns must be convertible to PyMolecule,
    // or the cast in Next throws.
    py::object m_moleculeType;
    // Reused from step to step; its number, name and warnings are read after the GIL is back.
    io::SdRecord m_record;
};

}  // namespace

void RegisterSmilesRecords(py::module_& module) {
    py::class_<SmilesRecordIterator>(module, "_SmilesRecordIterator")
        .def(py::init([](const std::string& path, bool layout, py::object moleculeType) {
                 return std::make_unique<SmilesRecordIterator>(OpenPath(path), layout,
                                                               std::move(moleculeType));
             }),
             py::arg("path"), py::arg("layout"), py::arg("molecule_type"))
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &SmilesRecordIterator::Next);
}

}  // namespace molstruct::python

#include "convert_command.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "arguments.h"
#include "exit_status.h"
#include "molstruct/io/data_items.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/molecule_layout.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/record_reader.h"
#include "molstruct/io/sd_writer.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molfile_validation.h"
#include "output.h"
#include "sd_output_file.h"

namespace molstruct::cli {

const char* const kConvertHelp =
    "usage: molstruct convert [--format sd|smi|mol] [--record N] -o OUT FILE...\n"
    "\n"
    "Reads molfiles, SD files and SMILES files (SMILES or InChI a line, then an optional\n"
    "name; \"-\" is standard input, .gz files are inflated) and writes their records to OUT:\n"
    "  sd   an SD file: each molfile with its data items; a record without 2D coordinates\n"
    "       (a SMILES, an InChI) gets them from the layout\n"
    "  smi  a SMILES file: each record's canonical SMILES, a tab and its name\n"
    "  mol  a molfile of one record (the first, or --record N)\n"
    "\n"
    "  -o OUT         the output (gzip when it ends in .gz); it appears only when the run\n"
    "                 succeeded and is never one of the inputs\n"
    "  --format F     sd, smi or mol; without it, from OUT's extension (.sd, .sdf, .smi,\n"
    "                 .smiles, .mol, before an optional .gz)\n"
    "  --record N     the record a molfile is made of (1-based, counted over the inputs)\n"
    "  --help         show this help\n"
    "\n"
    "A record that is no sound molecule is reported and left out; the others are written.\n"
    "Exit status: 0 on success, 1 when a record could not be converted, 2 for usage and I/O\n"
    "errors and when the record asked for is missing.\n";

namespace {

enum class OutputFormat { kUnknown, kSd, kSmiles, kMolfile };

struct ConvertOptions {
    bool help = false;
    OutputFormat format = OutputFormat::kUnknown;
    int record = 0;
    std::string output;
    std::vector<std::string> files;
};

constexpr int kMaxRecord = 2147483647;

OutputFormat FormatNamed(std::string_view name) {
    if (name == "sd" || name == "sdf") {
        return OutputFormat::kSd;
    }
    if (name == "smi" || name == "smiles") {
        return OutputFormat::kSmiles;
    }
    return name == "mol" ? OutputFormat::kMolfile : OutputFormat::kUnknown;
}

// The format an output's name says: its extension before an optional ".gz", in any case.
OutputFormat FormatOfPath(std::string_view path) {
    if (io::HasGzipExtension(path)) {
        path.remove_suffix(3);
    }
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return OutputFormat::kUnknown;
    }
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return FormatNamed(extension);
}

ConvertOptions ParseConvertOptions(std::vector<std::string> arguments) {
    ConvertOptions options;
    ArgumentReader reader(std::move(arguments));
    std::string value;
    while (reader.Next()) {
        if (reader.IsHelp()) {
            options.help = true;
        } else if (reader.TakeValue("--format", value)) {
            options.format = FormatNamed(value);
            if (options.format == OutputFormat::kUnknown) {
                throw UsageError("--format: unknown format '" + value + "' (sd, smi or mol)");
            }
        } else if (reader.TakeValue("--record", value)) {
            options.record = ParsePositiveInt("--record", value, kMaxRecord);
        } else if (reader.TakeValue("-o", value)) {
            options.output = value;
        } else if (!reader.IsOption()) {
            options.files.push_back(reader.Current());
        } else {
            reader.RejectOption();
        }
    }
    if (options.help) {
        return options;
    }
    if (options.files.empty()) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
    if (options.output.empty()) {
        throw UsageError("no output given (-o OUT)");
    }
    if (options.format == OutputFormat::kUnknown) {
        options.format = FormatOfPath(options.output);
        if (options.format == OutputFormat::kUnknown) {
            throw UsageError("cannot tell the format of '" + options.output +
                             "' from its name; give --format sd, smi or mol");
        }
    }
    if (options.record != 0 && options.format != OutputFormat::kMolfile) {
        throw UsageError("--record is for molfile output (--format mol)");
    }
    for (const std::string& file : options.files) {
        if (file != "-" && SameFile(file, options.output)) {
            throw UsageError("the output '" + options.output + "' is one of the inputs");
        }
    }
    return options;
}

// The molecule of a record, or null with the reason it is none.
std::unique_ptr<CMolecule> MoleculeOfRecord(const io::SdRecord& record, std::string& problem) {
    if (record.oversized) {
        problem = io::kOversizedMolfileText;
        return nullptr;
    }
    if (!record.problem.empty()) {
        problem = record.problem;
        return nullptr;
    }
    const CString text = io::DecodeInputText(record.molfile);
    for (const MolfileProblem& found : ValidateMolfile(text.View())) {
        if (found.severity == MolfileProblem::Severity::kError) {
            problem = io::ToUtf8(found.message.View());
            return nullptr;
        }
    }
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(text);
    if (molecule->GetNumAtoms() == 0) {
        problem = io::NotMolfileText(io::RecognizeInput(record.molfile));
        return nullptr;
    }
    return molecule;
}

// The record's molfile text, laid out in 2D when its coordinates cannot be drawn as they are.
std::string DrawableMolfile(const io::SdRecord& record, CMolecule& molecule) {
    if (!io::NeedsLayout(molecule)) {
        return record.molfile;
    }
    const std::unique_ptr<CMolecule> laidOut = io::LaidOutMolecule(molecule);
    if (!laidOut) {
        throw std::runtime_error("its molfile cannot be given 2D coordinates");
    }
    return io::ToUtf8(laidOut->GetMolfileString().View());
}

// Writes the records of the inputs in one format, reporting those that cannot be converted.
class Converter {
  public:
    Converter(const ConvertOptions& options, Terminal& terminal, SdOutputFile& output)
        : m_options(options), m_terminal(terminal), m_output(output) {}

    // False on an input that cannot be read.
    bool ConvertFile(const std::string& path) {
        int error = 0;
        const std::unique_ptr<io::InputFile> input = io::InputFile::Open(path, error);
        if (!input) {
            m_terminal.Message(io::InputDisplayName(path) + ": " + std::strerror(error));
            return false;
        }
        io::RecordReader reader(*input, path);
        reader.KeepData(m_options.format == OutputFormat::kSd);
        io::SdRecord record;
        while (!Done() && reader.Next(record)) {
            ++m_seen;
            Convert(record, input->DisplayName());
        }
        if (reader.Failed()) {
            m_terminal.Message(input->DisplayName() + ": " + input->ReadFailure(reader.Error()));
            return false;
        }
        return true;
    }

    int invalid() const { return m_invalid; }
    int written() const { return m_written; }

  private:
    // A molfile is made of one record only.
    bool Done() const {
        return m_options.format == OutputFormat::kMolfile && m_seen >= WantedRecord();
    }
    int WantedRecord() const { return m_options.record == 0 ? 1 : m_options.record; }

    void Convert(const io::SdRecord& record, const std::string& fileName) {
        if (m_options.format == OutputFormat::kMolfile && m_seen != WantedRecord()) {
            return;
        }
        const io::ReadingContext context(fileName, record.number);
        std::string problem;
        std::unique_ptr<CMolecule> molecule = MoleculeOfRecord(record, problem);
        if (!molecule) {
            m_terminal.Message(io::CurrentReadingPrefix() + problem);
            ++m_invalid;
            return;
        }
        try {
            m_text.clear();
            AppendConverted(record, *molecule);
        } catch (const std::exception& failure) {
            m_terminal.Message(io::CurrentReadingPrefix() + failure.what());
            ++m_invalid;
            return;
        }
        m_output.Write(m_text);
        ++m_written;
    }

    void AppendConverted(const io::SdRecord& record, CMolecule& molecule) {
        switch (m_options.format) {
            case OutputFormat::kSmiles:
                m_text.append(io::SmilesOf(molecule)).push_back('\t');
                m_text.append(record.name).push_back('\n');
                break;
            case OutputFormat::kMolfile:
                m_text = DrawableMolfile(record, molecule);
                break;
            default: {
                std::vector<io::DataItem> items;
                io::ReadDataItems(record.data, items);
                io::AppendSdRecord(DrawableMolfile(record, molecule), items, m_text);
                break;
            }
        }
    }

    const ConvertOptions& m_options;
    Terminal& m_terminal;
    SdOutputFile& m_output;
    std::string m_text;
    int m_seen = 0;
    int m_invalid = 0;
    int m_written = 0;
};

int PrintHelp() {
    Output output;
    output.Write(kConvertHelp);
    return output.Close() ? kExitSuccess : kExitFailure;
}

}  // namespace

int RunConvert(std::vector<std::string> arguments, Terminal& terminal) {
    const ConvertOptions options = ParseConvertOptions(std::move(arguments));
    if (options.help) {
        return PrintHelp();
    }
    std::unique_ptr<SdOutputFile> output;
    try {
        output = std::make_unique<SdOutputFile>(options.output);
    } catch (const std::runtime_error& error) {
        terminal.Message(error.what());
        return kExitFailure;
    }
    Converter converter(options, terminal, *output);
    for (const std::string& file : options.files) {
        if (!converter.ConvertFile(file)) {
            return kExitFailure;  // the output is not made: the temporary file goes
        }
    }
    if (options.format == OutputFormat::kMolfile && converter.written() == 0 &&
        converter.invalid() == 0) {
        terminal.Message("there is no record " +
                         std::to_string(options.record == 0 ? 1 : options.record));
        return kExitFailure;
    }
    std::string error;
    if (!output->Commit(error)) {
        terminal.Message(error);
        return kExitFailure;
    }
    return converter.invalid() > 0 ? kExitNotMolfile : kExitSuccess;
}

}  // namespace molstruct::cli

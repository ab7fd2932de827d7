#include "filter_smiles.h"

#include <stdexcept>
#include <utility>

#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molecule.h"

namespace molstruct::cli {
namespace {

// The next line of text from pos, without its line end; pos moves past the line end.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

bool IsRecordEnd(std::string_view line) {
    return line.starts_with("$$$$") && line.find_first_not_of(" \t", 4) == std::string_view::npos;
}

// The molecule of a record's molfile text; null when it has no atom.
std::unique_ptr<CMolecule> MoleculeOf(std::string_view molfile) {
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(io::DecodeInputText(molfile));
    if (molecule->GetNumAtoms() == 0) {
        return nullptr;
    }
    return molecule;
}

class MoleculeRequiredSelector : public io::RecordSelector {
  public:
    explicit MoleculeRequiredSelector(std::unique_ptr<io::RecordSelector> inner)
        : m_inner(std::move(inner)) {}

    bool Keep(const io::SdRecordView& record, const std::string& fileName) override {
        if (m_inner && !m_inner->Keep(record, fileName)) {
            return false;
        }
        if (!MoleculeOf(record.molfile)) {
            // A structure line that could not be read says why.
            throw std::runtime_error(record.problem.empty()
                                         ? std::string("it holds no molecule to write as SMILES")
                                         : std::string(record.problem));
        }
        return true;
    }

  private:
    std::unique_ptr<io::RecordSelector> m_inner;
};

}  // namespace

SelectorMaker RequiringMolecule(SelectorMaker inner) {
    return [inner = std::move(inner)]() -> std::unique_ptr<io::RecordSelector> {
        return std::make_unique<MoleculeRequiredSelector>(inner ? inner() : nullptr);
    };
}

// Each record: its name line, the molfile up to "M  END", data items, then its "$$$$" line. The
// name line is never taken for the record's end.
bool SmilesLineWriter::Write(std::string_view records) {
    m_lines.clear();
    std::size_t pos = 0;
    while (pos < records.size()) {
        const std::size_t start = pos;
        const std::string_view name = NextLine(records, pos);
        std::size_t molfileEnd = pos;
        bool molfileDone = false;
        while (pos < records.size()) {
            const std::size_t lineStart = pos;
            const std::string_view line = NextLine(records, pos);
            if (IsRecordEnd(line)) {
                molfileEnd = molfileDone ? molfileEnd : lineStart;
                break;
            }
            if (!molfileDone && line.starts_with("M  END")) {
                molfileDone = true;
                molfileEnd = pos;
            }
        }
        const std::unique_ptr<CMolecule> molecule =
            MoleculeOf(records.substr(start, molfileEnd - start));
        if (molecule) {  // the selector kept only records with a molecule
            m_lines += io::SmilesOf(*molecule);
            m_lines += '\t';
            m_lines += name;
            m_lines += '\n';
        }
    }
    return m_out(m_lines);
}

}  // namespace molstruct::cli

#pragma once
// SMILES output of filter: each kept record as its canonical SMILES, a tab and its name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "molstruct/io/info_run.h"

namespace molstruct::cli {

using SelectorMaker = std::function<std::unique_ptr<io::RecordSelector>()>;

// Selectors that keep what those of inner keep (every record when inner is empty) of the
// records that hold a molecule; a record without one is left out with a message that says so.
SelectorMaker RequiringMolecule(SelectorMaker inner);

// Turns the text of whole SD records, batch after batch, into SMILES lines for out.
class SmilesLineWriter {
  public:
    explicit SmilesLineWriter(std::function<bool(std::string_view)> out) : m_out(std::move(out)) {}

    // False when out refused the lines.
    bool Write(std::string_view records);

  private:
    std::function<bool(std::string_view)> m_out;
    std::string m_lines;
};

}  // namespace molstruct::cli

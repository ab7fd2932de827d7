#pragma once
// Molecule tables and what the InChI library gave, as lines of text: the form in which they pass
// to and from the InChI worker process. Internal.
#include <cstddef>
#include <string>
#include <string_view>

#include "molstruct/io/inchi.h"

namespace molstruct::io {

// The table the library is to write the InChI of: "C" when it has coordinates, then
// "A symbol charge radical mass hydrogens valence x y z" per atom and "B atom1 atom2 type stereo"
// per bond. Symbols must hold no tab or line end.
std::string TextOfMoleculeTable(const MoleculeTable& table);

// The table of the text; false when the text is not one TextOfMoleculeTable makes.
bool MoleculeTableOfText(std::string_view text, MoleculeTable& table);

// One line a field: "E error", "W warning", "A symbol charge radical mass hydrogens" per atom,
// then "B atom1 atom2 type" per bond (fields separated by tabs).
std::string TextOfInchiTable(const InchiTable& read);

// The table of the text; false when the text is not one TextOfInchiTable makes, or holds more
// than maxAtoms atoms or a bond to an atom it lacks.
bool InchiTableOfText(std::string_view text, std::size_t maxAtoms, InchiTable& read);

// An InChI written by the library as lines: "I inchi", "K key", "W warning", "E error".
std::string TextOfInchiResult(const InchiResult& written);

// The result of the text; false when the text is not one TextOfInchiResult makes.
bool InchiResultOfText(std::string_view text, InchiResult& written);

}  // namespace molstruct::io

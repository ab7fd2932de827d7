#pragma once

#include <map>
#include <string>

#include "molstruct/model/molecule_table.h"

namespace molstruct::testing {

// The Hill formula of a table as RDKit writes it (C, H, then the other elements alphabetically;
// H first without carbon), with the total charge after it as "+", "-2"; "*" atoms left out.
inline std::string HillFormula(const MoleculeTable& table) {
    std::map<std::string, int> counts;
    int charge = 0;
    for (const TableAtom& atom : table.atoms) {
        if (atom.symbol != "*") {
            ++counts[atom.symbol];
        }
        counts["H"] += atom.hydrogens > 0 ? atom.hydrogens : 0;
        charge += atom.charge;
    }
    std::string formula;
    const auto append = [&](const std::string& symbol, int count) {
        if (count > 0) {
            formula += symbol + (count > 1 ? std::to_string(count) : "");
        }
    };
    append("C", counts["C"]);
    append("H", counts["H"]);
    for (const auto& [symbol, count] : counts) {
        if (symbol != "C" && symbol != "H") {
            append(symbol, count);
        }
    }
    if (charge != 0) {
        formula += charge > 0 ? "+" : "-";
        if (charge > 1 || charge < -1) {
            formula += std::to_string(charge > 0 ? charge : -charge);
        }
    }
    return formula;
}

}  // namespace molstruct::testing

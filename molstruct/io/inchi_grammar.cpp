/*
 * Refuses text that is plainly no InChI by scanning the string alone, before any costlier reading.
 * InchiOutlineProblem goes from the prefix to the characters, then splits the body at '/' and
 * counts the formula's components, against which LayersProblem holds the later layers. Each check
 * hands back a sentence for the user, and an empty string lets the text go on. AtomCountProblem
 * answers in the same way for a molecule about to be written.
 */
#include "molstruct/io/inchi_grammar.h"

#include <vector>

namespace molstruct::io {
namespace {

constexpr std::string_view kStandardPrefix = "InChI=1S/";
constexpr std::string_view kPrefix = "InChI=1/";

// The largest count the formula may state: the library sizes its tables by it.
constexpr long long kMaxFormulaCount = 4 * static_cast<long long>(kMaxInchiAtoms);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsInchiCharacter(char c) {
    return IsDigit(c) || IsUpper(c) || IsLower(c) ||
           std::string_view("()+-,;./*?").find(c) != std::string_view::npos;
}

std::string CharacterName(char c) {
    // The cast keeps bytes from 128 up from turning into negative numbers. A space lies below the
    // quoted range, so it is reported as "byte 32".
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7f) {
        return std::string("'") + c + "'";
    }
    return "byte " + std::to_string(code);
}

// Reads the decimal number at text[at]; false when it has more digits than a count can have.
bool ReadCount(std::string_view text, std::size_t& at, long long& count) {
    count = 0;
    // Text without a digit here gives true with count 0 and at unmoved. Callers compare at with
    // its old value to tell a missing number from a written 0.
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        // Six digits pass and a seventh is refused: 999999 is read, 1000000 is not. This also
        // keeps count far from overflowing.
        if (at - start >= 6) {
            return false;
        }
        count = count * 10 + (text[at] - '0');
        ++at;
    }
    return true;
}

// Gives at least one part, as an empty text yields one empty part, so callers may read the first
// without a check. "a..b" split at '.' gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// One component of the formula ("2C2H6O"): its multiplier, or -1 when it is malformed.
long long FormulaComponent(std::string_view component) {
    std::size_t at = 0;
    long long multiplier = 0;
    // "2C2H6O" gives multiplier 2 with at 1, while "C2H6O" leaves both at 0, which the last line
    // turns into 1. A written 0, as in "0C", is refused.
    if (!ReadCount(component, at, multiplier) || (at > 0 && multiplier == 0)) {
        return -1;
    }
    // Nothing follows the multiplier, as in "2", or the component is empty, as between two dots.
    if (at == component.size()) {
        return -1;
    }
    while (at < component.size()) {
        if (!IsUpper(component[at])) {
            return -1;
        }
        const std::size_t symbol = at++;
        while (at < component.size() && IsLower(component[at])) {
            ++at;
        }
        long long count = 0;
        // The distance from symbol to at is the number of letters, so a symbol has at most three.
        // The test must come before ReadCount, which moves at past the digits.
        if (at - symbol > 3 || !ReadCount(component, at, count) || count > kMaxFormulaCount) {
            return -1;
        }
    }
    return multiplier == 0 ? 1 : multiplier;
}

// The number of components the formula describes, or why it is malformed.
std::string FormulaComponents(std::string_view formula, long long& components) {
    components = 0;
    for (const std::string_view component : Split(formula, '.')) {
        const long long multiplier = FormulaComponent(component);
        if (multiplier < 0) {
            return "not an InChI: the formula \"" + std::string(formula.substr(0, 40)) +
                   "\" is malformed or counts more than " + std::to_string(kMaxFormulaCount) +
                   " of an element";
        }
        // "2C2H6O.ClH" adds 2 and then 1, giving 3 components. The bound is tested after each
        // addition, so the sum stays small whatever the number of parts.
        components += multiplier;
        if (components > static_cast<long long>(kMaxInchiAtoms)) {
            return "not an InChI the library takes: its formula has more than " +
                   std::to_string(kMaxInchiAtoms) + " components";
        }
    }
    return {};
}

// The number of components a layer of ';'-separated parts ("2*1-2;3") describes.
long long LayerComponents(std::string_view layer) {
    long long components = 0;
    for (const std::string_view part : Split(layer, ';')) {
        std::size_t at = 0;
        long long multiplier = 0;
        // In "2*1-2;3" the first part has a 2 before '*' and adds 2, the second adds 1, and the
        // layer describes 3. The '*' is needed: in "1-2" the leading number belongs to the part
        // itself. An empty part still stands for one component.
        if (ReadCount(part, at, multiplier) && at > 0 && at < part.size() && part[at] == '*') {
            components += multiplier;
        } else {
            ++components;
        }
    }
    return components;
}

// Layers of one entry per component, before the fixed-hydrogen and reconnected parts.
bool IsPerComponentLayer(char letter) {
    return std::string_view("chqbti").find(letter) != std::string_view::npos;
}

// Entry 0 is the formula's place and is skipped, so callers must fill it even when there is no
// formula. With components 0 the letters are still checked but nothing is compared.
std::string LayersProblem(const std::vector<std::string_view>& layers, long long components) {
    bool counted = components > 0;
    for (std::size_t i = 1; i < layers.size(); ++i) {
        const std::string_view layer = layers[i];
        if (layer.empty() || std::string_view("chqpbtmsifro").find(layer[0]) == std::string::npos) {
            return "not an InChI: layer " + std::to_string(i + 1) + " (\"/" +
                   std::string(layer.substr(0, 10)) + "\") is no InChI layer";
        }
        if (layer[0] == 'f' || layer[0] == 'r') {
            counted = false;  // their own formula follows
        }
        if (counted && IsPerComponentLayer(layer[0]) &&
            LayerComponents(layer.substr(1)) > components) {
            return "not an InChI: its /" + std::string(1, layer[0]) +
                   " layer describes more "
                   "components than the formula's " +
                   std::to_string(components);
        }
    }
    return {};
}

}  // namespace

std::string InchiOutlineProblem(std::string_view inchi) {
    if (!inchi.starts_with("InChI=")) {
        return "not an InChI: it does not start with \"InChI=\"";
    }
    if (!inchi.starts_with(kStandardPrefix) && !inchi.starts_with(kPrefix)) {
        return "not an InChI of version 1: it starts with neither \"InChI=1S/\" nor \"InChI=1/\"";
    }
    // Both prefixes end in '/', so the body begins right at the formula or the first lettered
    // layer.
    const std::size_t prefix =
        inchi.starts_with(kStandardPrefix) ? kStandardPrefix.size() : kPrefix.size();
    for (std::size_t i = prefix; i < inchi.size(); ++i) {
        if (!IsInchiCharacter(inchi[i])) {
            return "not an InChI: " + CharacterName(inchi[i]) + " at position " +
                   std::to_string(i + 1) + " is no InChI character";
        }
    }
    const std::string_view body = inchi.substr(prefix);
    const std::vector<std::string_view> layers = Split(body, '/');
    long long components = 0;
    // Without a formula (the proton: "InChI=1S/p+1") the first layer is a lettered one.
    const bool hasFormula = layers[0].empty() || !IsLower(layers[0][0]);
    // A bare prefix leaves an empty first layer. It counts as a formula, and FormulaComponent then
    // refuses it.
    if (hasFormula) {
        std::string problem = FormulaComponents(layers[0], components);
        if (!problem.empty()) {
            return problem;
        }
        return LayersProblem(layers, components);
    }
    // The empty entry takes the formula's place, so LayersProblem starts at the first lettered
    // layer. For "InChI=1S/p+1" the list is "" and "p+1"; without the empty entry "p+1" would go
    // unchecked.
    std::vector<std::string_view> lettered = {std::string_view()};
    lettered.insert(lettered.end(), layers.begin(), layers.end());
    return LayersProblem(lettered, 0);
}

std::string AtomCountProblem(std::size_t atoms) {
    if (atoms == 0) {
        return "the molecule has no atoms";
    }
    if (atoms > kMaxInchiAtoms) {
        return "the molecule has more than " + std::to_string(kMaxInchiAtoms) + " atoms";
    }
    return {};
}

}  // namespace molstruct::io

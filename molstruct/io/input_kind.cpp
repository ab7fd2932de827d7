#include "molstruct/io/input_kind.h"

#include <algorithm>
#include <cctype>

namespace molstruct::io {
namespace {

// Only the start of a text is looked at.
constexpr std::size_t kLookedAt = 4096;
constexpr std::string_view kGzipMagic = "\x1f\x8b";

bool IsControlByte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
}

// Text holds no NUL and few control bytes.
bool LooksBinary(std::string_view start) {
    if (start.find('\0') != std::string_view::npos) {
        return true;
    }
    const auto controls = std::count_if(start.begin(), start.end(), [](char c) {
        return IsControlByte(static_cast<unsigned char>(c));
    });
    return controls * 10 > static_cast<std::ptrdiff_t>(start.size());
}

std::string_view FirstLine(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// An atom outside brackets: the organic subset, aromatic ones in lower case.
std::size_t OrganicAtomLength(std::string_view text) {
    if (text.starts_with("Cl") || text.starts_with("Br")) {
        return 2;
    }
    return std::string_view("BCNOPSFIbcnops*").find(text.front()) != std::string_view::npos ? 1 : 0;
}

// A SMILES string: atoms, bracket atoms, bonds, branches and ring closures, with at least one
// atom.
bool IsSmiles(std::string_view token) {
    bool atom = false;
    std::size_t i = 0;
    while (i < token.size()) {
        const std::size_t organic = OrganicAtomLength(token.substr(i));
        if (organic > 0) {
            atom = true;
            i += organic;
        } else if (token[i] == '[') {
            const std::size_t close = token.find(']', i);
            if (close == std::string_view::npos || close == i + 1) {
                return false;
            }
            atom = true;
            i = close + 1;
        } else if (std::isdigit(static_cast<unsigned char>(token[i])) ||
                   std::string_view("-=#$:/\\.()%+@~").find(token[i]) != std::string_view::npos) {
            ++i;
        } else {
            return false;
        }
    }
    return atom;
}

// The first line is a SMILES string, alone or followed by a name (as in a .smi file).
bool LooksLikeSmiles(std::string_view text) {
    const std::string_view line = FirstLine(text);
    const std::size_t end = line.find_first_of(" \t");
    return IsSmiles(line.substr(0, end));
}

bool LooksLikeCml(std::string_view start) {
    return start.find("<cml") != std::string_view::npos ||
           start.find("<molecule") != std::string_view::npos ||
           start.find(":cml") != std::string_view::npos;
}

}  // namespace

InputKind RecognizeInput(std::string_view text) {
    const std::string_view start = text.substr(0, kLookedAt);
    if (start.starts_with(kGzipMagic)) {
        return InputKind::kGzip;
    }
    if (LooksBinary(start)) {
        return InputKind::kBinary;
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        return InputKind::kUnknown;
    }
    const std::string_view content = start.substr(first);
    // A molfile that fails is a molfile still.
    for (const std::string_view mark : {"V2000", "V3000", "M  END"}) {
        if (content.find(mark) != std::string_view::npos) {
            return InputKind::kUnknown;
        }
    }
    if (content.starts_with("InChI=")) {
        return InputKind::kInchi;
    }
    if (content.starts_with("<")) {
        return LooksLikeCml(content) ? InputKind::kCml : InputKind::kXml;
    }
    return LooksLikeSmiles(content) ? InputKind::kSmiles : InputKind::kUnknown;
}

std::string_view ShownName(std::string_view name, std::string_view text) {
    // The text starts with the name line; a record cut off for its size keeps only the name.
    const std::string_view start = (text.empty() ? name : text).substr(0, kLookedAt);
    const bool binary = start.starts_with(kGzipMagic) || LooksBinary(start);
    return binary ? std::string_view() : name;
}

bool IsBinaryKind(InputKind kind) {
    return kind == InputKind::kGzip || kind == InputKind::kBinary;
}

std::string NotMolfileText(InputKind kind, std::string_view notMolfile) {
    std::string text(notMolfile);
    switch (kind) {
        case InputKind::kUnknown:
            return text;
        case InputKind::kSmiles:
            return text + " (looks like SMILES)";
        case InputKind::kInchi:
            return text + " (looks like InChI)";
        case InputKind::kCml:
            return text + " (looks like CML)";
        case InputKind::kXml:
            return text + " (looks like XML)";
        case InputKind::kGzip:
            return text + " (looks like gzip data inside the text)";
        case InputKind::kBinary:
            return text + " (looks like a binary file)";
    }
    return text;
}

}  // namespace molstruct::io

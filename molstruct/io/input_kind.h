#pragma once

#include "molstruct/platform/export.h"

#include <string>
#include <string_view>

namespace molstruct::io {

// What a text that is not a molfile looks like, when it is recognisably something else.
enum class InputKind {
    kUnknown,
    kSmiles,
    kInchi,
    kCml,
    kXml,
    kGzip,    // gzip data read as it is (a name without ".gz")
    kBinary,  // bytes that are not text
};

// Looks at the start of a record's text.
MOLSTRUCT_API InputKind RecognizeInput(std::string_view text);

// Whether the kind is bytes that are not text, whose lines are never shown as names.
MOLSTRUCT_API bool IsBinaryKind(InputKind kind);

// A record's name as it is shown: empty when the name or the record's text is gzip data or
// binary bytes, which are no name.
MOLSTRUCT_API std::string_view ShownName(std::string_view name, std::string_view text);

// "not a molfile", or what says more: "not a molfile (looks like SMILES)".
MOLSTRUCT_API std::string NotMolfileText(InputKind kind,
                                         std::string_view notMolfile = "not a molfile");

}  // namespace molstruct::io

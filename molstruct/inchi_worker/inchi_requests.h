#pragma once
// What the InChI worker does with one request: the calls into the InChI library.
#include <string>
#include <string_view>

#include "molstruct/io/inchi_requests_form.h"

namespace molstruct::io {

// The answer to a request: for kWriteInchiRequest and a table's text, the text of its
// InchiResult; for kReadInchiRequest and an InChI, the text of the InchiTable read from it.
std::string AnswerInchiRequest(std::string_view request);

}  // namespace molstruct::io

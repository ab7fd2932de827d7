/*
 * Renders the functional groups of one record, as a JSON line or as readable text, appending to
 * the caller's string so that records can follow each other in one buffer.
 */
#include "molstruct/io/groups_format.h"

#include "molstruct/io/info_format.h"
#include "molstruct/io/json_writer.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {

void AppendGroupsJsonLine(std::string& out, const io::RecordInfo& info, const CString* file) {
    io::JsonWriter json(out);
    AppendJsonRecordStart(json, info, file);
    json.Key("functional_groups");
    AppendJsonFunctionalGroups(json, info.functionalGroups);
    // Closes the object that AppendJsonRecordStart left open for the groups key.
    json.EndObject().EndLine();
}

void AppendGroupsText(std::string& out, const io::RecordInfo& info, const CString* file) {
    if (file != nullptr) {
        io::AppendVisibleUtf8(out, file->View());
        out.append(": ");
    }
    out.append("record ");
    out.append(std::to_string(info.number));
    out.append(": ");
    io::AppendVisibleUtf8(out, info.name.View());
    out.push_back('\n');
    // The validity test comes first, so an invalid record without groups is not reported as a
    // molfile that has none.
    if (!info.valid) {
        out.append("  (not a molfile)\n");
    } else if (info.functionalGroups.empty()) {
        out.append("  (no functional groups)\n");
    }
    for (const FunctionalGroup& group : info.functionalGroups) {
        AppendReadableGroup(out, group, info.symbols);
    }
}

}  // namespace molstruct::io

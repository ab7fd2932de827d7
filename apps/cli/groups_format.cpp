#include "groups_format.h"

#include "info_format.h"
#include "json_writer.h"
#include "text_encoding.h"

namespace molstruct::cli {

void AppendGroupsJsonLine(std::string& out, const RecordInfo& info, const CString* file) {
    JsonWriter json(out);
    AppendJsonRecordStart(json, info, file);
    json.Key("functional_groups");
    AppendJsonFunctionalGroups(json, info.functionalGroups);
    json.EndObject().EndLine();
}

void AppendGroupsText(std::string& out, const RecordInfo& info, const CString* file) {
    if (file != nullptr) {
        AppendVisibleUtf8(out, file->View());
        out.append(": ");
    }
    out.append("record ");
    out.append(std::to_string(info.number));
    out.append(": ");
    AppendVisibleUtf8(out, info.name.View());
    out.push_back('\n');
    if (!info.valid) {
        out.append("  (not a molfile)\n");
    } else if (info.functionalGroups.empty()) {
        out.append("  (no functional groups)\n");
    }
    for (const FunctionalGroup& group : info.functionalGroups) {
        AppendReadableGroup(out, group, info.symbols);
    }
}

}  // namespace molstruct::cli

#include "block_info.h"

#include "info_format.h"

namespace molstruct::cli {

BlockCounts AppendRecordsJson(SdReader& reader, const std::string& fileName,
                              InspectOptions options, std::string& out) {
    RecordInspector inspector;
    BlockCounts counts;
    reader.KeepData(options.data);
    SdRecordView record;
    while (reader.Next(record)) {
        const RecordInfo& info = inspector.Inspect(record, fileName, options);
        AppendJsonLine(out, info);
        ++counts.records;
        counts.invalid += info.valid ? 0 : 1;
    }
    return counts;
}

std::size_t CountRecords(SdReader& reader) {
    std::size_t count = 0;
    SdRecordView record;
    while (reader.Next(record)) {
        ++count;
    }
    return count;
}

}  // namespace molstruct::cli

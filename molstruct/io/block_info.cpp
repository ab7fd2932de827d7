#include "molstruct/io/block_info.h"

#include "molstruct/io/info_format.h"

namespace molstruct::io {

BlockCounts AppendRecordsJson(io::SdReader& reader, const std::string& fileName,
                              io::InspectOptions options, std::string& out) {
    io::RecordInspector inspector;
    BlockCounts counts;
    reader.KeepData(options.data);
    io::SdRecordView record;
    while (reader.Next(record)) {
        const io::RecordInfo& info = inspector.Inspect(record, fileName, options);
        AppendJsonLine(out, info);
        ++counts.records;
        counts.invalid += info.valid ? 0 : 1;
    }
    return counts;
}

std::size_t CountRecords(io::SdReader& reader) {
    std::size_t count = 0;
    io::SdRecordView record;
    while (reader.Next(record)) {
        ++count;
    }
    return count;
}

}  // namespace molstruct::io

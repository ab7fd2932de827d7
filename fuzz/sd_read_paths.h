// The ways the command line reads the records of an SD file, for the fuzz targets that compare
// them: text in memory, a file in chunks, and what each gives.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"

namespace molstruct::fuzz {

// Ends the run as a finding when a property fails to hold.
inline void Expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// A regular file in memory that holds the bytes, read from its start.
class MemoryFile {
  public:
    explicit MemoryFile(std::string_view bytes) {
        const int fd = ::memfd_create("sd", MFD_CLOEXEC);
        Expect(fd >= 0);
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            Expect(n > 0);
            written += static_cast<std::size_t>(n);
        }
        Expect(::lseek(fd, 0, SEEK_SET) == 0);
        m_input = std::make_unique<io::InputFile>(fd, true, "memory");
    }
    io::InputFile& Get() { return *m_input; }

  private:
    std::unique_ptr<io::InputFile> m_input;
};

// The records a reader gave and how its reading ended.
struct Reading {
    std::vector<io::SdRecord> records;
    bool failed = false;
    bool stoppedAtLimit = false;
};

inline io::SdRecord Copy(const io::SdRecordView& view) {
    return {view.number,
            std::string(view.name),
            std::string(view.molfile),
            view.oversized,
            std::string(view.data),
            view.dataOversized,
            std::string(view.problem),
            std::string(view.warnings)};
}

inline bool SameRecord(const io::SdRecord& a, const io::SdRecord& b) {
    return a.number == b.number && a.name == b.name && a.molfile == b.molfile &&
           a.oversized == b.oversized && a.data == b.data && a.dataOversized == b.dataOversized;
}

// Every record of reader, appended to reading; a record the reader places in the input must
// lie there byte for byte.
inline void ReadOn(io::SdReader& reader, std::string_view input, Reading& reading) {
    io::SdRecordView view;
    io::SdRecordPlace place;
    while (reader.Next(view, place)) {
        if (place.inInput) {
            Expect(input.substr(place.name, view.name.size()) == view.name);
            Expect(input.substr(place.molfile, view.molfile.size()) == view.molfile);
            Expect(input.substr(place.data, view.data.size()) == view.data);
        }
        reading.records.push_back(Copy(view));
    }
    reading.failed = reading.failed || reader.Failed();
    reading.stoppedAtLimit = reading.stoppedAtLimit || reader.StoppedAtLimit();
}

// The bytes as an input of them reads them: carriage-return line ends read as line feeds.
inline std::string AsRead(std::string_view bytes) {
    std::string text(bytes);
    if (io::HasCarriageReturnLineEnds(bytes.substr(0, io::kLineEndProbeBytes))) {
        io::CarriageReturnsToLineFeeds(text.data(), text.size());
    }
    return text;
}

// The records of text in memory that starts after recordsBefore records of its file.
inline Reading ReadText(std::string_view text, bool keepData, int recordsBefore = 0) {
    io::SdReader reader(text);
    reader.StartAfter(recordsBefore);
    reader.KeepData(keepData);
    Reading reading;
    ReadOn(reader, text, reading);
    return reading;
}

// The records of the bytes read as a file, in chunks of that size.
inline Reading ReadFile(std::string_view bytes, std::size_t chunk, bool keepData) {
    MemoryFile file(bytes);
    io::SdReader reader(file.Get(), chunk);
    reader.KeepData(keepData);
    Reading reading;
    ReadOn(reader, AsRead(bytes), reading);
    Expect(reader.BytesRead() == bytes.size());
    return reading;
}

inline bool SameReading(const Reading& a, const Reading& b) {
    if (a.records.size() != b.records.size() || a.failed != b.failed ||
        a.stoppedAtLimit != b.stoppedAtLimit) {
        return false;
    }
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (!SameRecord(a.records[i], b.records[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace molstruct::fuzz

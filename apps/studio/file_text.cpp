#include "file_text.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "molstruct/io/gzip_stream.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "regular_file.h"

namespace molstruct::studio {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

// Reads up to size bytes: the count, 0 at the end, -1 on a failure.
using Reader = std::function<long(char* buffer, std::size_t size)>;

// Gzip data is known by its first bytes, whatever the file's name.
bool StartsWithGzipData(QFile& file) {
    const QByteArray start = file.peek(2);
    return io::RecognizeInput(std::string_view(
               start.constData(), static_cast<std::size_t>(start.size()))) == io::InputKind::kGzip;
}

// Appends what read gives until its end, a failure, or one byte past limit; false on a
// failure.
bool ReadUpToLimit(const Reader& read, std::size_t limit, std::string& bytes) {
    while (bytes.size() <= limit) {
        const std::size_t before = bytes.size();
        const std::size_t wanted = std::min(kChunkBytes, limit + 1 - before);
        bytes.resize(before + wanted);
        const long count = read(bytes.data() + before, wanted);
        bytes.resize(before + static_cast<std::size_t>(std::max(count, 0L)));
        if (count <= 0) {
            return count == 0;
        }
    }
    return true;
}

}  // namespace

FileText ReadFileText(const QString& path, std::size_t limit) {
    FileText text;
    const std::optional<FileDescriptor> descriptor = OpenRegularFile(path, text.stopped);
    if (!descriptor) {
        return text;
    }
    QFile file;
    if (!file.open(descriptor->Get(), QIODevice::ReadOnly)) {
        text.stopped = file.errorString();
        return text;
    }
    text.opened = true;
    const Reader readFile = [&file](char* buffer, std::size_t size) {
        return static_cast<long>(file.read(buffer, static_cast<qint64>(size)));
    };
    std::string gzipFailure;
    bool complete = false;
    if (io::HasGzipExtension(path.toStdString()) || StartsWithGzipData(file)) {
        io::GzipStream gzip(readFile);
        complete = ReadUpToLimit(
            [&gzip](char* buffer, std::size_t size) { return gzip.Read(buffer, size); }, limit,
            text.bytes);
        gzipFailure = gzip.Failure();
    } else {
        complete = ReadUpToLimit(readFile, limit, text.bytes);
    }
    if (!complete) {
        text.stopped =
            gzipFailure.empty() ? file.errorString() : QString::fromStdString(gzipFailure);
    } else if (text.bytes.size() > limit) {
        text.bytes.resize(limit);
        text.stopped = QStringLiteral("the studio reads no more than %1 of a file")
                           .arg(QLocale::c().formattedDataSize(static_cast<qint64>(limit), 0));
    }
    return text;
}

}  // namespace molstruct::studio

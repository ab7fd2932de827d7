#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <cerrno>

namespace molstruct::studio {
namespace {

QString KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("it is a folder, not a file");
    }
    return QStringLiteral("it is not a regular file");
}

QString SizeLimitText(std::size_t limit) {
    return QStringLiteral("it is larger than %1, the most the studio reads of such a file")
        .arg(QLocale::c().formattedDataSize(static_cast<qint64>(limit), 0));
}

// Reads until the end or one byte past limit; false with reason on a read error.
bool ReadUpTo(int fd, std::size_t limit, QByteArray& bytes, QString& reason) {
    bytes.clear();
    char buffer[1 << 16];
    while (static_cast<std::size_t>(bytes.size()) <= limit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            reason = SystemErrorText(errno);
            return false;
        }
        if (count == 0) {
            return true;
        }
        bytes.append(buffer, count);
    }
    return true;
}

}  // namespace

std::optional<FileDescriptor> OpenRegularFile(const QString& path, QString& reason) {
    FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        reason = SystemErrorText(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        reason = SystemErrorText(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = KindProblem(status.st_mode);
        return std::nullopt;
    }
    // Reads of a regular file never wait anyway; clearing the flag keeps later reads plain.
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, std::size_t limit, QString& reason) {
    const std::optional<FileDescriptor> file = OpenRegularFile(path, reason);
    if (!file) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file->Get(), &status) == 0 && static_cast<std::size_t>(status.st_size) > limit) {
        reason = SizeLimitText(limit);
        return std::nullopt;
    }
    // The file may grow after fstat: the read has the same bound.
    QByteArray bytes;
    if (!ReadUpTo(file->Get(), limit, bytes, reason)) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(bytes.size()) > limit) {
        reason = SizeLimitText(limit);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace molstruct::studio

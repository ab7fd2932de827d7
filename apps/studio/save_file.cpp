#include "save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "file_descriptor.h"

namespace molstruct::studio {
namespace {

constexpr int kRandomLength = 6;
constexpr int kNameAttempts = 16;
constexpr int kMaxLinkDepth = 40;
constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The file a save replaces: the path with its symbolic links followed. A chain of links that
// does not end is replaced itself.
QString ResolvedTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.filePath();
}

// Why the target cannot be replaced, or nothing.
std::optional<QString> TargetProblem(const QFileInfo& target) {
    if (!target.exists()) {
        return std::nullopt;
    }
    if (target.isDir()) {
        return QStringLiteral("it is a folder");
    }
    if (!target.isFile()) {
        return QStringLiteral("it is not a regular file");
    }
    if (!target.isWritable()) {
        return QStringLiteral("the file is not writable");
    }
    return std::nullopt;
}

QString TemporaryName(const QString& target) {
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < kRandomLength; ++i) {
        name += QLatin1Char(kNameCharacters[QRandomGenerator::global()->bounded(
            static_cast<int>(sizeof kNameCharacters - 1))]);
    }
    return name + QLatin1String(kSaveTemporarySuffix);
}

// True for "<prefix><six letters or digits><suffix>".
bool IsTemporaryName(const QString& name, const QString& prefix) {
    const QLatin1String suffix(kSaveTemporarySuffix);
    if (name.size() != prefix.size() + kRandomLength + suffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(suffix)) {
        return false;
    }
    for (const QChar c : name.mid(prefix.size(), kRandomLength)) {
        if (c.unicode() > 0x7F || !c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

void RemoveStaleTemporaries(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(kStaleSaveAge).count());
    QDirIterator entries(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        if (!IsTemporaryName(entries.fileName(), prefix)) {
            continue;
        }
        const QFileInfo entry = entries.fileInfo();
        if (entry.ownerId() == ::geteuid() && entry.lastModified().toUTC() < staleBefore) {
            QFile::remove(entry.filePath());
        }
    }
}

// The temporary file of one save; removed when it goes out of scope unless it was renamed over
// the target.
class PendingFile {
  public:
    PendingFile() = default;
    ~PendingFile() {
        if (!m_path.isEmpty()) {
            ::unlink(Native(m_path).constData());
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the file beside the target: with the permissions of an existing target, or as a
    // new file would be created.
    bool Create(const QString& target, QString& reason);
    int Descriptor() const { return m_file.Get(); }
    // Syncs and closes the file and renames it over the target.
    bool Replace(const QString& target, QString& reason);

  private:
    QString m_path;
    FileDescriptor m_file;
};

bool PendingFile::Create(const QString& target, QString& reason) {
    struct stat existing {};
    const bool exists = ::stat(Native(target).constData(), &existing) == 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = TemporaryName(target);
        FileDescriptor file(::open(Native(path).constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666));
        if (!file.IsOpen()) {
            if (errno == EEXIST) {
                continue;
            }
            reason = SystemErrorText(errno);
            return false;
        }
        m_path = path;
        m_file = std::move(file);
        if (exists && ::fchmod(m_file.Get(), existing.st_mode & 0777) != 0) {
            reason = SystemErrorText(errno);
            return false;
        }
        return true;
    }
    reason = SystemErrorText(EEXIST);
    return false;
}

bool PendingFile::Replace(const QString& target, QString& reason) {
    if (::fsync(m_file.Get()) != 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    if (!m_file.Close(reason)) {
        return false;
    }
    if (::rename(Native(m_path).constData(), Native(target).constData()) != 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    m_path.clear();
    return true;
}

// Makes the folder's entries durable, so that a rename in it survives a crash. A folder that
// cannot be opened, or whose file system does not sync folders, is left as it is.
bool SyncFolder(const QString& folder, QString& reason) {
    const FileDescriptor handle(
        ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen() || ::fsync(handle.Get()) == 0 || errno == EINVAL || errno == EROFS) {
        return true;
    }
    reason = SystemErrorText(errno);
    return false;
}

}  // namespace

bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString&)>& write,
                        QString& error) {
    const auto fail = [&](const QString& reason) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
        return false;
    };
    const QString target = ResolvedTarget(path);
    if (const std::optional<QString> problem = TargetProblem(QFileInfo(target))) {
        return fail(*problem);
    }
    RemoveStaleTemporaries(target);
    PendingFile pending;
    QString reason;
    if (!pending.Create(target, reason)) {
        return fail(reason);
    }
    DescriptorDevice device(pending.Descriptor());
    QString detail;
    const bool written = write(device, detail);
    // The device's own error comes first: it says why the writer could not go on.
    if (device.Failed()) {
        return fail(device.errorString());
    }
    if (!written) {
        return fail(detail.isEmpty() ? QStringLiteral("the content could not be written") : detail);
    }
    if (!pending.Replace(target, reason)) {
        return fail(reason);
    }
    if (!SyncFolder(QFileInfo(target).absolutePath(), reason)) {
        return fail(QStringLiteral("the file was written, but its folder could not be synced: %1")
                        .arg(reason));
    }
    return true;
}

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    return SaveFileAtomically(
        path, [&bytes](QIODevice& device, QString&) { return device.write(bytes) == bytes.size(); },
        error);
}

}  // namespace molstruct::studio

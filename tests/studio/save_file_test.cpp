// Saving a file: what a failed write leaves and says, what is synced, and which temporaries of
// interrupted saves are cleaned up.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "file_descriptor.h"
#include "record_file.h"
#include "save_file.h"
#include "structure_export.h"
#include "studio_test_support.h"

namespace {

// What the studio's code synced, in order. The test program is linked with --wrap=fsync, so
// every fsync of the studio's code comes through __wrap_fsync.
struct SyncCall {
    QString path;
    QStringList folderEntries;  // for a folder: its files at that moment
};

std::vector<SyncCall>& SyncCalls() {
    static std::vector<SyncCall> calls;
    return calls;
}

}  // namespace

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd) {
    char target[PATH_MAX] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    const QString path = QFile::decodeName(QByteArray(target, length > 0 ? length : 0));
    const QFileInfo info(path);
    SyncCalls().push_back(
        {path, info.isDir() ? QDir(path).entryList(QDir::Files | QDir::Hidden) : QStringList()});
    return __real_fsync(fd);
}

namespace molstruct::studio {
namespace {

using testing::ReadAll;
using testing::WriteTemp;

QStringList FilesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool IsTemporaryOf(const QString& path, const QString& target) {
    return path.startsWith(target + QLatin1Char('.')) &&
           path.endsWith(QLatin1String(kSaveTemporarySuffix));
}

TEST(SaveFileTest, AFailedWriteLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "keep.msproj", "old content");
    QString error;
    QStringList duringTheWrite;
    EXPECT_FALSE(SaveFileAtomically(
        path,
        [&](QIODevice& device, QString& detail) {
            device.write("half of the new");
            duringTheWrite = FilesIn(dir);
            detail = QStringLiteral("drawing failed");
            return false;
        },
        error));
    EXPECT_EQ(ReadAll(path), QByteArray("old content"));
    EXPECT_TRUE(error.contains(QStringLiteral("drawing failed")));
    ASSERT_EQ(duringTheWrite.size(), 2);
    EXPECT_EQ(duringTheWrite[0], QStringLiteral("keep.msproj"));
    EXPECT_TRUE(IsTemporaryOf(dir.filePath(duringTheWrite[1]), path))
        << duringTheWrite[1].toStdString();
    EXPECT_EQ(FilesIn(dir), QStringList{"keep.msproj"}) << "no temporary file is left behind";

    EXPECT_TRUE(SaveFileAtomically(path, QByteArray("new"), error));
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_EQ(FilesIn(dir), QStringList{"keep.msproj"});
    EXPECT_FALSE(SaveFileAtomically(dir.filePath("no/such/dir/x"), QByteArray("x"), error));
    EXPECT_FALSE(SaveFileAtomically(dir.path(), QByteArray("x"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("it is a folder"))) << error.toStdString();
}

// Lets this process write no file beyond a size: a longer write fails with "File too large",
// as a write onto a full disk fails with "No space left on device".
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

TEST(SaveFileTest, AWriteTheSystemRefusesIsReportedWithTheSystemsReason) {
    QTemporaryDir dir;
    QString error;
    const auto records = ReadMolfileRecords(testing::DataPath("amide.mol"), error);
    ASSERT_TRUE(records.has_value()) << error.toStdString();
    CMolecule amide;
    amide.ParseLines(records->front().text);
    const struct {
        const char* name;
        std::function<bool(const QString&, QString&)> save;
    } cases[] = {
        {"big.msproj",
         [](const QString& path, QString& error) {
             return SaveFileAtomically(path, QByteArray(64 * 1024, 'x'), error);
         }},
        // Small enough for a write buffer that would fail only when flushed after the writer.
        {"small.msproj",
         [](const QString& path, QString& error) {
             return SaveFileAtomically(path, QByteArray(4000, 'x'), error);
         }},
        {"drawing.png",
         [&amide](const QString& path, QString& error) {
             return ExportStructure(amide, {}, path, QSize(600, 400), error);
         }},
    };
    for (const auto& c : cases) {
        const QString path = WriteTemp(dir, c.name, "old content");
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(c.save(path, error)) << c.name;
        EXPECT_EQ(error, QStringLiteral("Cannot write %1: %2").arg(path, SystemErrorText(EFBIG)))
            << c.name;
        EXPECT_EQ(ReadAll(path), QByteArray("old content")) << c.name;
    }
    EXPECT_EQ(FilesIn(dir), (QStringList{"big.msproj", "drawing.png", "small.msproj"}))
        << "no temporaries left";
}

TEST(SaveFileTest, AFullDiskIsNamedAsSuch) {
    const FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (!full.IsOpen()) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    DescriptorDevice device(full.Get());
    EXPECT_EQ(device.write("content"), -1);
    EXPECT_TRUE(device.Failed());
    EXPECT_EQ(device.errorString(), SystemErrorText(ENOSPC));
    EXPECT_EQ(device.write("more"), -1) << "a writer that goes on does not hide the error";
}

TEST(SaveFileTest, SyncsTheFileAndAfterTheRenameItsFolder) {
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "keep.msproj", "old content");
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    SyncCalls().clear();
    QString error;
    ASSERT_TRUE(SaveFileAtomically(path, QByteArray("new"), error)) << error.toStdString();
    ASSERT_EQ(SyncCalls().size(), 2u);
    EXPECT_TRUE(IsTemporaryOf(SyncCalls()[0].path, QDir(folder).filePath("keep.msproj")))
        << SyncCalls()[0].path.toStdString() << ": the new content, before the rename";
    EXPECT_EQ(SyncCalls()[1].path, folder);
    EXPECT_EQ(SyncCalls()[1].folderEntries, QStringList{"keep.msproj"}) << "renamed by then";
}

TEST(SaveFileTest, KeepsLinksAndPermissions) {
    QTemporaryDir dir;
    const QString real = WriteTemp(dir, "real.msproj", "old content");
    const QFile::Permissions readOnlyForOthers = QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadUser | QFile::WriteUser |
                                                 QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(real, readOnlyForOthers));
    const QString link = dir.filePath("link.msproj");
    ASSERT_TRUE(QFile::link(real, link));
    QString error;
    ASSERT_TRUE(SaveFileAtomically(link, QByteArray("new"), error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(real), readOnlyForOthers);

    // A new file gets the permissions any new file gets here.
    const QString plain = WriteTemp(dir, "plain.txt", "x");
    ASSERT_TRUE(SaveFileAtomically(dir.filePath("new.msproj"), QByteArray("new"), error));
    EXPECT_EQ(QFile::permissions(dir.filePath("new.msproj")), QFile::permissions(plain));
}

// Sets a file's (or a link's target's) modification time to so long ago.
void Age(const QString& path, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    fs::last_write_time(fs::path(path.toStdString()), fs::file_time_type::clock::now() - age);
}

TEST(SaveFileTest, RemovesOnlyStaleTemporariesOfItsOwnTarget) {
    using namespace std::chrono_literals;
    const std::chrono::seconds stale = kStaleSaveAge + 1min;
    const struct {
        const char* name;
        std::chrono::seconds age;
        bool removed;
    } cases[] = {
        {"keep.msproj.aB3dE9.molstruct-save", stale, true},
        {"keep.msproj.ZZZZZZ.molstruct-save", stale, true},
        {"keep.msproj.Qx7Lm2.molstruct-save", kStaleSaveAge - 1min, false},  // a save going on
        {"keep.msproj.backup", stale, false},
        {"keep.msproj.aB3dE.molstruct-save", stale, false},
        {"keep.msproj.aB3-E9.molstruct-save", stale, false},
        {"keep.msproj.aB3dE9.molstruct-save.txt", stale, false},
        {"other.msproj.aB3dE9.molstruct-save", stale, false},
        {"xkeep.msproj.aB3dE9.molstruct-save", stale, false},
    };
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "keep.msproj", "old content");
    for (const auto& c : cases) {
        Age(WriteTemp(dir, c.name, "left over"), c.age);
    }
    // A folder and a link with a temporary's name are not files of a save.
    const QString folder = dir.filePath("keep.msproj.folder.molstruct-save");
    ASSERT_TRUE(QDir().mkdir(folder));
    Age(folder, stale);
    const QString linked = WriteTemp(dir, "linked.txt", "linked");
    Age(linked, stale);
    const QString link = dir.filePath("keep.msproj.link01.molstruct-save");
    ASSERT_TRUE(QFile::link(linked, link));
    // Nor is a file of another user.
    const QString foreign = WriteTemp(dir, "keep.msproj.Other1.molstruct-save", "not ours");
    Age(foreign, stale);
    const bool otherUser =
        ::geteuid() == 0 && ::chown(QFile::encodeName(foreign), 65534, 65534) == 0;

    QString error;
    ASSERT_TRUE(SaveFileAtomically(path, QByteArray("new"), error)) << error.toStdString();
    for (const auto& c : cases) {
        EXPECT_NE(QFileInfo::exists(dir.filePath(c.name)), c.removed) << c.name;
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(linked), QByteArray("linked"));
    if (otherUser) {
        EXPECT_TRUE(QFileInfo::exists(foreign)) << "another user's file";
    }
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

}  // namespace
}  // namespace molstruct::studio

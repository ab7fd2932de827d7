// The studio reads a file only when it is a regular file within the size its kind allows:
// links to devices, FIFOs and oversized files are refused with a message and never read on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>

#include "methods_catalog.h"
#include "project_file.h"
#include "record_file.h"
#include "regular_file.h"
#include "studio_document.h"
#include "studio_test_support.h"

namespace molstruct::studio {
namespace {

using testing::TestCatalog;

enum class Kind { Project, Methods, Molfile };

struct KindCase {
    Kind kind;
    const char* name;  // a file name with the suffix of the kind
};

constexpr KindCase kKinds[] = {
    {Kind::Project, "p.msproj"}, {Kind::Methods, "methods.json"}, {Kind::Molfile, "records.sdf"}};

// Reads path as the studio reads a file of the kind; the error, empty when it was read.
QString ReadError(Kind kind, const QString& path) {
    QString error;
    switch (kind) {
        case Kind::Project:
            StudioDocument(TestCatalog()).OpenProject(path, error);
            break;
        case Kind::Methods:
            MethodCatalog::Load(path, error);
            break;
        case Kind::Molfile:
            ReadMolfileRecords(path, error);
            break;
    }
    return error;
}

// ReadError on a FIFO, on another thread. A read that is still waiting after a few seconds
// fails the test and is then released by opening the FIFO for writing.
QString ReadErrorWithoutWaiting(Kind kind, const QString& fifo) {
    std::future<QString> error = std::async(std::launch::async, ReadError, kind, fifo);
    if (error.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading the FIFO " << fifo.toStdString() << " waits for a writer";
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        EXPECT_GE(writer, 0);
        ::close(writer);
    }
    return error.get();
}

TEST(BoundedReadsTest, DevicesAndFifosAreRefusedWithoutBeingRead) {
    QTemporaryDir dir;
    for (const KindCase& c : kKinds) {
        const QString name = QString::fromUtf8(c.name);
        const QString zero = dir.filePath(QStringLiteral("zero-") + name);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        const QString fifo = dir.filePath(QStringLiteral("fifo-") + name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        for (const auto& [path, error] : {std::pair{zero, ReadError(c.kind, zero)},
                                          std::pair{fifo, ReadErrorWithoutWaiting(c.kind, fifo)}}) {
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("it is not a regular file")))
                << error.toStdString();
        }
    }
}

TEST(BoundedReadsTest, FilesPastTheirCapAreRefusedAndFilesAtItAreRead) {
    const struct {
        Kind kind;
        const char* name;
        std::size_t cap;
        const char* capText;
    } cases[] = {{Kind::Project, "p.msproj", kMaxProjectFileBytes, "32 MiB"},
                 {Kind::Methods, "methods.json", kMaxMethodsFileBytes, "1 MiB"}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // Sparse files: a run of zero bytes that costs no disk space.
        ASSERT_TRUE(QFile::resize(path, static_cast<qint64>(c.cap) + 1));
        const QString past = ReadError(c.kind, path);
        EXPECT_TRUE(past.contains(path)) << past.toStdString();
        EXPECT_TRUE(past.contains(QStringLiteral("it is larger than %1").arg(c.capText)))
            << past.toStdString();

        ASSERT_TRUE(QFile::resize(path, static_cast<qint64>(c.cap)));
        const QString at = ReadError(c.kind, path);
        EXPECT_FALSE(at.contains(QStringLiteral("larger"))) << at.toStdString();
        EXPECT_TRUE(at.contains(QStringLiteral("JSON")))
            << "read, and found not to be JSON: " << at.toStdString();
    }
}

TEST(ReadRegularFileTest, GivesTheWholeFileUpToItsLimit) {
    QTemporaryDir dir;
    const QString path = testing::WriteTemp(dir, "small", "0123456789");
    QString reason;
    EXPECT_EQ(ReadRegularFile(path, 10, reason), QByteArray("0123456789"));
    EXPECT_FALSE(ReadRegularFile(path, 9, reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("larger than 9 bytes"))) << reason.toStdString();
}

TEST(BoundedReadsTest, AProjectTooLargeToOpenAgainIsNotSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.msproj"));
    ProjectData project;
    project.molfile = L"x";
    project.title = QString(static_cast<qsizetype>(kMaxProjectFileBytes), QLatin1Char('a'));
    QString error;
    EXPECT_FALSE(SaveProjectFile(path, project, error));
    EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("larger than 32 MiB")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MethodIdTest, OnlyWholeNumbersInTheIntRangeAreIds) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double id;
        bool accepted;
    } cases[] = {
        {std::nan(""), false},  {inf, false},          {-inf, false},          {1e30, false},
        {-1e30, false},         {2147483648.0, false}, {-2147483649.0, false}, {0.5, false},
        {-2147483647.5, false}, {2147483647.0, true},  {-2147483648.0, true},  {-0.0, true},
    };
    for (const auto& c : cases) {
        const QJsonArray methods{QJsonObject{{QStringLiteral("id"), c.id},
                                             {QStringLiteral("name"), QStringLiteral("A")}}};
        QString error;
        const std::optional<MethodCatalog> catalog = MethodCatalog::FromJson(methods, error);
        ASSERT_EQ(catalog.has_value(), c.accepted) << c.id;
        if (c.accepted) {
            EXPECT_EQ(catalog->Methods().front().id, static_cast<int>(c.id));
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("no integer \"id\""))) << c.id;
        }
    }
}

}  // namespace
}  // namespace molstruct::studio

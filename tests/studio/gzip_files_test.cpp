// gzip-compressed molfiles and SD files in the studio: read as their plain text, damaged data
// reported with the records before it kept, and the same size limit as for plain files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "file_text.h"
#include "main_window.h"
#include "record_file.h"
#include "studio_test_support.h"

namespace molstruct::studio {
namespace {

using testing::DataPath;
using testing::ReadAll;
using testing::WriteTemp;

// A file of gzip members, one per text, one after another as zlib appends them.
QString WriteGzip(const QTemporaryDir& dir, const char* name,
                  const std::vector<QByteArray>& texts) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    const QByteArray encoded = QFile::encodeName(path);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        gzFile file = gzopen(encoded.constData(), i == 0 ? "wb" : "ab");
        EXPECT_NE(file, nullptr);
        EXPECT_EQ(gzwrite(file, texts[i].constData(), static_cast<unsigned>(texts[i].size())),
                  texts[i].size());
        EXPECT_EQ(gzclose(file), Z_OK);
    }
    return path;
}

QByteArray Gzipped(const QTemporaryDir& dir, const std::vector<QByteArray>& texts) {
    return ReadAll(WriteGzip(dir, "scratch.gz", texts));
}

std::vector<MolfileRecord> PlainRecords(const char* name) {
    QString error;
    auto records = ReadMolfileRecords(DataPath(name), error);
    EXPECT_TRUE(records.has_value()) << error.toStdString();
    return records.value_or(std::vector<MolfileRecord>{});
}

// The records agree in title and text with the first ones of expected.
void ExpectLeadingRecords(const std::vector<MolfileRecord>& records,
                          const std::vector<MolfileRecord>& expected, std::size_t count) {
    ASSERT_EQ(records.size(), count);
    ASSERT_LE(count, expected.size());
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(records[i].title, expected[i].title) << i;
        EXPECT_EQ(records[i].text.View(), expected[i].text.View()) << i;
    }
}

// The first two records of three.sdf, up to and including the second record end.
QByteArray FirstTwoRecords(const QByteArray& sd) {
    const qsizetype second = sd.indexOf("$$$$\n", sd.indexOf("$$$$\n") + 1);
    return sd.left(second + 5);
}

TEST(GzipFilesTest, ReadAsTheirPlainText) {
    const QByteArray sd = ReadAll(DataPath("three.sdf"));
    const QByteArray mol = ReadAll(DataPath("amide.mol"));
    const std::vector<MolfileRecord> sdRecords = PlainRecords("three.sdf");
    const std::vector<MolfileRecord> molRecords = PlainRecords("amide.mol");
    const struct {
        const char* name;
        std::vector<QByteArray> members;
        const std::vector<MolfileRecord>& plain;
    } cases[] = {
        {"three.sdf.gz", {sd}, sdRecords},
        {"amide.mol.gz", {mol}, molRecords},
        {"AMIDE.MOL.GZ", {mol}, molRecords},
        // Members split inside a line, and an empty one, make one text.
        {"members.sdf.gz", {sd.left(1000), {}, sd.mid(1000)}, sdRecords},
        // gzip data is known by its magic bytes whatever the name.
        {"three.sdf", {sd}, sdRecords},
        {"amide", {mol}, molRecords},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QString error;
        const auto records = ReadMolfileRecords(WriteGzip(dir, c.name, c.members), error);
        ASSERT_TRUE(records.has_value()) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        ExpectLeadingRecords(*records, c.plain, c.plain.size());
    }
}

TEST(GzipFilesTest, DamagedDataIsReportedAndTheRecordsBeforeItKept) {
    QTemporaryDir dir;
    const QByteArray sd = ReadAll(DataPath("three.sdf"));
    const QByteArray head = FirstTwoRecords(sd);
    const QByteArray intact = Gzipped(dir, {head});
    const QByteArray last = Gzipped(dir, {sd.mid(head.size())});
    QByteArray corruptLast = last;
    corruptLast[last.size() / 2] = static_cast<char>(corruptLast[last.size() / 2] ^ 0x55);
    QByteArray badChecksum = Gzipped(dir, {sd});
    badChecksum[badChecksum.size() - 8] =
        static_cast<char>(badChecksum[badChecksum.size() - 8] ^ 1);
    const QByteArray mol = Gzipped(dir, {ReadAll(DataPath("amide.mol"))});
    const struct {
        const char* name;
        QByteArray bytes;
        std::size_t kept;  // records of three.sdf that stay readable
        const char* problem;
    } cases[] = {
        {"cut.sdf.gz", intact + last.left(last.size() / 2), 2, "truncated gzip data"},
        {"no-trailer.sdf.gz", intact + last.chopped(4), 3, "truncated gzip data"},
        {"corrupt.sdf.gz", intact + corruptLast, 2, "corrupt gzip data"},
        // The member's text is inflated in the same read that finds its checksum wrong.
        {"checksum.sdf.gz", badChecksum, 0, "corrupt gzip data"},
        {"cut.mol.gz", mol.left(mol.size() / 2), 0, "truncated gzip data"},
        {"empty.mol.gz", {}, 0, "truncated gzip data"},
        {"plain.sdf.gz", sd, 0, "not gzip data"},
    };
    const std::vector<MolfileRecord> plain = PlainRecords("three.sdf");
    for (const auto& c : cases) {
        const QString path = WriteTemp(dir, c.name, c.bytes);
        QString error;
        const auto records = ReadMolfileRecords(path, error);
        EXPECT_TRUE(error.contains(path)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.problem)))
            << c.name << ": " << error.toStdString();
        if (c.kept == 0) {
            EXPECT_FALSE(records.has_value()) << c.name;
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read ") + path)) << c.name;
            continue;
        }
        ASSERT_TRUE(records.has_value()) << c.name;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read all of ") + path)) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("The %1 structure").arg(c.kept))) << c.name;
        ExpectLeadingRecords(*records, plain, c.kept);
    }
}

// Inflated text is held to the limit of plain text, whatever the compressed size.
TEST(GzipFilesTest, InflatedTextHasTheLimitOfPlainText) {
    QTemporaryDir dir;
    const QByteArray sd = ReadAll(DataPath("three.sdf"));
    const QString plainPath = DataPath("three.sdf");
    const QString gzipPath = WriteGzip(dir, "three.sdf.gz", {sd});
    const std::size_t size = static_cast<std::size_t>(sd.size());
    for (const std::size_t limit : {size - 1, size, std::size_t{1000}}) {
        for (const QString& path : {plainPath, gzipPath}) {
            const FileText text = ReadFileText(path, limit);
            ASSERT_TRUE(text.opened) << limit;
            const std::size_t expected = std::min(limit, size);
            EXPECT_EQ(text.bytes, sd.left(static_cast<qsizetype>(expected)).toStdString()) << limit;
            EXPECT_EQ(text.stopped.isEmpty(), limit >= size)
                << limit << ": " << text.stopped.toStdString();
            if (limit < size) {
                EXPECT_TRUE(text.stopped.contains(QStringLiteral("no more than")))
                    << text.stopped.toStdString();
            }
        }
    }
    // Many megabytes of blanks from a small file stop at the limit.
    const QString bomb = WriteGzip(dir, "blanks.gz", {QByteArray(8 << 20, ' ')});
    EXPECT_LT(ReadAll(bomb).size(), 64 << 10);
    const FileText text = ReadFileText(bomb, std::size_t{1} << 20);
    EXPECT_EQ(text.bytes.size(), std::size_t{1} << 20);
    EXPECT_FALSE(text.stopped.isEmpty());
}

TEST(GzipFilesTest, WindowOffersTheRecordsBeforeTheDamage) {
    testing::ApplicationScope app;
    QTemporaryDir dir;
    const QByteArray sd = ReadAll(DataPath("three.sdf"));
    const QByteArray head = FirstTwoRecords(sd);
    const QByteArray last = Gzipped(dir, {sd.mid(head.size())});
    const QString path =
        WriteTemp(dir, "cut.sdf.gz", Gzipped(dir, {head}) + last.left(last.size() / 2));

    MainWindow window{testing::TestCatalog()};
    QStringList errors;
    QStringList offered;
    window.SetErrorReporter([&](const QString& text) { errors.append(text); });
    window.SetRecordPicker([&](const std::vector<MolfileRecord>& records) {
        for (const MolfileRecord& record : records) {
            offered.append(record.title);
        }
        return 1;
    });
    ASSERT_TRUE(window.OpenPath(path));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path) && errors[0].contains(QStringLiteral("truncated")))
        << errors[0].toStdString();
    EXPECT_EQ(offered, (QStringList{"5742580", "2164301"}));
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
    EXPECT_EQ(window.Document().SourcePath(), path);
}

}  // namespace
}  // namespace molstruct::studio

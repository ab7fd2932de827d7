// The shared SD fixture (UTF-8 names, CRLF line ends, a "$$$$" line with trailing blanks) opened
// in the window: the studio offers the records and names that the command line and Python read.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "window_fixture.h"

namespace molstruct::studio {
namespace {

QString SharedData(const char* name) {
    return QDir(QStringLiteral(STUDIO_SHARED_TEST_DATA_DIR)).filePath(QString::fromUtf8(name));
}

// The names the fixture's records have, one a line.
QStringList ExpectedNames() {
    return QString::fromUtf8(testing::ReadAll(SharedData("shared_records.names")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class SharedRecordsTest : public testing::StudioFixture {};

TEST_F(SharedRecordsTest, WindowOffersTheRecordsAndNamesOfTheCommandLine) {
    const QStringList expected = ExpectedNames();
    ASSERT_EQ(expected.size(), 4);
    QStringList offered;
    window.SetRecordPicker([&](const std::vector<MolfileRecord>& records) {
        for (const MolfileRecord& record : records) {
            offered.append(record.title);
        }
        return 0;
    });
    ASSERT_TRUE(window.OpenPath(SharedData("shared_records.sdf")))
        << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(offered, expected);

    const QListWidget& list = window.Records().List();
    ASSERT_EQ(list.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.item(i)->text(), QStringLiteral("%1. %2").arg(i + 1).arg(expected[i]));
        ASSERT_TRUE(window.ShowRecord(i)) << i;
        EXPECT_EQ(window.Document().Title(), expected[i]);
        // Each record is its one-atom molfile, without the data item that follows it.
        EXPECT_EQ(Molecule().GetNumAtoms(), 1) << i;
        EXPECT_EQ(Molecule().GetMolfileString().View().find(L"KIND"), std::wstring_view::npos) << i;
    }
}

}  // namespace
}  // namespace molstruct::studio

// An SD file whose groups the command line filled in (groups --fill) opens in the studio with
// every group on every record, as the command line reads them back; the groups panel shows
// each of its columns whole.
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "groups_panel.h"
#include "stored_groups_tool.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

// The same id is used to fill the file, to pick the groups from the tool's output and to read the
// molecule, so the three must agree.
constexpr int kFilledMethod = 7;

QString SharedFile(const char* name) {
    return QDir(QStringLiteral(STUDIO_SHARED_TEST_DATA_DIR)).filePath(QString::fromUtf8(name));
}

// Reduces the studio's groups to name and atoms, the form in which the tool's output is held, so
// that both lists can be compared with ==.
std::vector<ToolGroup> ShownGroups(CMolecule& molecule, int method) {
    std::vector<ToolGroup> groups;
    for (const GroupSnapshot& group : Groups(molecule, method)) {
        groups.push_back({group.name, group.atoms});
    }
    return groups;
}

// Methods are the top-level rows and their groups the children, so only the top level is searched.
// Gives nullptr when no row has that name.
QTreeWidgetItem* MethodRow(const QTreeWidget& tree, const QString& name) {
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        if (tree.topLevelItem(row)->text(GroupsPanel::kNameColumn) == name) {
            return tree.topLevelItem(row);
        }
    }
    return nullptr;
}

// The cells of the tree whose column is narrower than their text (with its icon and, in the
// first column, the indentation of the row): text the view elides.
QStringList CutCells(const QTreeWidget& tree) {
    QStringList cut;
    const QFontMetrics metrics(tree.font());
    // The style's focus margin plus one pixel, on both sides: a margin of 2 gives 2 * (2 + 1) = 6.
    const int margin =
        2 * (tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1);
    // The iterator wants a non-const tree, hence the cast; the items are only read. It visits the
    // children as well as the top-level rows.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it) {
        const QTreeWidgetItem& item = **it;
        const int depth = item.parent() != nullptr ? 1 : 0;
        for (int column = 0; column < tree.columnCount(); ++column) {
            const QString text = item.text(column);
            // For example, a group name 60 pixels wide with a margin of 6, a 12 pixel icon plus 4,
            // and two steps of indentation of 20 each needs 60 + 6 + 16 + 40 = 122.
            int needed = metrics.horizontalAdvance(text) + margin;
            if (!item.icon(column).isNull()) {
                needed += tree.iconSize().width() + 4;
            }
            if (column == 0) {
                // A child row is indented one step more than its parent, and a decorated root adds
                // a step to all rows.
                needed += tree.indentation() * (depth + (tree.rootIsDecorated() ? 1 : 0));
            }
            if (!text.isEmpty() && tree.header()->sectionSize(column) < needed) {
                cut.append(QStringLiteral("%1 (column %2: %3 < %4)")
                               .arg(text)
                               .arg(column)
                               .arg(tree.header()->sectionSize(column))
                               .arg(needed));
            }
        }
    }
    return cut;
}

class FilledFileTest : public StudioFixture {
  protected:
    FilledFileTest() {
        pick = 0;
        window.resize(MainWindow(TestCatalog()).size());  // the window's own default size
        window.show();
    }

    // The file filled by the command line, with what the command line reads back from it.
    QString Fill(const char* input) {
        filled = dir.filePath(QStringLiteral("filled.sdf"));
        const std::optional<QByteArray> written =
            RunTool({QStringLiteral("groups"), QStringLiteral("--fill"),
                     QStringLiteral("%1:Detected").arg(kFilledMethod), SharedFile(input),
                     QStringLiteral("-o"), filled});
        // A second run reads the finished file, so the expected groups are what was stored in it,
        // not what the first run meant to store.
        const std::optional<QByteArray> stored =
            RunTool({QStringLiteral("groups"), QStringLiteral("--stored"), QStringLiteral("--json"),
                     filled});
        // The expected groups are replaced only when both runs gave output; the path is returned
        // either way.
        if (written && stored) {
            expected = StoredGroupsOf(*stored, kFilledMethod);
        }
        return filled;
    }

    QTemporaryDir dir;
    QString filled;
    // Outer index: the record in file order. Inner: its groups in stored order.
    std::vector<std::vector<ToolGroup>> expected;
};

TEST_F(FilledFileTest, EveryRecordShowsTheGroupsTheToolFilledIn) {
    for (const char* input : {"shared_records.sdf", "pubchem.200.sdf"}) {
        SCOPED_TRACE(input);
        ASSERT_TRUE(window.OpenPath(Fill(input))) << errors.join('\n').toStdString();
        const QListWidget& list = window.Records().List();
        // An ASSERT, because the row number is used below as an index into the expected records.
        ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
        size_t total = 0;
        for (int record = 0; record < list.count(); ++record) {
            SCOPED_TRACE(record);
            ASSERT_TRUE(window.ShowRecord(record));
            const std::vector<ToolGroup>& groups = expected[static_cast<size_t>(record)];
            // Counted over all records, since a file in which no group was found would pass every
            // comparison below.
            total += groups.size();
            EXPECT_EQ(ShownGroups(Molecule(), kFilledMethod), groups);
            const QString count = CountOf(static_cast<qsizetype>(groups.size()),
                                          QStringLiteral("group"), QStringLiteral("groups"));
            // Checked both ways: a record with groups shows their count in brackets, and one
            // without shows no such count.
            EXPECT_EQ(list.item(record)->text().contains(QStringLiteral("(%1)").arg(count)),
                      !groups.empty())
                << list.item(record)->text().toStdString();

            const QTreeWidgetItem* method =
                MethodRow(window.Info().Groups().Tree(), QStringLiteral("Detected"));
            // The method has its row even on records where it has no groups.
            ASSERT_NE(method, nullptr);
            ASSERT_EQ(method->childCount(), static_cast<int>(groups.size()));
            for (int g = 0; g < method->childCount(); ++g) {
                const ToolGroup& group = groups[static_cast<size_t>(g)];
                EXPECT_EQ(method->child(g)->text(GroupsPanel::kNameColumn), group.name);
                // The panel shows user numbers while the tool's groups hold atom indices, so the
                // indices are translated before comparing.
                EXPECT_EQ(method->child(g)->text(GroupsPanel::kAtomsColumn),
                          UserNumberList(Molecule(), group.atoms, QStringLiteral(", ")));
            }
        }
        EXPECT_GT(total, 0u) << "the files have groups to find";
        EXPECT_FALSE(window.Document().IsModified()) << "showing stored groups is no edit";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FilledFileTest, GroupsPanelColumnsShowTheirWholeTextAtTheDefaultWindowSize) {
    ASSERT_TRUE(window.OpenPath(Fill("pubchem.200.sdf"))) << errors.join('\n').toStdString();
    // The page has to be on screen for its columns to get their real widths.
    window.Info().ShowGroupsPage();
    int checked = 0;
    for (const int record : {0, 25, 120}) {
        ASSERT_TRUE(window.ShowRecord(record));
        // Lets the event loop run, so that pending layout work is done before the widths are
        // measured.
        QTest::qWait(20);
        const QTreeWidget& tree = window.Info().Groups().Tree();
        ASSERT_TRUE(tree.isVisible());
        // Compared with an empty list rather than tested for emptiness, so a failure prints the
        // cut cells with their widths.
        EXPECT_EQ(CutCells(tree), QStringList()) << "record " << record;
        checked += tree.topLevelItemCount();
    }
    // A tree without rows has no cut cells and would pass unnoticed.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace molstruct::studio

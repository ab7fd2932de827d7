// The studio's file formats: methods files, SD records and project files.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "project_file.h"
#include "record_file.h"
#include "studio_document.h"
#include "studio_test_support.h"
#include "support/recording_sink.h"

namespace molstruct::studio {
namespace {

using testing::DataPath;
using testing::ReadAll;
using testing::TestCatalog;
using testing::WriteTemp;

std::vector<QString> Names(const Array<CString>& names) {
    std::vector<QString> out;
    for (int i = 0; i < names.GetSize(); ++i) {
        out.push_back(ToQString(names[i]));
    }
    return out;
}

std::unique_ptr<StudioMolecule> AmideMolecule() {
    QString error;
    auto records = ReadMolfileRecords(DataPath("amide.mol"), error);
    auto molecule = std::make_unique<StudioMolecule>(TestCatalog());
    molecule->ParseLines(records->front().text);
    return molecule;
}

TEST(MethodCatalogTest, ReadsMethodsAndOffersCandidatesPerMethodOrAll) {
    const MethodCatalog catalog = TestCatalog();
    ASSERT_EQ(catalog.Methods().size(), 3u);
    EXPECT_EQ(catalog.Methods()[1].name, QStringLiteral("Features"));
    EXPECT_TRUE(catalog.Methods()[2].candidates.isEmpty());

    EXPECT_EQ(catalog.CandidatesFor(20, false), (QStringList{"donor", "acceptor", "amide"}));
    // Show-all: the method's own names first, then every other method's, each once.
    EXPECT_EQ(catalog.CandidatesFor(20, true),
              (QStringList{"donor", "acceptor", "amide", "aromatic ring", "alkyl"}));
    EXPECT_TRUE(catalog.CandidatesFor(99, false).isEmpty());
    EXPECT_EQ(catalog.CandidatesFor(99, true).size(), 5);
}

TEST(MethodCatalogTest, RejectsMalformedFilesWithAReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1, 2", "not a JSON object"},
        {"{\"method\": []}", "no \"methods\" list"},
        {"{\"methods\": [7]}", "method 1 is not an object"},
        {"{\"methods\": [{\"name\": \"A\"}]}", "no integer \"id\""},
        {"{\"methods\": [{\"id\": 1.5, \"name\": \"A\"}]}", "no integer \"id\""},
        {"{\"methods\": [{\"id\": 4294967296, \"name\": \"A\"}]}", "no integer \"id\""},
        {"{\"methods\": [{\"id\": 1e30, \"name\": \"A\"}]}", "no integer \"id\""},
        {"{\"methods\": [{\"id\": 1, \"name\": \"  \"}]}", "no \"name\""},
        {"{\"methods\": [{\"id\": 1, \"name\": \"A\", \"candidates\": [3]}]}", "candidates"},
        {"{\"methods\": [{\"id\": 1, \"name\": \"A\"}, {\"id\": 1, \"name\": \"B\"}]}",
         "id 1 is given twice"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = WriteTemp(dir, "m.json", c.json);
        QString error;
        EXPECT_FALSE(MethodCatalog::Load(path, error).has_value()) << c.json;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason)))
            << c.json << " -> " << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << "the message names the file";
    }
    QString error;
    EXPECT_FALSE(MethodCatalog::Load(dir.filePath("missing.json"), error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read the methods file")));
}

TEST(StudioMoleculeTest, RegistersMethodsAndAnswersTheHookFromItsCatalog) {
    std::unique_ptr<StudioMolecule> molecule = AmideMolecule();
    ASSERT_EQ(molecule->GetNumMethods(), 3);
    EXPECT_EQ(molecule->GetMethodIdAt(0), 10);
    EXPECT_EQ(ToQString(molecule->GetMethodNameAt(2)), QStringLiteral("Empty"));

    molecule->SetCurrentMethod(20);
    molecule->SetAtomSelection(0, true);  // O=C (atoms 1 and 8) are bonded
    molecule->SetAtomSelection(7, true);
    Array<CString> names;
    molecule->GetFunctionalGroups(names);
    EXPECT_EQ(Names(names), (std::vector<QString>{"donor", "acceptor", "amide"}));

    molecule->SetShowAllGroups(true);
    Array<CString> all;
    molecule->GetFunctionalGroups(all);
    EXPECT_EQ(all.GetSize(), 5);
}

TEST(MolfileRecordsTest, SplitsSdFilesAtRecordEnds) {
    QString error;
    const auto records = ReadMolfileRecords(DataPath("three.sdf"), error);
    ASSERT_TRUE(records.has_value()) << error.toStdString();
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[0].title, QStringLiteral("5742580"));
    EXPECT_EQ((*records)[1].title, QStringLiteral("2164301"));
    EXPECT_TRUE((*records)[2].text.View().starts_with(L"3237710\n"));
    // The data items after the end line are not part of the molfile.
    EXPECT_TRUE((*records)[1].text.View().ends_with(L" 13 16  1  0\nM  END\n"));
    EXPECT_EQ((*records)[1].text.View().find(L"PUBCHEM"), std::wstring_view::npos);

    // Record ends with carriage returns and blanks, an untitled record, blank tails.
    QTemporaryDir dir;
    const auto crlf = ReadMolfileRecords(
        WriteTemp(dir, "crlf.sdf", "A\r\nx\r\n$$$$\r\n\nB\n$$$$ \n\n  \n"), error);
    ASSERT_TRUE(crlf.has_value()) << error.toStdString();
    ASSERT_EQ(crlf->size(), 2u);
    EXPECT_EQ((*crlf)[0].title, QStringLiteral("A"));
    EXPECT_EQ((*crlf)[1].title, QStringLiteral("Record 2"));
    EXPECT_EQ(ReadMolfileRecords(WriteTemp(dir, "plain.mol", "plain\nmolfile"), error)->size(), 1u);
    // A record's first line is its name, whatever it holds: "$$$$" there ends no record.
    const auto named =
        ReadMolfileRecords(WriteTemp(dir, "named.sdf", "$$$$\n  x\n\nM  END\n$$$$\nB\n"), error);
    ASSERT_TRUE(named.has_value()) << error.toStdString();
    ASSERT_EQ(named->size(), 2u);
    EXPECT_EQ((*named)[0].title, QStringLiteral("$$$$"));
    EXPECT_EQ((*named)[1].title, QStringLiteral("B"));
}

// Files as other writers leave them: a byte-order mark, carriage returns alone, blanks after
// the record end.
TEST(MolfileRecordsTest, ReadsMarkedAndOldMacFiles) {
    const QByteArray sd = ReadAll(DataPath("three.sdf"));
    QByteArray oldMac = sd;
    oldMac.replace('\n', '\r');
    QByteArray spaced = sd;
    spaced.replace("$$$$\n", "$$$$ \t\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + sd},
        {"carriage returns alone", oldMac},
        {"blanks after $$$$", spaced},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QString error;
        const auto records = ReadMolfileRecords(WriteTemp(dir, "case.sdf", c.bytes), error);
        ASSERT_TRUE(records.has_value()) << c.what << ": " << error.toStdString();
        ASSERT_EQ(records->size(), 3u) << c.what;
        EXPECT_EQ((*records)[0].title, QStringLiteral("5742580")) << c.what;
        StudioMolecule molecule;
        molecule.ParseLines((*records)[1].text);
        EXPECT_EQ(molecule.GetNumAtoms(), 16) << c.what;
    }
    // The mark makes the text UTF-8.
    QString error;
    const auto titled = ReadMolfileRecords(
        WriteTemp(dir, "t.mol", "\xEF\xBB\xBF\xC3\xA9thanol" + sd.mid(sd.indexOf('\n'))), error);
    ASSERT_TRUE(titled.has_value()) << error.toStdString();
    EXPECT_EQ(titled->front().title, QString::fromUtf8("\xC3\xA9thanol"));
}

TEST(MolfileRecordsTest, ReportsUnreadableAndEmptyFiles) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(ReadMolfileRecords(dir.filePath("none.mol"), error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read")));
    EXPECT_FALSE(ReadMolfileRecords(WriteTemp(dir, "e.sdf", " \n$$$$\n"), error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("holds no structure")));
}

ProjectData ProjectWithGroups(StudioMolecule& molecule) {
    Array<int> amide;
    amide.Add(0);
    amide.Add(7);
    amide.Add(2);
    molecule.SetAtomsForFuncGroup(10, L"amide", amide);
    Array<int> ring;
    for (const int atom : {9, 10, 13, 12, 14, 11}) {
        ring.Add(atom);
    }
    molecule.SetAtomsForFuncGroup(10, L"aromatic ring", ring);
    molecule.SetAtomsForFuncGroup(20, L"acceptor", amide);
    molecule.GetAtomAt(0).SetUserNumber(3);
    molecule.GetAtomAt(2).SetUserNumber(1);
    return CaptureProject(molecule, QStringLiteral("amide"));
}

TEST(ProjectFileTest, JsonRoundTripRestoresGroupsNumbersAndMethods) {
    std::unique_ptr<StudioMolecule> original = AmideMolecule();
    const ProjectData project = ProjectWithGroups(*original);
    ASSERT_EQ(project.groups.size(), 2u) << "only methods with groups are listed";

    QString error;
    const std::optional<ProjectData> read = ProjectFromJson(ProjectToJson(project), error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    std::unique_ptr<StudioMolecule> restored = RestoreProject(*read, error);
    ASSERT_NE(restored, nullptr) << error.toStdString();

    EXPECT_EQ(restored->GetNumAtoms(), original->GetNumAtoms());
    EXPECT_EQ(restored->GetNumBonds(), original->GetNumBonds());
    EXPECT_EQ(ToQString(restored->GetFormula()), ToQString(original->GetFormula()));
    for (const int method : {10, 20, 30}) {
        Array<CString> before;
        Array<CString> after;
        original->GetFuncGroupsForMethod(method, before);
        restored->GetFuncGroupsForMethod(method, after);
        ASSERT_EQ(Names(after), Names(before)) << method;
        for (int g = 0; g < before.GetSize(); ++g) {
            Array<int> atomsBefore;
            Array<int> atomsAfter;
            original->GetAtomsForFuncGroup(method, g, atomsBefore);
            restored->GetAtomsForFuncGroup(method, g, atomsAfter);
            ASSERT_EQ(atomsAfter.GetSize(), atomsBefore.GetSize());
            for (int a = 0; a < atomsBefore.GetSize(); ++a) {
                EXPECT_EQ(atomsAfter[a], atomsBefore[a]);
            }
        }
        EXPECT_EQ(testing::GroupColors(*restored, method), testing::GroupColors(*original, method));
    }
    for (int i = 0; i < original->GetNumAtoms(); ++i) {
        EXPECT_EQ(restored->GetAtomAt(i).GetUserNumber(), original->GetAtomAt(i).GetUserNumber());
    }
    EXPECT_EQ(restored->Catalog().CandidatesFor(20, false),
              (QStringList{"donor", "acceptor", "amide"}));
    EXPECT_EQ(read->title, QStringLiteral("amide"));
}

TEST(ProjectFileTest, StoresTheMolfileCompressed) {
    std::unique_ptr<StudioMolecule> molecule = AmideMolecule();
    const QJsonObject root =
        QJsonDocument::fromJson(ProjectToJson(ProjectWithGroups(*molecule))).object();
    EXPECT_TRUE(root.value("molfile").toString().startsWith(QStringLiteral("@UYX<C51FBICF")));
    EXPECT_EQ(root.value("format").toString(), QStringLiteral("molstruct-studio project"));
    EXPECT_EQ(root.value("userNumbers").toArray().size(), 16);
}

TEST(ProjectFileTest, RejectsInconsistentProjects) {
    std::unique_ptr<StudioMolecule> molecule = AmideMolecule();
    const QJsonObject valid =
        QJsonDocument::fromJson(ProjectToJson(ProjectWithGroups(*molecule))).object();
    auto with = [&valid](const char* key, const QJsonValue& value) {
        QJsonObject changed = valid;
        changed.insert(QString::fromUtf8(key), value);
        return QJsonDocument(changed).toJson();
    };
    const QJsonArray badAtom = QJsonDocument::fromJson(R"([{"method": 10, "groups":
        [{"name": "x", "atoms": [0, 16]}]}])")
                                   .array();
    const QJsonArray unknownMethod = QJsonDocument::fromJson(R"([{"method": 77, "groups":
        [{"name": "x", "atoms": [0]}]}])")
                                         .array();
    const struct {
        QByteArray json;
        const char* reason;
    } cases[] = {
        {"{", "not JSON"},
        {with("format", "something else"), "not a molstruct-studio project"},
        {with("version", 2), "version 2 is not supported"},
        {with("molfile", ""), "no \"molfile\""},
        {with("molfile", "M  END"), "not a valid molfile"},
        {with("groups", badAtom), "names atom 16, but the structure has 16 atoms"},
        {with("groups", unknownMethod), "method 77"},
        {with("userNumbers", QJsonArray{1, 2}), "2 user numbers for 16 atoms"},
        {with("userNumbers", QJsonArray{"a"}), "\"userNumbers\""},
    };
    for (const auto& c : cases) {
        QString error;
        const std::optional<ProjectData> project = ProjectFromJson(c.json, error);
        const bool restored = project && RestoreProject(*project, error) != nullptr;
        EXPECT_FALSE(restored) << c.reason;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason)))
            << c.reason << " -> " << error.toStdString();
    }
}

TEST(ProjectFileTest, CorruptCompressedMolfileIsReportedNotParsed) {
    molstruct::testing::RecordingSink sink;
    ProjectData project;
    project.molfile = L"@UYX<C51FBICF0000000000000000";
    QString error;
    EXPECT_EQ(RestoreProject(project, error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("not a valid molfile")));
}

TEST(StudioDocumentTest, UnreadableInputChangesNothing) {
    StudioDocument document(TestCatalog());
    QString error;
    auto records = ReadMolfileRecords(DataPath("amide.mol"), error);
    ASSERT_TRUE(document.OpenRecord(records->front(), DataPath("amide.mol"), error));
    StudioMolecule* before = document.Molecule();

    auto broken = ReadMolfileRecords(DataPath("broken.mol"), error);
    ASSERT_TRUE(broken.has_value());
    EXPECT_FALSE(document.OpenRecord(broken->front(), DataPath("broken.mol"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not a valid molfile")));
    EXPECT_FALSE(document.OpenProject(DataPath("amide.mol"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot open the project")));
    EXPECT_FALSE(document.LoadMethods(DataPath("amide.mol"), error));

    EXPECT_EQ(document.Molecule(), before);
    EXPECT_EQ(document.Title(), QStringLiteral("2164301"));
    EXPECT_FALSE(document.IsModified());
}

TEST(StudioDocumentTest, NewMethodsFileKeepsGroupsOfMethodsItLacks) {
    StudioDocument document(TestCatalog());
    QString error;
    auto records = ReadMolfileRecords(DataPath("amide.mol"), error);
    ASSERT_TRUE(document.OpenRecord(records->front(), DataPath("amide.mol"), error));
    ProjectWithGroups(*document.Molecule());
    document.Molecule()->GetAtomAt(5).SetUserNumber(42);

    ASSERT_TRUE(document.LoadMethods(DataPath("other_methods.json"), error)) << error.toStdString();
    StudioMolecule& molecule = *document.Molecule();
    // 20 and 40 from the new file; 10 kept for its groups; 30 (no groups) dropped.
    ASSERT_EQ(molecule.GetNumMethods(), 3);
    EXPECT_EQ(molecule.GetMethodIdAt(0), 10);
    EXPECT_EQ(ToQString(molecule.GetMethodNameAt(1)), QStringLiteral("Features v2"));
    EXPECT_EQ(molecule.GetMethodIdAt(2), 40);
    Array<CString> groups;
    molecule.GetFuncGroupsForMethod(10, groups);
    EXPECT_EQ(Names(groups), (std::vector<QString>{"amide", "aromatic ring"}));
    EXPECT_EQ(molecule.GetAtomAt(5).GetUserNumber(), 42);
    EXPECT_EQ(molecule.Catalog().CandidatesFor(20, false),
              (QStringList{"donor", "acceptor", "aromatic"}));
    EXPECT_TRUE(document.IsModified());
}

TEST(StudioDocumentTest, SavedProjectReopensWithTheSameContent) {
    QTemporaryDir dir;
    StudioDocument document(TestCatalog());
    QString error;
    auto records = ReadMolfileRecords(DataPath("three.sdf"), error);
    ASSERT_TRUE(document.OpenRecord((*records)[1], DataPath("three.sdf"), error));
    ProjectWithGroups(*document.Molecule());
    document.MarkModified();
    const QString path = dir.filePath("p.msproj");
    ASSERT_TRUE(document.SaveProject(path, error)) << error.toStdString();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.ProjectPath(), path);

    StudioDocument reopened(MethodCatalog{});
    ASSERT_TRUE(reopened.OpenProject(path, error)) << error.toStdString();
    EXPECT_EQ(reopened.Title(), QStringLiteral("2164301"));
    EXPECT_EQ(reopened.Catalog().Methods().size(), 3u) << "the project carries its methods";
    EXPECT_EQ(ProjectToJson(CaptureProject(*reopened.Molecule(), reopened.Title())),
              ProjectToJson(CaptureProject(*document.Molecule(), document.Title())));
}

}  // namespace
}  // namespace molstruct::studio

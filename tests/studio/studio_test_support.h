#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "methods_catalog.h"
#include "molstruct/model/molecule.h"
#include "studio_molecule.h"
#include "support/private_access.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace molstruct::studio::testing {

inline QString DataPath(const char* name) {
    return QDir(QStringLiteral(STUDIO_TEST_DATA_DIR)).filePath(QString::fromUtf8(name));
}

// A file of the given content in a temporary folder; its path.
inline QString WriteTemp(const QTemporaryDir& dir, const char* name, const QByteArray& content) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour of each group of a method, in group order; the exported API does not show it.
inline std::vector<COLORREF> GroupColors(CMolecule& molecule, long method) {
    std::vector<COLORREF> colors;
    Hash<int, CAtomGroup>& groups = MoleculeInspector::MethodGroups(molecule)[method];
    for (int i = 0; i < groups.GetCount(); ++i) {
        colors.push_back(groups.GetValueAt(i).m_color);
    }
    return colors;
}

// One group of a method as the user sees it: name, atoms (0-based) and colour.
struct GroupSnapshot {
    QString name;
    std::vector<int> atoms;
    COLORREF color;
    bool operator==(const GroupSnapshot&) const = default;
};

inline std::vector<GroupSnapshot> Groups(CMolecule& molecule, int method) {
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(method, names);
    const std::vector<COLORREF> colors = GroupColors(molecule, method);
    std::vector<GroupSnapshot> groups;
    for (int g = 0; g < names.GetSize(); ++g) {
        Array<int> atoms;
        molecule.GetAtomsForFuncGroup(method, g, atoms);
        GroupSnapshot group{ToQString(names[g]), {}, colors.at(g)};
        for (int a = 0; a < atoms.GetSize(); ++a) {
            group.atoms.push_back(atoms[a]);
        }
        groups.push_back(group);
    }
    return groups;
}

// The bounding box of the pixels that are not white.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

inline MethodCatalog TestCatalog() {
    QString error;
    return *MethodCatalog::Load(DataPath("methods.json"), error);
}

// As the first member of a fixture: the test environment (qt_environment.cpp) has made the
// application before any widget member is built.
struct ApplicationScope {
    ApplicationScope() { EXPECT_NE(QApplication::instance(), nullptr); }
};

}  // namespace molstruct::studio::testing

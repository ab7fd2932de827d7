#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "inspectors.h"
#include "methods_catalog.h"
#include "molstruct/model/molecule.h"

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

// The colour of each group of a method, in group order; the exported API does not show it.
inline std::vector<COLORREF> GroupColors(CMolecule& molecule, long method) {
    std::vector<COLORREF> colors;
    Hash<int, CAtomGroup>& groups = MoleculeInspector::MethodGroups(molecule)[method];
    for (int i = 0; i < groups.GetCount(); ++i) {
        colors.push_back(groups.GetValueAt(i).m_color);
    }
    return colors;
}

inline MethodCatalog TestCatalog() {
    QString error;
    return *MethodCatalog::Load(DataPath("methods.json"), error);
}

// One application object for the whole test program, made on first use.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "studio_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// As the first member of a fixture: the application exists before any widget member.
struct ApplicationScope {
    ApplicationScope() { EnsureApplication(); }
};

}  // namespace molstruct::studio::testing

#include "info_panel.h"

#include <QHeaderView>
#include <memory>

namespace molstruct::studio {
namespace {

// Qt's item views own their items; this makes the hand-over explicit.
template <typename Item, typename... Args>
Item* OwnedByView(Args&&... args) {
    return std::make_unique<Item>(std::forward<Args>(args)...).release();
}

void SetRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        table.setItem(row, column, OwnedByView<QTableWidgetItem>(cells[column]));
    }
}

void SetUpTable(QTableWidget& table, const QStringList& headers) {
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->setVisible(false);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.horizontalHeader()->setStretchLastSection(true);
}

// The rings, one a line; a search cut at its work budget says first that the list is
// incomplete.
QString RingsDescription(StudioMolecule& molecule) {
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    QStringList lines;
    if (!CMolecule::AreLastRingsComplete()) {
        lines.append(QObject::tr("%1 found; the search stopped at its work budget, so the list "
                                 "is incomplete.")
                         .arg(rings.GetCount()));
    } else if (rings.GetCount() == 0) {
        return QObject::tr("none");
    }
    for (int i = 0; i < rings.GetCount(); ++i) {
        const Array<int>& ring = rings.GetValueAt(i);
        lines.append(QObject::tr("%1-ring: %2")
                         .arg(ring.GetSize())
                         .arg(UserNumberList(molecule, std::vector<int>(ring.begin(), ring.end()),
                                             QStringLiteral("-"))));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

InfoPanel::InfoPanel(QWidget* parent)
    : QWidget(parent), m_layout(this), m_summaryLayout(&m_summary) {
    m_summaryLayout.addRow(tr("Formula:"), &m_formula);
    m_summaryLayout.addRow(tr("Weight:"), &m_weight);
    m_summaryLayout.addRow(tr("Atoms, bonds:"), &m_counts);
    m_summaryLayout.addRow(tr("Rings:"), &m_rings);
    for (QLabel* label : {&m_formula, &m_weight, &m_counts, &m_rings}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    SetUpTable(m_bonds, {tr("Atom"), tr("Symbol"), tr("Atom"), tr("Symbol"), tr("Bond")});
    SetUpTable(m_numbers, {tr("Molfile atom"), tr("Symbol"), tr("User number")});
    m_pages.addTab(&m_bonds, tr("Bonds"));
    m_pages.addTab(&m_groups, tr("Groups"));
    m_pages.addTab(&m_numbers, tr("Numbering"));
    m_layout.addWidget(&m_summary);
    m_layout.addWidget(&m_pages, 1);
    clear();
}

void InfoPanel::ShowMolecule(StudioMolecule* molecule, std::optional<long> currentMethod) {
    clear();
    m_groups.ShowMolecule(molecule, currentMethod);
    if (molecule == nullptr) {
        return;
    }
    showSummary(*molecule);
    showBonds(*molecule);
    showNumbers(*molecule);
}

void InfoPanel::ShowGroupsPage() {
    m_pages.setCurrentWidget(&m_groups);
}

void InfoPanel::ShowNumberingPage() {
    m_pages.setCurrentWidget(&m_numbers);
}

void InfoPanel::showSummary(StudioMolecule& molecule) {
    m_formula.setText(ToQString(molecule.GetFormula()));
    m_weight.setText(QString::number(molecule.GetMolWt(), 'f', 3));
    m_counts.setText(tr("%1, %2").arg(molecule.GetNumAtoms()).arg(molecule.GetNumBonds()));
    m_rings.setText(RingsDescription(molecule));
}

void InfoPanel::showBonds(StudioMolecule& molecule) {
    Array<long> atom1;
    Array<long> atom2;
    Array<CString> symbol1;
    Array<CString> symbol2;
    Array<wchar_t> types;
    if (!molecule.GetBondInfo(atom1, atom2, symbol1, symbol2, types)) {
        return;
    }
    m_bonds.setRowCount(atom1.GetSize());
    for (int row = 0; row < atom1.GetSize(); ++row) {
        SetRow(m_bonds, row,
               {QString::number(atom1[row]), ToQString(symbol1[row]), QString::number(atom2[row]),
                ToQString(symbol2[row]), BondTypeName(static_cast<int>(types[row]))});
    }
}

void InfoPanel::showNumbers(StudioMolecule& molecule) {
    m_numbers.setRowCount(molecule.GetNumAtoms());
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        SetRow(m_numbers, i,
               {QString::number(i + 1), ToQString(atom.GetId()),
                QString::number(atom.GetUserNumber())});
    }
}

void InfoPanel::clear() {
    for (QLabel* label : {&m_formula, &m_weight, &m_counts, &m_rings}) {
        label->setText(QStringLiteral("-"));
    }
    m_bonds.setRowCount(0);
    m_numbers.setRowCount(0);
}

QString BondTypeName(int type) {
    switch (type) {
        case 1:
            return QObject::tr("single");
        case 2:
            return QObject::tr("double");
        case 3:
            return QObject::tr("triple");
        case 4:
            return QObject::tr("aromatic");
        default:
            return QString::number(type);
    }
}

}  // namespace molstruct::studio

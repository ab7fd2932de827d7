#include "info_panel.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <memory>

#include "molstruct/chemistry/composition.h"
#include "ring_listing.h"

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

// A list that shows at most rows lines and scrolls through the rest a screenful at a time.
void SetUpBoundedList(QListWidget& list, int rows) {
    list.setUniformItemSizes(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setMaximumHeight(list.fontMetrics().height() * rows + 2 * list.frameWidth() + 4);
}

void FillList(QListWidget& list, const QStringList& lines) {
    list.clear();
    list.addItems(lines);
    list.setVisible(!lines.isEmpty());
}

QString Rounded(double value, int decimals) {
    return QString::number(value, 'f', decimals)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

constexpr int kListRows = 6;

}  // namespace

InfoPanel::InfoPanel(QWidget* parent)
    : QWidget(parent), m_layout(this), m_summaryLayout(&m_summary) {
    m_summaryLayout.addRow(tr("Formula:"), &m_formula);
    m_summaryLayout.addRow(tr("Weight:"), &m_weight);
    m_summaryLayout.addRow(tr("Atoms, bonds:"), &m_counts);
    m_summaryLayout.addRow(tr("Valid:"), &m_valid);
    m_summaryLayout.addRow(&m_problems);
    m_summaryLayout.addRow(tr("Rings:"), &m_rings);
    m_summaryLayout.addRow(&m_ringList);
    m_summaryLayout.addRow(&m_showCycles);
    m_summaryLayout.addRow(&m_cyclesNote);
    m_summaryLayout.addRow(&m_cycles);
    for (QLabel* label : {&m_formula, &m_weight, &m_counts, &m_valid, &m_rings, &m_cyclesNote}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_problems.setObjectName(QStringLiteral("problems"));
    m_problems.setStyleSheet(QStringLiteral("color: #b00020"));
    m_showCycles.setText(tr("Show all cycles (host)"));
    m_showCycles.setToolTip(
        tr("Every cycle the host's ring walk meets, not only the smallest "
           "rings; there may be thousands."));
    connect(&m_showCycles, &QCheckBox::toggled, this, [this] { showCycles(); });
    for (QListWidget* list : {&m_problems, &m_ringList, &m_cycles}) {
        SetUpBoundedList(*list, kListRows);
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
    m_molecule = molecule;
    m_groups.ShowMolecule(molecule, currentMethod);
    if (molecule == nullptr) {
        return;
    }
    showSummary(*molecule);
    showCheck(*molecule);
    showCycles();
    showBonds(*molecule);
    showNumbers(*molecule);
}

void InfoPanel::ShowGroupsPage() {
    m_pages.setCurrentWidget(&m_groups);
}

void InfoPanel::ShowNumberingPage() {
    m_pages.setCurrentWidget(&m_numbers);
}

QStringList InfoPanel::Lines(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) {
        lines.append(list.item(row)->text());
    }
    return lines;
}

void InfoPanel::showSummary(StudioMolecule& molecule) {
    const MolecularComposition composition = GetComposition(molecule);
    m_formula.setText(ToQString(composition.formulaHill));
    m_weight.setText(Rounded(composition.averageMass, 4));
    m_counts.setText(tr("%1, %2").arg(molecule.GetNumAtoms()).arg(molecule.GetNumBonds()));
    const RingListing rings = SmallestRingListing(molecule, m_perceiver);
    m_rings.setText(rings.note);
    FillList(m_ringList, rings.lines);
}

void InfoPanel::showCheck(StudioMolecule& molecule) {
    m_check = CheckMolecule(molecule);
    m_valid.setText(m_check.Valid() ? tr("yes") : tr("no"));
    QStringList lines = m_check.errors;
    for (const QString& warning : m_check.warnings) {
        lines.append(tr("warning: %1").arg(warning));
    }
    FillList(m_problems, lines);
}

// The walk may meet thousands of cycles (10,155 for C60): it runs only when asked for.
void InfoPanel::showCycles() {
    const bool shown = m_showCycles.isChecked() && m_molecule != nullptr;
    if (!shown) {
        m_cyclesNote.hide();
        FillList(m_cycles, {});
        return;
    }
    const RingListing cycles = WalkCycleListing(*m_molecule);
    m_cyclesNote.setText(cycles.note);
    m_cyclesNote.show();
    FillList(m_cycles, cycles.lines);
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
    m_molecule = nullptr;
    for (QLabel* label : {&m_formula, &m_weight, &m_counts, &m_valid, &m_rings}) {
        label->setText(QStringLiteral("-"));
    }
    m_check = {};
    FillList(m_problems, {});
    FillList(m_ringList, {});
    m_cyclesNote.hide();
    FillList(m_cycles, {});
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

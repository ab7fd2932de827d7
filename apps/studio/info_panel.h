#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "groups_panel.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "record_check.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// What the studio tells about a structure beside its drawing: Hill formula, average mass, whether
// its molfile is valid with the problems found, the smallest rings, the bond table, the
// functional groups of every method and the atoms' user numbers. The cycles of the ring walk
// are listed only while "Show all cycles (host)" is checked. Long lists scroll within a few
// lines, so that the panel keeps its size.
class InfoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit InfoPanel(QWidget* parent = nullptr);

    // Reads everything again from the molecule; null shows an empty panel. The detected groups
    // are offered for the current method.
    void ShowMolecule(StudioMolecule* molecule, std::optional<long> currentMethod = std::nullopt);
    // Brings the groups or the numbering page to the front.
    void ShowGroupsPage();
    void ShowNumberingPage();

    QString FormulaText() const { return m_formula.text(); }
    QString WeightText() const { return m_weight.text(); }
    QString ValidText() const { return m_valid.text(); }
    const RecordCheck& Check() const { return m_check; }
    QStringList ProblemLines() const { return Lines(m_problems); }
    // "4 smallest rings", "none", or that the search stopped early.
    QString RingsText() const { return m_rings.text(); }
    QStringList RingLines() const { return Lines(m_ringList); }
    // The walk's cycles, while shown.
    void SetShowCycles(bool show) { m_showCycles.setChecked(show); }
    QString CyclesText() const { return m_cyclesNote.text(); }
    QStringList CycleLines() const { return Lines(m_cycles); }
    const QListWidget& CycleList() const { return m_cycles; }
    const QTableWidget& BondTable() const { return m_bonds; }
    const QTreeWidget& GroupTree() const { return m_groups.Tree(); }
    GroupsPanel& Groups() { return m_groups; }
    const QTableWidget& NumberTable() const { return m_numbers; }

  private:
    static QStringList Lines(const QListWidget& list);
    void showSummary(StudioMolecule& molecule);
    void showCheck(StudioMolecule& molecule);
    void showCycles();
    void showBonds(StudioMolecule& molecule);
    void showNumbers(StudioMolecule& molecule);
    void clear();

    QVBoxLayout m_layout;
    QWidget m_summary;
    QFormLayout m_summaryLayout;
    QLabel m_formula;
    QLabel m_weight;
    QLabel m_counts;
    QLabel m_valid;
    QListWidget m_problems;
    QLabel m_rings;
    QListWidget m_ringList;
    QCheckBox m_showCycles;
    QLabel m_cyclesNote;
    QListWidget m_cycles;
    QTabWidget m_pages;
    QTableWidget m_bonds;
    GroupsPanel m_groups;
    QTableWidget m_numbers;
    RecordCheck m_check;
    MoleculePerceiver m_perceiver;
    StudioMolecule* m_molecule = nullptr;  // the one shown, owned by the document
};

// "single", "double", "triple", "aromatic" or the molfile bond type as a number.
QString BondTypeName(int type);

}  // namespace molstruct::studio

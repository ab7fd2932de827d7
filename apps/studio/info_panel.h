#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "groups_panel.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// What the studio tells about a structure beside its drawing: formula, weight, rings, the bond
// table, the functional groups of every method and the atoms' user numbers.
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
    QString RingsText() const { return m_rings.text(); }
    const QTableWidget& BondTable() const { return m_bonds; }
    const QTreeWidget& GroupTree() const { return m_groups.Tree(); }
    GroupsPanel& Groups() { return m_groups; }
    const QTableWidget& NumberTable() const { return m_numbers; }

  private:
    void showSummary(StudioMolecule& molecule);
    void showBonds(StudioMolecule& molecule);
    void showNumbers(StudioMolecule& molecule);
    void clear();

    QVBoxLayout m_layout;
    QWidget m_summary;
    QFormLayout m_summaryLayout;
    QLabel m_formula;
    QLabel m_weight;
    QLabel m_counts;
    QLabel m_rings;
    QTabWidget m_pages;
    QTableWidget m_bonds;
    GroupsPanel m_groups;
    QTableWidget m_numbers;
};

// "single", "double", "triple", "aromatic" or the molfile bond type as a number.
QString BondTypeName(int type);

}  // namespace molstruct::studio

#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <vector>

#include "molstruct/groups/functional_group_finder.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// The functional groups at a glance: every method with its groups (colour swatch, name, atoms
// by user number, and for methods of functional classes whether the name fits the atoms), and
// the groups the library detects that the current method does not have yet, to be accepted
// one by one or all at once.
class GroupsPanel : public QWidget {
    Q_OBJECT
  public:
    // Columns of the group tree.
    enum Column { kNameColumn, kFitColumn, kAtomsColumn };
    // Data of a group row: the method id and the group's position in it.
    static constexpr int kMethodRole = Qt::UserRole;
    static constexpr int kPositionRole = Qt::UserRole + 1;

    explicit GroupsPanel(QWidget* parent = nullptr);

    // Reads the groups again; the detected groups are offered for the current method.
    void ShowMolecule(StudioMolecule* molecule, std::optional<long> currentMethod);

    const QTreeWidget& Tree() const { return m_tree; }
    QTreeWidget& Tree() { return m_tree; }
    QListWidget& DetectedList() { return m_detected; }
    // The detected groups the list offers, in list order.
    const std::vector<FunctionalGroup>& Offered() const { return m_offered; }
    QPushButton& AcceptButton() { return m_accept; }
    QPushButton& AcceptAllButton() { return m_acceptAll; }

  signals:
    // A group row was clicked.
    void groupActivated(long method, int position);
    // The user accepts these detected groups (positions in Offered()) into the current method.
    void acceptRequested(const QList<int>& offered);

  private:
    void fillTree(StudioMolecule& molecule);
    void fillDetected(StudioMolecule& molecule, long method);
    void updateButtons();

    QVBoxLayout m_layout;
    QTreeWidget m_tree;
    QLabel m_detectedTitle;
    QListWidget m_detected;
    QWidget m_buttonRow;
    QHBoxLayout m_buttonLayout;
    QPushButton m_accept;
    QPushButton m_acceptAll;
    std::vector<FunctionalGroup> m_offered;
};

// The atoms, by user number, separated by separator; "?" for an index outside the molecule.
QString UserNumberList(StudioMolecule& molecule, const std::vector<int>& atoms,
                       const QString& separator);

}  // namespace molstruct::studio

#include "groups_panel.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "group_colors.h"
#include "group_detection.h"
#include "group_fit.h"
#include "molstruct/groups/detected_groups.h"

namespace molstruct::studio {
namespace {

constexpr int kSwatchSize = 12;

// Qt's item views own their items; this makes the hand-over explicit.
template <typename Item, typename... Args>
Item* OwnedByView(Args&&... args) {
    return std::make_unique<Item>(std::forward<Args>(args)...).release();
}

QIcon Swatch(std::optional<COLORREF> color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(color ? QColor(GetRValue(*color), GetGValue(*color), GetBValue(*color))
                           : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSwatchSize - 1, kSwatchSize - 1), 2, 2);
    return QIcon(pixmap);
}

std::vector<int> ToVector(const Array<int>& atoms) {
    return std::vector<int>(atoms.begin(), atoms.end());
}

std::vector<std::vector<int>> GroupAtomsOf(StudioMolecule& molecule, long method) {
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(static_cast<int>(method), names);
    std::vector<std::vector<int>> groups;
    for (int position = 0; position < names.GetSize(); ++position) {
        Array<int> atoms;
        molecule.GetAtomsForFuncGroup(static_cast<int>(method), position, atoms);
        std::vector<int> sorted = ToVector(atoms);
        std::sort(sorted.begin(), sorted.end());
        groups.push_back(std::move(sorted));
    }
    return groups;
}

QString FitText(GroupFit fit) {
    switch (fit) {
        case GroupFit::Fits:
            return QObject::tr("fits");
        case GroupFit::DoesNotFit:
            return QObject::tr("does not fit");
        case GroupFit::NotChecked:
            break;
    }
    return {};
}

}  // namespace

QString UserNumberList(StudioMolecule& molecule, const std::vector<int>& atoms,
                       const QString& separator) {
    QStringList numbers;
    for (const int atom : atoms) {
        numbers.append(atom >= 0 && atom < molecule.GetNumAtoms()
                           ? QString::number(molecule.GetAtomAt(atom).GetUserNumber())
                           : QStringLiteral("?"));
    }
    return numbers.join(separator);
}

GroupsPanel::GroupsPanel(QWidget* parent)
    : QWidget(parent),
      m_layout(this),
      m_detectedTitle(tr("Detected groups not in the method shown")),
      m_buttonLayout(&m_buttonRow),
      m_accept(tr("&Accept")),
      m_acceptAll(tr("Accept a&ll")) {
    m_layout.setContentsMargins(0, 0, 0, 0);
    m_tree.setHeaderLabels({tr("Method / group"), tr("Fit"), tr("Atoms (user numbers)")});
    m_tree.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree.setIconSize(QSize(kSwatchSize, kSwatchSize));
    m_detected.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_accept.setToolTip(tr("Adds the selected detected groups to the method the view shows"));
    m_acceptAll.setToolTip(tr("Adds every detected group to the method the view shows"));
    m_buttonLayout.setContentsMargins(0, 0, 0, 0);
    m_buttonLayout.addStretch(1);
    m_buttonLayout.addWidget(&m_accept);
    m_buttonLayout.addWidget(&m_acceptAll);
    m_layout.addWidget(&m_tree, 3);
    m_layout.addWidget(&m_detectedTitle);
    m_layout.addWidget(&m_detected, 1);
    m_layout.addWidget(&m_buttonRow);
    connect(&m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant position = item->data(kNameColumn, kPositionRole);
        if (position.isValid()) {
            emit groupActivated(item->data(kNameColumn, kMethodRole).toLongLong(),
                                position.toInt());
        }
    });
    connect(&m_detected, &QListWidget::itemSelectionChanged, this, &GroupsPanel::updateButtons);
    connect(&m_accept, &QPushButton::clicked, this, [this] {
        QList<int> rows;
        for (int row = 0; row < m_detected.count(); ++row) {
            if (m_detected.item(row)->isSelected()) {
                rows.append(row);
            }
        }
        emit acceptRequested(rows);
    });
    connect(&m_acceptAll, &QPushButton::clicked, this, [this] {
        QList<int> rows;
        for (int row = 0; row < m_detected.count(); ++row) {
            rows.append(row);
        }
        emit acceptRequested(rows);
    });
    updateButtons();
}

void GroupsPanel::ShowMolecule(StudioMolecule* molecule, std::optional<long> currentMethod) {
    m_tree.clear();
    m_detected.clear();
    m_offered.clear();
    if (molecule != nullptr) {
        fillTree(*molecule);
        if (currentMethod) {
            fillDetected(*molecule, *currentMethod);
        }
    }
    m_detectedTitle.setText(currentMethod && molecule != nullptr
                                ? tr("Detected groups not in %1")
                                      .arg(MethodName(*molecule, static_cast<int>(*currentMethod)))
                                : tr("Detected groups: show a method's groups to accept them"));
    updateButtons();
}

void GroupsPanel::fillTree(StudioMolecule& molecule) {
    const GroupFitChecker checker(molecule);
    for (int position = 0; position < molecule.GetNumMethods(); ++position) {
        const int method = molecule.GetMethodIdAt(position);
        const MethodDefinition* definition = molecule.Catalog().Find(method);
        const bool checkFit = definition != nullptr && definition->checkFit;
        auto* methodItem = OwnedByView<QTreeWidgetItem>(
            &m_tree, QStringList{ToQString(molecule.GetMethodNameAt(position))});
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(method, names);
        const std::vector<std::optional<COLORREF>> colors = GroupColors(molecule, method);
        for (int group = 0; group < names.GetSize(); ++group) {
            Array<int> atoms;
            molecule.GetAtomsForFuncGroup(method, group, atoms);
            const std::vector<int> indices = ToVector(atoms);
            const QString name = ToQString(names[group]);
            const GroupFit fit = checkFit ? checker.FitOf(name, indices) : GroupFit::NotChecked;
            auto* item = OwnedByView<QTreeWidgetItem>(methodItem, QStringList{name});
            item->setText(kFitColumn, FitText(fit));
            item->setText(kAtomsColumn, UserNumberList(molecule, indices, QStringLiteral(", ")));
            item->setIcon(kNameColumn, Swatch(colors[static_cast<size_t>(group)]));
            item->setData(kNameColumn, kMethodRole, static_cast<qlonglong>(method));
            item->setData(kNameColumn, kPositionRole, group);
            if (fit == GroupFit::DoesNotFit) {
                const QString why = tr("The library finds no %1 on these atoms.").arg(name);
                for (const int column : {kNameColumn, kFitColumn}) {
                    item->setForeground(column, QColor(176, 0, 32));
                    item->setToolTip(column, why);
                }
            }
        }
        methodItem->setText(kAtomsColumn,
                            names.GetSize() == 0
                                ? tr("no groups")
                                : CountOf(names.GetSize(), tr("group"), tr("groups")));
        methodItem->setExpanded(true);
    }
}

void GroupsPanel::fillDetected(StudioMolecule& molecule, long method) {
    const std::vector<std::vector<int>> existing = GroupAtomsOf(molecule, method);
    for (const FunctionalGroup& group : DetectFunctionalGroups(molecule)) {
        if (std::find(existing.begin(), existing.end(), group.atoms) != existing.end()) {
            continue;
        }
        m_detected.addItem(QStringLiteral("%1  (%2)")
                               .arg(DetectedGroupLabel(group),
                                    UserNumberList(molecule, group.atoms, QStringLiteral(", "))));
        m_offered.push_back(group);
    }
}

void GroupsPanel::updateButtons() {
    m_accept.setEnabled(!m_detected.selectedItems().isEmpty());
    m_acceptAll.setEnabled(m_detected.count() > 0);
}

}  // namespace molstruct::studio

#include "molstruct/platform/qt/list_ctrl.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <memory>

#include "molstruct/platform/qt/qt_text.h"

namespace molstruct {
namespace {

constexpr int kItemDataRole = Qt::UserRole + 1;

QTreeWidget* AsTree(QWidget* widget) {
    return qobject_cast<QTreeWidget*>(widget);
}

Qt::Alignment AlignmentOf(int format) {
    switch (format & 0x3) {
        case LVCFMT_RIGHT:
            return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER:
            return Qt::AlignCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

QWidget* CListCtrl::InputWidget() const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    return tree ? tree->viewport() : GetSafeHwnd();
}

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width) {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr || column < 0 || m_columns > 0) {
        return -1;
    }
    tree->headerItem()->setText(0, ToQString(heading));
    tree->headerItem()->setTextAlignment(0, AlignmentOf(format));
    if (width >= 0) {
        tree->header()->resizeSection(0, width);
    }
    m_columns = 1;
    return 0;
}

BOOL CListCtrl::DeleteColumn(int column) {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr || column != 0 || m_columns == 0) {
        return kFalse;
    }
    tree->headerItem()->setText(0, QString());
    m_columns = 0;
    return kTrue;
}

CString CListCtrl::GetColumnHeading(int column) const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr || column != 0 || m_columns == 0) {
        return CString();
    }
    return FromQString(tree->headerItem()->text(0));
}

int CListCtrl::GetColumnWidth(int column) const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    return tree && column == 0 && m_columns > 0 ? tree->header()->sectionSize(0) : 0;
}

int CListCtrl::InsertItem(int index, const wchar_t* text) {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr || index < 0) {
        return -1;
    }
    const int row = std::min(index, tree->topLevelItemCount());
    auto item = std::make_unique<QTreeWidgetItem>(QStringList{ToQString(text)});
    item->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(0));
    tree->insertTopLevelItem(row, item.release());  // the tree owns its items
    return row;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    QTreeWidgetItem* item = tree ? tree->topLevelItem(index) : nullptr;
    if (item == nullptr) {
        return kFalse;
    }
    item->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return kTrue;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    QTreeWidgetItem* item = tree ? tree->topLevelItem(index) : nullptr;
    return item ? static_cast<DWORD_PTR>(item->data(0, kItemDataRole).toULongLong()) : 0;
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    QTreeWidgetItem* item = tree ? tree->topLevelItem(index) : nullptr;
    return item && subItem == 0 ? FromQString(item->text(0)) : CString();
}

int CListCtrl::GetItemCount() const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    return tree ? tree->topLevelItemCount() : 0;
}

BOOL CListCtrl::DeleteAllItems() {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr) {
        return kFalse;
    }
    tree->clear();
    return kTrue;
}

int CListCtrl::HitTest(CPoint point) const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr) {
        return -1;
    }
    const QPoint inViewport = tree->viewport()->mapFrom(tree, QPoint(point.x, point.y));
    if (!tree->viewport()->rect().contains(inViewport)) {
        return -1;
    }
    QTreeWidgetItem* item = tree->itemAt(inViewport);
    return item ? tree->indexOfTopLevelItem(item) : -1;
}

int CListCtrl::GetSelectionMark() const {
    QTreeWidget* tree = AsTree(GetSafeHwnd());
    if (tree == nullptr) {
        return -1;
    }
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? -1 : tree->indexOfTopLevelItem(selected.front());
}

const CRuntimeClass* CListCtrl::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CListCtrl::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CListCtrl, CWnd>("CListCtrl");
    return &record;
}

}  // namespace molstruct

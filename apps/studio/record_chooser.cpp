#include "record_chooser.h"

#include <QPushButton>

#include "record_list.h"

namespace molstruct::studio {
namespace {
constexpr int kRecordRole = Qt::UserRole;
}

RecordChooser::RecordChooser(const std::vector<MolfileRecord>& records, QWidget* parent)
    : QDialog(parent),
      m_layout(this),
      m_prompt(tr("This file holds %1 structures. Choose one:").arg(records.size())),
      m_buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel) {
    setWindowTitle(tr("Choose a structure"));
    m_filter.setPlaceholderText(tr("Filter by title"));
    for (size_t i = 0; i < records.size(); ++i) {
        m_list.addItem(QStringLiteral("%1. %2").arg(i + 1).arg(records[i].title));
        m_list.item(static_cast<int>(i))->setData(kRecordRole, static_cast<int>(i));
    }
    m_list.setCurrentRow(0);
    m_layout.addWidget(&m_prompt);
    m_layout.addWidget(&m_filter);
    m_layout.addWidget(&m_list);
    m_layout.addWidget(&m_buttons);
    connect(&m_filter, &QLineEdit::textChanged, this, &RecordChooser::applyFilter);
    connect(&m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(&m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(&m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 360);
}

int RecordChooser::ChosenRecord() const {
    const QListWidgetItem* item = m_list.currentItem();
    return item != nullptr && !item->isHidden() ? item->data(kRecordRole).toInt() : -1;
}

int RecordChooser::Choose(const std::vector<MolfileRecord>& records, QWidget* parent) {
    RecordChooser chooser(records, parent);
    return chooser.exec() == QDialog::Accepted ? chooser.ChosenRecord() : -1;
}

void RecordChooser::applyFilter(const QString& text) {
    m_buttons.button(QDialogButtonBox::Ok)->setEnabled(FilterRows(m_list, text) != nullptr);
}

}  // namespace molstruct::studio

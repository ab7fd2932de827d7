#include "record_list.h"

#include <QFont>

namespace molstruct::studio {
namespace {
constexpr int kRecordRole = Qt::UserRole;
}

QListWidgetItem* FilterRows(QListWidget& list, const QString& text) {
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && firstShown == nullptr) {
            firstShown = item;
        }
    }
    list.setCurrentItem(firstShown);
    return firstShown;
}

RecordList::RecordList(QWidget* parent) : QWidget(parent), m_layout(this) {
    m_layout.setContentsMargins(0, 0, 0, 0);
    m_filter.setPlaceholderText(tr("Filter by title"));
    m_filter.setClearButtonEnabled(true);
    m_layout.addWidget(&m_filter);
    m_layout.addWidget(&m_list);
    connect(&m_filter, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterRows(m_list, text); });
    connect(&m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit recordChosen(item->data(kRecordRole).toInt()); });
    connect(&m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit recordChosen(item->data(kRecordRole).toInt()); });
}

void RecordList::ShowRecords(const std::shared_ptr<const RecordSource>& source, int current,
                             const std::vector<RecordMark>& marks) {
    if (source != m_source) {
        m_source = source;
        m_list.clear();
        m_marks.clear();
        if (source) {
            for (size_t i = 0; i < source->records.size(); ++i) {
                m_list.addItem(QStringLiteral("%1. %2").arg(i + 1).arg(source->records[i].title));
                m_list.item(static_cast<int>(i))->setData(kRecordRole, static_cast<int>(i));
            }
            m_marks.resize(source->records.size());
        }
        FilterRows(m_list, m_filter.text());
    }
    for (size_t row = 0; row < m_marks.size(); ++row) {
        const RecordMark mark = row < marks.size() ? marks[row] : RecordMark{};
        if (!(mark == m_marks[row])) {
            showMark(static_cast<int>(row), mark);
        }
    }
    if (current >= 0 && current < m_list.count()) {
        const QSignalBlocker quiet(m_list);
        m_list.setCurrentRow(current);
    }
}

void RecordList::showMark(int row, const RecordMark& mark) {
    m_marks[static_cast<size_t>(row)] = mark;
    QString text = QStringLiteral("%1. %2").arg(row + 1).arg(
        m_source->records[static_cast<size_t>(row)].title);
    if (mark.groups > 0) {
        text += QStringLiteral(" (%1)").arg(CountOf(mark.groups, tr("group"), tr("groups")));
    }
    if (mark.changed) {
        text += QStringLiteral(" *");
    }
    QListWidgetItem* item = m_list.item(row);
    item->setText(text);
    QFont font = item->font();
    font.setBold(mark.groups > 0);
    item->setFont(font);
    item->setToolTip(mark.changed ? tr("Changed since the file was opened or saved") : QString());
}

}  // namespace molstruct::studio

#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "document_state.h"

namespace molstruct::studio {

// Hides the rows of a list whose text does not hold the filter text (in any letter case), makes
// the first row shown current and returns it; null when no row is shown.
QListWidgetItem* FilterRows(QListWidget& list, const QString& text);

// The records of the SD file the structure was taken from, by number and title, with a filter;
// activating one asks for it to be opened.
class RecordList : public QWidget {
    Q_OBJECT
  public:
    explicit RecordList(QWidget* parent = nullptr);

    // Shows the records of source (none when null) with the current one selected.
    void ShowRecords(const std::shared_ptr<const RecordSource>& source, int current);

    QLineEdit& Filter() { return m_filter; }
    QListWidget& List() { return m_list; }

  signals:
    void recordChosen(int index);

  private:
    QVBoxLayout m_layout;
    QLineEdit m_filter;
    QListWidget m_list;
    std::shared_ptr<const RecordSource> m_source;
};

}  // namespace molstruct::studio

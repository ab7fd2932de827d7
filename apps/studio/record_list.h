#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "document_state.h"
#include "studio_document.h"

namespace molstruct::studio {

// Hides the rows of a list whose text does not hold the filter text (in any letter case), makes
// the first row shown current and returns it; null when no row is shown.
QListWidgetItem* FilterRows(QListWidget& list, const QString& text);

// The records of the SD file the structure was taken from, by number and title, with a filter;
// activating one asks for it to be opened. A record with groups shows their count
// ("3. aspirin (2 groups)"), a record changed since the file was opened or saved a star after it.
class RecordList : public QWidget {
    Q_OBJECT
  public:
    explicit RecordList(QWidget* parent = nullptr);

    // Shows the records of source (none when null) with the current one selected, each with its
    // mark (a record without one as unchanged and without groups).
    void ShowRecords(const std::shared_ptr<const RecordSource>& source, int current,
                     const std::vector<RecordMark>& marks = {});

    QLineEdit& Filter() { return m_filter; }
    QListWidget& List() { return m_list; }

  signals:
    void recordChosen(int index);

  private:
    QVBoxLayout m_layout;
    QLineEdit m_filter;
    QListWidget m_list;
    void showMark(int row, const RecordMark& mark);

    std::shared_ptr<const RecordSource> m_source;
    std::vector<RecordMark> m_marks;
};

}  // namespace molstruct::studio

#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <vector>

#include "molfile_record.h"

namespace molstruct::studio {

// Lets the user pick one structure of an SD file by its title; typing filters the list.
class RecordChooser : public QDialog {
    Q_OBJECT
  public:
    RecordChooser(const std::vector<MolfileRecord>& records, QWidget* parent = nullptr);

    // The position of the chosen record in the file, or -1.
    int ChosenRecord() const;

    // Runs the chooser modally; -1 when the user cancels.
    static int Choose(const std::vector<MolfileRecord>& records, QWidget* parent);

  private:
    void applyFilter(const QString& text);

    QVBoxLayout m_layout;
    QLabel m_prompt;
    QLineEdit m_filter;
    QListWidget m_list;
    QDialogButtonBox m_buttons;
};

}  // namespace molstruct::studio

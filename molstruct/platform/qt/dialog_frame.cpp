#include "molstruct/platform/qt/dialog_frame.h"

namespace molstruct {

DialogFrame::DialogFrame(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {}

void DialogFrame::reject() {
    if (m_onCancel) {
        m_onCancel();
    } else {
        QDialog::reject();
    }
}

}  // namespace molstruct

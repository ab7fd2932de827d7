#pragma once

#include <QDialog>
#include <functional>

namespace molstruct {

// The top-level widget of a dialog or property sheet. Escape and the close box reach the
// owner as a cancel request instead of closing the window directly.
class DialogFrame : public QDialog {
  public:
    explicit DialogFrame(QWidget* parent = nullptr);

    void SetCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }
    void reject() override;

  private:
    std::function<void()> m_onCancel;
};

}  // namespace molstruct

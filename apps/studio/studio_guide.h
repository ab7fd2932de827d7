#pragma once

#include <QTextBrowser>

namespace molstruct::studio {

// The studio's user guide (docs/studio.md with its pictures, built into the program) in a
// window of its own.
class StudioGuide : public QTextBrowser {
    Q_OBJECT
  public:
    explicit StudioGuide(QWidget* parent = nullptr);

    // Shows the window in front, at the start of the guide.
    void ShowInFront();

  protected:
    // Pictures come at most kPictureWidth pixels wide, so that they fit the window.
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    static constexpr int kPictureWidth = 640;
};

}  // namespace molstruct::studio

#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QDialog;
class QWidget;

namespace molstruct {

// Lets a window built from a template grow beyond the template's size. The growing control
// takes all the extra room; the other controls keep their place relative to it:
//   - a control that lies wholly right of (below) the growing control moves right (down);
//   - a control that reaches across its right (bottom) edge, such as a frame round it, widens
//     (lengthens) with it;
//   - every other control stays where the template put it.
// The container never becomes smaller than the template: at the template's size every control
// has exactly its template geometry.
class ControlGrowth : public QObject {
  public:
    // Owned by container; growing is one of its children.
    ControlGrowth(QWidget* container, QWidget* growing);

    // Places every control for a container of that size.
    void Arrange(QSize size);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Placed {
        QWidget* widget;
        QRect geometry;  // at the template's size
    };

    void captureTemplateLayout();
    QRect grownGeometry(const QRect& original, int dx, int dy) const;

    QWidget* m_container;
    QWidget* m_growing;
    QSize m_templateSize;
    QRect m_growingGeometry;
    std::vector<Placed> m_controls;
    bool m_captured = false;
};

// Makes the container's window resizable (with a size grip and a maximise button for a
// top-level dialog) with the growing control taking the extra room. The container's current
// size becomes its minimum size. Nothing happens when growing is null.
void GrowWithWindow(QWidget* container, QWidget* growing);

// A size grip and a maximise button, and no fixed-size hint.
void MakeDialogResizable(QDialog* dialog);

}  // namespace molstruct

#pragma once

#include <QWidget>
#include <functional>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/window_messages.h"

class QToolButton;

namespace molstruct {

// The widget of an up-down control: two stacked arrow buttons (and the up and down keys while
// it has the focus). Each step asks the owner through UDN_DELTAPOS; when the owner allows it,
// the position moves by the delta within the range. As on the platform the default range runs
// from 100 down to 0, so the up arrow proposes a delta of -1 until a range is set.
class MOLSTRUCT_UI_API UpDownWidget : public QWidget {
  public:
    // Answers a proposed change: true allows it. The handler may change the delta.
    using DeltaHandler = std::function<bool(NMUPDOWN& change)>;

    explicit UpDownWidget(QWidget* parent = nullptr);

    void SetDeltaHandler(DeltaHandler handler) { m_onDelta = std::move(handler); }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Position() const { return m_position; }
    void SetPosition(int position);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // One step towards the upper end of the range (up) or the lower end (down).
    void Step(bool up);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int Clamp(int position) const;

    QToolButton* m_up;
    QToolButton* m_down;
    DeltaHandler m_onDelta;
    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
};

}  // namespace molstruct

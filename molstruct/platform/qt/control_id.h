#pragma once

class QWidget;

namespace molstruct {

// The control id that a dialog template gave a widget; 0 for none.
int ControlIdOf(const QWidget* widget);
void SetControlId(QWidget* widget, int id);
// The descendant of parent with that control id, or null.
QWidget* FindControl(const QWidget* parent, int id);

}  // namespace molstruct

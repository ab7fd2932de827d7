#pragma once

#include "molstruct/platform/export.h"

class QWidget;

namespace molstruct {

// The control id that a dialog template gave a widget; 0 for none.
MOLSTRUCT_UI_API int ControlIdOf(const QWidget* widget);
MOLSTRUCT_UI_API void SetControlId(QWidget* widget, int id);
// The descendant of parent with that control id, or null.
MOLSTRUCT_UI_API QWidget* FindControl(const QWidget* parent, int id);

}  // namespace molstruct

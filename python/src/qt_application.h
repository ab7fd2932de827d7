#pragma once

namespace molstruct::python {

// Makes the QApplication that the dialogs and the painter need when the process has none; with
// no display the offscreen platform serves.
void EnsureQtApplication();

}  // namespace molstruct::python

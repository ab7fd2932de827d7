/*
 * Supplies the runtime class record that identifies CTabCtrl as a class derived from CWnd.
 */
#include "molstruct/platform/qt/tab_ctrl.h"

namespace molstruct {

const CRuntimeClass* CTabCtrl::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CTabCtrl::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CTabCtrl, CWnd>("CTabCtrl");
    return &record;
}

}  // namespace molstruct

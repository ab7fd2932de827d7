/*
 * Gathers the dialog templates and the two selection bitmaps into one module object. The tables
 * are function-local statics, so the pointers in them stay valid after the call. Bitmaps are
 * entered as drawing functions, not as pixels.
 */
#include "molstruct/resources/library_resources.h"

#include "molstruct/resources/dialog_templates.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/resources/selection_bitmaps.h"

namespace molstruct {

const ResourceModule& LibraryResources() {
    static const DialogTemplate* const dialogs[] = {
        &MolGroupDialogTemplate(),
        &FuncGroupPageTemplate(),
        &NumberAtomsPageTemplate(),
    };
    static const BitmapResource rectangle{IDB_SELRECT, &DrawRectangleSelectionBitmap};
    static const BitmapResource freeHand{IDB_SELFREE, &DrawFreeHandSelectionBitmap};
    static const BitmapResource* const bitmaps[] = {&rectangle, &freeHand};
    static const ResourceModule module{dialogs, bitmaps};
    return module;
}

}  // namespace molstruct

#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/recording_dc.h"

namespace molstruct {

// A recording context that counts as a metafile: drawing code leaves its mapping mode alone,
// so the recorded logical coordinates are replayed in the mapping mode of the context that
// plays the metafile, unless the metafile's own mode was changed before a primitive.
class MOLSTRUCT_API CMetaFileDC : public CRecordingDC {
  public:
    CMetaFileDC() = default;
    bool IsMetaFile() const override { return true; }
    std::unique_ptr<CDC> CreateCompatibleDC() override { return nullptr; }

    // Draws every recorded primitive into target with the pen, brush, font, colours and
    // background mode it was recorded with; target's state is restored afterwards. Bitmap
    // copies and clipping are not replayed. False for a null target.
    BOOL Play(CDC* target) const;
};

}  // namespace molstruct

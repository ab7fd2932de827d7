#include "picture.h"

#include <cstring>

#include "file_replace.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "output.h"
#include "qt_picture.h"

namespace molstruct::cli {
namespace {

bool WriteSvg(PictureContent& content, const DrawOptions& options, std::string& error) {
    CSvgDC dc(options.width, options.height, kPictureDpi);
    DrawPicture(content, dc, options);
    if (options.ToStandardOutput()) {
        Output output;
        output.Write(dc.GetDocument());
        if (!output.Close()) {
            error = std::string("standard output: ") + std::strerror(output.Error());
            return false;
        }
        return true;
    }
    return WriteFileBytes(options.output, dc.GetDocument(), error);
}

}  // namespace

bool WritePicture(PictureContent& content, const DrawOptions& options, std::string& error) {
    if (options.format == PictureFormat::kSvg) {
        return WriteSvg(content, options, error);
    }
    return WriteQtPicture(content, options, error);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    return ReplaceFile(path, bytes, error);
}

}  // namespace molstruct::cli

#include "picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "qt_picture.h"

namespace molstruct::cli {
namespace {

bool WriteSvg(CMolecule& molecule, const DrawOptions& options, std::string& error) {
    CSvgDC dc(options.width, options.height, kPictureDpi);
    DrawPicture(molecule, dc, options);
    return WriteFileBytes(options.output, dc.GetDocument(), error);
}

}  // namespace

CRect DrawingRect(CDC& dc, int mapMode, const DrawOptions& options) {
    CRect rect(options.margin, options.margin, options.width - options.margin,
               options.height - options.margin);
    const int previous = dc.SetMapMode(mapMode);
    dc.DPtoLP(&rect);
    if (previous != 0) {
        dc.SetMapMode(previous);
    }
    return rect;
}

void DrawPicture(CMolecule& molecule, CDC& dc, const DrawOptions& options) {
    CBrush background(options.background);
    const CRect whole(0, 0, options.width, options.height);
    dc.FillRect(&whole, &background);
    const CRect rect = DrawingRect(dc, molecule.GetMapMode(), options);
    if (options.numbers) {
        molecule.DrawWithNumbers(&dc, rect, options.background);
    } else {
        molecule.Draw(&dc, rect, options.background);
    }
}

bool WritePicture(CMolecule& molecule, const DrawOptions& options, std::string& error) {
    if (options.format == PictureFormat::kSvg) {
        return WriteSvg(molecule, options, error);
    }
    return WriteQtPicture(molecule, options, error);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace molstruct::cli

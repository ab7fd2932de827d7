#include "molstruct/platform/qt/mapped_bitmap.h"

#include <QApplication>
#include <array>
#include <memory>

#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/qt/painter_dc.h"

namespace molstruct {
namespace {

constexpr std::array<QRgb, 16> kStandardColors = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

std::array<QRgb, 16> MappedColors(const QPalette& palette) {
    std::array<QRgb, 16> colors = kStandardColors;
    colors[static_cast<int>(Color16::Black)] = palette.color(QPalette::ButtonText).rgb();
    colors[static_cast<int>(Color16::DarkGray)] = palette.color(QPalette::Dark).rgb();
    colors[static_cast<int>(Color16::LightGray)] = palette.color(QPalette::Button).rgb();
    colors[static_cast<int>(Color16::White)] = palette.color(QPalette::Light).rgb();
    return colors;
}

}  // namespace

QImage MappedImage(const IndexedBitmap& bitmap, const QPalette& palette) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width * bitmap.height)) {
        return QImage();
    }
    const std::array<QRgb, 16> colors = MappedColors(palette);
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            image.setPixel(x, y, colors[static_cast<std::size_t>(bitmap.At(x, y)) & 0x0F]);
        }
    }
    return image;
}

BOOL LoadMappedBitmap(CBitmap& bitmap, UINT id) {
    const BitmapResource* resource = FindBitmapResource(id);
    if (resource == nullptr || resource->draw == nullptr) {
        return kFalse;
    }
    const QPalette palette = qobject_cast<QApplication*>(QCoreApplication::instance())
                                 ? QApplication::palette()
                                 : QPalette();
    QImage image = MappedImage(resource->draw(), palette);
    if (image.isNull()) {
        return kFalse;
    }
    bitmap.DeleteObject();
    return bitmap.Attach(std::make_shared<QImageSurface>(std::move(image)));
}

}  // namespace molstruct

#include "structure_export.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "molstruct/platform/numeric.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "save_file.h"

namespace molstruct::studio {
namespace {

constexpr int kDpi = 96;

bool WriteAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size();
}

bool WritePdf(CMolecule& molecule, const ViewMode& mode, DrawingStyle style, QSize size,
              QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / kDpi, size.height() * 72.0 / kDpi),
                                 QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setTitle(QStringLiteral("molstruct drawing"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    {
        CPainterDC dc(&painter, true);
        DrawStructure(molecule, dc, writer.width(), writer.height(), mode, style);
    }
    return painter.end();
}

}  // namespace

QByteArray StructureSvg(CMolecule& molecule, const ViewMode& mode, QSize size, DrawingStyle style) {
    CSvgDC dc(size.width(), size.height(), kDpi);
    DrawStructure(molecule, dc, size.width(), size.height(), mode, style);
    const std::string document = dc.GetDocument();
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

QImage StructureImage(CMolecule& molecule, const ViewMode& mode, QSize size, qreal devicePixelRatio,
                      DrawingStyle style) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(TruncToInt(kDpi * ratio / 0.0254));
    image.setDotsPerMeterY(TruncToInt(kDpi * ratio / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        CPainterDC dc(&painter, kDpi, kDpi, CSize(size.width(), size.height()));
        DrawStructure(molecule, dc, size.width(), size.height(), mode, style);
    }
    return image;
}

std::optional<ExportFormat> ExportFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("svg")) {
        return ExportFormat::Svg;
    }
    if (suffix == QStringLiteral("png")) {
        return ExportFormat::Png;
    }
    if (suffix == QStringLiteral("pdf")) {
        return ExportFormat::Pdf;
    }
    return std::nullopt;
}

bool ExportStructure(CMolecule& molecule, const ViewMode& mode, const QString& path, QSize size,
                     QString& error, DrawingStyle style) {
    const std::optional<ExportFormat> format = ExportFormatFor(path);
    if (!format) {
        error = QStringLiteral("Cannot export to %1: the name must end in .svg, .png or .pdf.")
                    .arg(path);
        return false;
    }
    if (size.width() < 1 || size.height() < 1) {
        error = QStringLiteral("Cannot export to %1: the drawing has no area.").arg(path);
        return false;
    }
    return SaveFileAtomically(
        path,
        [&](QIODevice& device, QString&) {
            switch (*format) {
                case ExportFormat::Svg:
                    return WriteAll(device, StructureSvg(molecule, mode, size, style));
                case ExportFormat::Png:
                    return StructureImage(molecule, mode, size, 1.0, style).save(&device, "PNG");
                case ExportFormat::Pdf:
                    return WritePdf(molecule, mode, style, size, device);
            }
            return false;
        },
        error);
}

}  // namespace molstruct::studio

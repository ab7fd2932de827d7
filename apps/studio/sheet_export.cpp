#include "sheet_export.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/numeric.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "save_file.h"
#include "structure_export.h"
#include "studio_molecule.h"

namespace molstruct::studio {
namespace {

constexpr int kDpi = 96;
constexpr int kRowsPerPdfPage = 5;
constexpr qint64 kMaxPngPixels = 64LL * 1024 * 1024;
constexpr COLORREF kTitleColor = RGB(60, 60, 60);
constexpr COLORREF kCellFrame = RGB(220, 220, 220);

int TitleHeight(QSize cell) {
    return std::max(14, cell.height() / 8);
}

void DrawTitle(CDC& dc, const CRect& strip, const QString& title) {
    dc.SetMapMode(MM_TEXT);
    LOGFONTW description;
    description.lfHeight = -std::max(9, strip.Height() * 2 / 3);
    wcscpy(description.lfFaceName, L"Arial");
    CFont font;
    font.CreateFontIndirect(&description);
    CFont* previousFont = dc.SelectObject(&font);
    const COLORREF previousColor = dc.SetTextColor(kTitleColor);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    CRect box = strip;
    dc.DrawText(ToCString(title), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
    dc.SelectObject(previousFont);
}

void DrawCellFrame(CDC& dc, const CRect& cell) {
    dc.SetMapMode(MM_TEXT);
    CPen pen(PS_SOLID, 1, kCellFrame);
    CPen* previousPen = dc.SelectObject(&pen);
    const CPoint corners[5] = {{cell.left, cell.top},
                               {cell.right - 1, cell.top},
                               {cell.right - 1, cell.bottom - 1},
                               {cell.left, cell.bottom - 1},
                               {cell.left, cell.top}};
    dc.Polyline(corners, 5);
    dc.SelectObject(previousPen);
}

// Draws records [first, first + count) into the grid's cells, row by row.
void DrawCells(CDC& dc, const std::vector<MolfileRecord>& records, size_t first, size_t count,
               const SheetGrid& grid, DrawingStyle style) {
    const int titleHeight = TitleHeight(grid.cell);
    for (size_t i = 0; i < count && first + i < records.size(); ++i) {
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        const CRect cell(column * grid.cell.width(), row * grid.cell.height(),
                         (column + 1) * grid.cell.width(), (row + 1) * grid.cell.height());
        const MolfileRecord& record = records[first + i];
        StudioMolecule molecule;
        molecule.ParseLines(record.text);
        DrawStructureInArea(molecule, dc,
                            CRect(cell.left, cell.top, cell.right, cell.bottom - titleHeight), {},
                            style);
        DrawTitle(dc, CRect(cell.left, cell.bottom - titleHeight, cell.right, cell.bottom),
                  record.title);
        DrawCellFrame(dc, cell);
    }
}

void FillWhite(CDC& dc, QSize size) {
    dc.SetMapMode(MM_TEXT);
    CBrush white(RGB(255, 255, 255));
    CRect all(0, 0, size.width(), size.height());
    dc.FillRect(&all, &white);
}

bool WriteSvgSheet(const std::vector<MolfileRecord>& records, const SheetGrid& grid,
                   DrawingStyle style, QIODevice& device) {
    const QSize size = grid.Size();
    CSvgDC dc(size.width(), size.height(), kDpi);
    FillWhite(dc, size);
    DrawCells(dc, records, 0, records.size(), grid, style);
    const std::string document = dc.GetDocument();
    return device.write(document.data(), static_cast<qint64>(document.size())) ==
           static_cast<qint64>(document.size());
}

bool WritePngSheet(const std::vector<MolfileRecord>& records, const SheetGrid& grid,
                   DrawingStyle style, QIODevice& device, QString& error) {
    const QSize size = grid.Size();
    if (static_cast<qint64>(size.width()) * size.height() > kMaxPngPixels) {
        error = QStringLiteral(
                    "%1 structures make a sheet too large for one PNG image; export "
                    "them to PDF or SVG.")
                    .arg(records.size());
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(TruncToInt(kDpi / 0.0254));
    image.setDotsPerMeterY(TruncToInt(kDpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        CPainterDC dc(&painter);
        DrawCells(dc, records, 0, records.size(), grid, style);
    }
    return image.save(&device, "PNG");
}

bool WritePdfSheet(const std::vector<MolfileRecord>& records, const SheetGrid& grid,
                   DrawingStyle style, QIODevice& device) {
    const SheetGrid page{grid.columns, std::min(grid.rows, kRowsPerPdfPage), grid.cell};
    const size_t perPage = static_cast<size_t>(page.columns * page.rows);
    const QSize size = page.Size();
    QPdfWriter writer(&device);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / kDpi, size.height() * 72.0 / kDpi),
                                 QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setTitle(QStringLiteral("molstruct sheet"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    for (size_t first = 0; first < records.size(); first += perPage) {
        if (first > 0) {
            writer.newPage();
        }
        CPainterDC dc(&painter, kDpi, kDpi, CSize(size.width(), size.height()), true);
        DrawCells(dc, records, first, perPage, page, style);
    }
    return painter.end();
}

}  // namespace

SheetGrid GridFor(int count, int columns, QSize cell) {
    const int used = std::clamp(count, 1, std::max(1, columns));
    return {used, (std::max(count, 1) + used - 1) / used, cell};
}

bool ExportSheet(const std::vector<MolfileRecord>& records, const QString& path, QString& error,
                 DrawingStyle style, int columns, QSize cell) {
    const std::optional<ExportFormat> format = ExportFormatFor(path);
    if (!format) {
        error = QStringLiteral("Cannot export to %1: the name must end in .svg, .png or .pdf.")
                    .arg(path);
        return false;
    }
    if (records.empty() || cell.width() < 1 || cell.height() < 1) {
        error = QStringLiteral("Cannot export to %1: there are no structures.").arg(path);
        return false;
    }
    const SheetGrid grid = GridFor(static_cast<int>(records.size()), columns, cell);
    return SaveFileAtomically(
        path,
        [&](QIODevice& device, QString& writeError) {
            switch (*format) {
                case ExportFormat::Svg:
                    return WriteSvgSheet(records, grid, style, device);
                case ExportFormat::Png:
                    return WritePngSheet(records, grid, style, device, writeError);
                case ExportFormat::Pdf:
                    return WritePdfSheet(records, grid, style, device);
            }
            return false;
        },
        error);
}

}  // namespace molstruct::studio

#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "molfile_record.h"
#include "structure_drawing.h"

namespace molstruct::studio {

// Where the cells of a sheet of structures go: columns x rows cells of one size, each with the
// structure above its title.
struct SheetGrid {
    int columns = 1;
    int rows = 1;
    QSize cell;

    QSize Size() const { return {columns * cell.width(), rows * cell.height()}; }
};

// The grid of at most `columns` columns that holds count cells.
SheetGrid GridFor(int count, int columns, QSize cell);

// Writes every record as a cell of a grid sheet, by the file's suffix: one SVG drawing, one PNG
// image, or a PDF document of pages of at most five rows of cells. Records that
// do not parse get a cell with their title and no drawing. The file is replaced only when all
// was written.
bool ExportSheet(const std::vector<MolfileRecord>& records, const QString& path, QString& error,
                 DrawingStyle style = DrawingStyle::Classic, int columns = 4,
                 QSize cell = QSize(240, 220));

}  // namespace molstruct::studio

#pragma once

// The pages of the report's tables and pictures, drawn straight onto the paint device: headings,
// notes, tables and pictures laid out top to bottom, a table breaking between its rows with its
// header rows repeated at the top of each further page. Used by ReportDocument; the layout is
// worked out once, when the flow is made, and painting only draws.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

namespace report {

// One cell of a painted table: its text wraps within the cell, in the table's 9-point font.
struct PaintedCell {
    QString text;
    bool bold = false;
    // No fill when invalid.
    QColor background;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Columns the cell covers.
    int span = 1;
};

// A table across the page's width; each row is as tall as its tallest cell.
struct PaintedTable {
    // Column widths as parts of the page's width; they add up to 1.
    std::vector<double> widths;
    // The first rows, repeated at the top of each page the table runs on to.
    int headerRows = 0;
    std::vector<std::vector<PaintedCell>> rows;
};

// One piece of a page: a heading (12 points, bold), a note (8 points), a table or a picture.
struct PaintedBlock {
    enum class Kind { Heading, Note, Table, Picture };
    Kind kind = Kind::Note;
    QString text;
    PaintedTable table;
    // Drawn fitted into the page's width and what is left of its height below a heading.
    QImage picture;
};

// Blocks laid out on pages of the given size (device pixels), the first block at the top of the
// first page. A heading starts a new page when what follows it would not fit below it.
class PagedFlow final {
public:
    PagedFlow(std::vector<PaintedBlock> blocks, QPaintDevice& device, QSizeF pageSize);

    // At least 1; a flow without blocks has one empty page.
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Draws one page with its top-left corner at the painter's origin.
    void paintPage(QPainter& painter, int page) const;

private:
    // One thing placed on a page: a heading, a note, a picture, or one row of a table.
    struct Placed {
        int block = 0;
        int row = -1;
        double top = 0;
        double height = 0;
    };

    double points(double pt) const { return pt * m_dpi / 72.0; }
    double rowHeight(const PaintedTable& table, int row) const;
    double textHeight(const PaintedBlock& block) const;
    QSizeF pictureSize(const PaintedBlock& block) const;
    void paintRow(QPainter& painter, const PaintedTable& table, int row, double top,
                  double height) const;

    std::vector<PaintedBlock> m_blocks;
    QPaintDevice& m_device;
    QSizeF m_page;
    double m_dpi = 72;
    // Row heights of each table block, worked out once.
    std::vector<std::vector<double>> m_rowHeights;
    std::vector<std::vector<Placed>> m_pages;
};

}  // namespace report

/*
 * Lays out headings, notes, tables and pictures on pages and paints them one page at a time. The
 * constructor measures every table row, then walks the blocks from top to bottom and records for
 * each piece its page, top and height. Painting reads those records and makes no decisions about
 * page breaks. Measuring and painting share the same fonts, wrapping flags, padding and column
 * widths; a change to one without the other would make text overrun its place.
 */
#include "results/ReportPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <utility>

namespace report {

namespace {

const QString kFamily = QStringLiteral("Arial");
// These sizes and distances are in points and go through points() before they meet page
// coordinates, which are device pixels. At 1200 dots an inch, the 2.25 points of padding become
// 37.5 pixels.
constexpr double kTablePoints = 9.0;
constexpr double kHeadingPoints = 12.0;
constexpr double kNotePoints = 8.0;
constexpr double kPaddingPoints = 2.25;
constexpr double kBorderPoints = 0.75;
constexpr double kHeadingSpaceBefore = 16.0;
constexpr double kSpaceAfter = 4.0;
// Room the picture leaves below a heading and a note on its page.
constexpr double kPictureRoomPoints = 60.0;

const QColor kDarkBlue(0, 0, 128);
const QColor kRuleColour(0x70, 0x70, 0x70);
const QColor kQuietText(0x55, 0x55, 0x55);

// The one place where fonts are made, so that the measured font and the painted font agree.
QFont Font(double points, bool bold) {
    QFont font(kFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Used both for measuring and for drawing, so that lines break at the same places in both.
constexpr int kCellFlags = Qt::TextWordWrap;

}  // namespace

// Keeps a reference to the device, because pictures and borders are still sized through this
// object while painting; the device must outlive the flow. The resolution is read once, so the
// layout holds for that device and page size only.
PagedFlow::PagedFlow(std::vector<PaintedBlock> blocks, QPaintDevice& device, QSizeF pageSize)
    : m_blocks(std::move(blocks)), m_device(device), m_page(pageSize), m_dpi(device.logicalDpiY()) {
    // One entry per block, empty for blocks that are not tables, so a block's index also finds its
    // row heights.
    m_rowHeights.resize(m_blocks.size());
    m_pages.emplace_back();
    double y = 0;
    const auto newPage = [this, &y] {
        m_pages.emplace_back();
        y = 0;
    };
    // Places without checking for room; each caller decides on a new page first. Row -1 marks a
    // piece that is not a table row.
    const auto place = [this, &y](int block, int row, double height) {
        m_pages.back().push_back({block, row, y, height});
        y += height;
    };
    // What must stand below a heading on the same page: a table's header and first row, or the
    // picture.
    const auto firstPart = [this](std::size_t i) -> double {
        // A heading at the very end has nothing to keep with it, so it asks for no further room.
        if (i >= m_blocks.size()) return 0;
        const PaintedBlock& next = m_blocks[i];
        if (next.kind == PaintedBlock::Kind::Table) {
            double height = 0;
            const int rows =
                std::min<int>(next.table.headerRows + 1, static_cast<int>(next.table.rows.size()));
            for (int r = 0; r < rows; ++r) height += m_rowHeights[i][r];
            return height;
        }
        if (next.kind == PaintedBlock::Kind::Picture) return pictureSize(next).height();
        return textHeight(next);
    };

    // All rows are measured before anything is placed, because a heading looks ahead to the
    // heights of the table that follows it.
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const PaintedBlock& block = m_blocks[i];
        if (block.kind == PaintedBlock::Kind::Table) {
            for (int r = 0; r < static_cast<int>(block.table.rows.size()); ++r) {
                m_rowHeights[i].push_back(rowHeight(block.table, r));
            }
        }
    }

    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const PaintedBlock& block = m_blocks[i];
        const int index = static_cast<int>(i);
        switch (block.kind) {
            case PaintedBlock::Kind::Heading: {
                const double before = y > 0 ? points(kHeadingSpaceBefore) : 0;
                const double height = textHeight(block) + points(kSpaceAfter);
                // The heading moves together with the start of the next block. On a page 1000 high
                // with y at 800, a space of 20, a heading of 30 and a first part of 200 come to
                // 1050, so a new page begins. At the top of a page no break is made, since another
                // empty page would offer no more room.
                if (y > 0 && y + before + height + firstPart(i + 1) > m_page.height()) newPage();
                // After a break y is 0, so the space before the heading is dropped at the top of a
                // page.
                y += y > 0 ? before : 0;
                place(index, -1, height);
                break;
            }
            case PaintedBlock::Kind::Note: {
                const double height = textHeight(block) + points(kSpaceAfter);
                if (y > 0 && y + height > m_page.height()) newPage();
                place(index, -1, height);
                break;
            }
            case PaintedBlock::Kind::Picture: {
                const double height = pictureSize(block).height();
                if (y > 0 && y + height > m_page.height()) newPage();
                place(index, -1, height);
                break;
            }
            case PaintedBlock::Kind::Table: {
                const std::vector<double>& heights = m_rowHeights[i];
                const int header =
                    std::min<int>(block.table.headerRows, static_cast<int>(heights.size()));
                double headerHeight = 0;
                for (int h = 0; h < header; ++h) headerHeight += heights[h];
                // The header rows are ordinary rows on the first page; further pages get them
                // again from the loop below. Only body rows start a new page, and each keeps its
                // full height unless it exceeds a whole page less the header.
                for (int r = 0; r < static_cast<int>(heights.size()); ++r) {
                    // A row taller than a page below the header is cut at the page's foot.
                    const double height =
                        r < header ? heights[r]
                                   : std::min(heights[r], m_page.height() - headerHeight);
                    // With a page of 1000, a header of 40 and rows of 100, a row due at 940 would
                    // end at 1040. It goes to a new page instead, below the repeated header, at
                    // 40.
                    if (r >= header && y > 0 && y + height > m_page.height()) {
                        newPage();
                        for (int h = 0; h < header; ++h) place(index, h, heights[h]);
                    }
                    place(index, r, height);
                }
                break;
            }
        }
    }
}

// Measures the wrapped text in a box of the page's width and practically unlimited height, so that
// only the width forces line breaks. Spacing is left to the caller.
double PagedFlow::textHeight(const PaintedBlock& block) const {
    const bool heading = block.kind == PaintedBlock::Kind::Heading;
    const QFontMetricsF metrics(Font(heading ? kHeadingPoints : kNotePoints, heading), &m_device);
    return metrics.boundingRect(QRectF(0, 0, m_page.width(), 1e9), kCellFlags, block.text).height();
}

// Fits the picture into the page less the reserved room, keeping its proportions, and enlarges
// small ones too: 800 by 400 in a room of 2000 by 2900 becomes 2000 by 1000. A null picture takes
// no space.
QSizeF PagedFlow::pictureSize(const PaintedBlock& block) const {
    if (block.picture.isNull()) return QSizeF(0, 0);
    const QSizeF room(m_page.width(), m_page.height() - points(kPictureRoomPoints));
    return QSizeF(block.picture.size()).scaled(room, Qt::KeepAspectRatio);
}

// The tallest wrapped cell plus padding above and below. Starting from the height of one plain
// line keeps a row of empty cells from collapsing.
double PagedFlow::rowHeight(const PaintedTable& table, int row) const {
    const double padding = points(kPaddingPoints);
    const QFontMetricsF plain(Font(kTablePoints, false), &m_device);
    const QFontMetricsF bold(Font(kTablePoints, true), &m_device);
    double height = plain.height();
    std::size_t column = 0;
    for (const PaintedCell& cell : table.rows[static_cast<std::size_t>(row)]) {
        double width = 0;
        // Moves through the columns the cell covers and adds their widths; column carries on to
        // the next cell. The bound stops a span that reaches past the last column. paintRow walks
        // the cells in the same way and must stay in step.
        for (int s = 0; s < cell.span && column < table.widths.size(); ++s, ++column) {
            width += table.widths[column] * m_page.width();
        }
        const QFontMetricsF& metrics = cell.bold ? bold : plain;
        // At least one pixel wide, so that padding wider than a narrow column cannot give a
        // negative width.
        const QRectF room(0, 0, std::max(1.0, width - 2 * padding), 1e9);
        height = std::max(height, metrics.boundingRect(room, kCellFlags, cell.text).height());
    }
    return height + 2 * padding;
}

// Every cell gets the height of the row rather than of its own text, so the borders line up across
// the row.
void PagedFlow::paintRow(QPainter& painter, const PaintedTable& table, int row, double top,
                         double height) const {
    const double padding = points(kPaddingPoints);
    const QFont plain = Font(kTablePoints, false);
    const QFont bold = Font(kTablePoints, true);
    QPen border(kRuleColour);
    border.setWidthF(points(kBorderPoints));
    double x = 0;
    std::size_t column = 0;
    for (const PaintedCell& cell : table.rows[static_cast<std::size_t>(row)]) {
        double width = 0;
        for (int s = 0; s < cell.span && column < table.widths.size(); ++s, ++column) {
            width += table.widths[column] * m_page.width();
        }
        const QRectF box(x, top, width, height);
        // The fill comes first, then the text, then the border, so that the background covers
        // neither.
        if (cell.background.isValid()) painter.fillRect(box, cell.background);
        painter.setPen(Qt::black);
        painter.setFont(cell.bold ? bold : plain);
        painter.drawText(box.adjusted(padding, padding, -padding, -padding),
                         kCellFlags | static_cast<int>(cell.alignment), cell.text);
        painter.setPen(border);
        painter.drawRect(box);
        x += width;
    }
}

// A page number out of range draws nothing. Pieces are drawn where the constructor placed them,
// relative to the painter's origin, so the caller moves the painter to place the page on the
// paper.
void PagedFlow::paintPage(QPainter& painter, int page) const {
    if (page < 0 || page >= pageCount()) return;
    for (const Placed& placed : m_pages[static_cast<std::size_t>(page)]) {
        const PaintedBlock& block = m_blocks[static_cast<std::size_t>(placed.block)];
        switch (block.kind) {
            case PaintedBlock::Kind::Heading:
            case PaintedBlock::Kind::Note: {
                const bool heading = block.kind == PaintedBlock::Kind::Heading;
                painter.setFont(Font(heading ? kHeadingPoints : kNotePoints, heading));
                painter.setPen(heading ? kDarkBlue : kQuietText);
                // The height includes the space after the text, which stays blank because the text
                // starts at the top.
                painter.drawText(QRectF(0, placed.top, m_page.width(), placed.height), kCellFlags,
                                 block.text);
                break;
            }
            case PaintedBlock::Kind::Picture: {
                const QSizeF size = pictureSize(block);
                // Centred across the page: a picture 1000 wide on a page of 1600 starts at 300.
                const QRectF target((m_page.width() - size.width()) / 2, placed.top, size.width(),
                                    size.height());
                painter.drawImage(target, block.picture);
                break;
            }
            case PaintedBlock::Kind::Table:
                paintRow(painter, block.table, placed.row, placed.top, placed.height);
                break;
        }
    }
}

}  // namespace report

#include "results/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QList>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <algorithm>
#include <future>
#include <memory>
#include <optional>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/FileNames.h"
#include "results/ReportPages.h"

#ifndef QUELVAR_VERSION
#define QUELVAR_VERSION "1.0"
#endif

namespace report {

namespace {

const QString kFamily = QStringLiteral("Arial");
constexpr double kTextPoints = 9.0;
constexpr double kFooterPoints = 8.0;
// Lengths inside a text document (padding, borders, image sizes) are given at 96 per inch.
constexpr double kDocumentUnitsPerPoint = 96.0 / 72.0;
constexpr double kPageMarginMillimetres = 15.0;
// Task tables on one page; each table starts on a page with at most one other.
constexpr int kTaskTablesPerPage = 2;

const QColor kDarkBlue(0, 0, 128);
const QColor kHeaderShade(0xDD, 0xE3, 0xF0);
const QColor kRuleColour(0x70, 0x70, 0x70);
const QColor kQuietText(0x55, 0x55, 0x55);
const QColor kBand(0xF2, 0xF2, 0xF2);

QColor AreaColour(scoring::RiskArea area) {
    switch (area) {
        case scoring::RiskArea::Green:
            return QColor(0x66, 0xBB, 0x6A);
        case scoring::RiskArea::Yellow:
            return QColor(0xFF, 0xE0, 0x3B);
        case scoring::RiskArea::Red:
            return QColor(0xEF, 0x53, 0x50);
    }
    return Qt::white;
}

QString AreaName(scoring::RiskArea area) {
    switch (area) {
        case scoring::RiskArea::Green:
            return QStringLiteral("Green");
        case scoring::RiskArea::Yellow:
            return QStringLiteral("Yellow");
        case scoring::RiskArea::Red:
            return QStringLiteral("Red");
    }
    return QString();
}

QString Text(const std::string& text) {
    return fromScoringText(text);
}

// A typed text as a sentence quotes it: a long one is cut short; its task's table shows it whole.
QString Shortened(const std::string& text) {
    constexpr qsizetype kLongest = 40;
    const QString whole = Text(text);
    return whole.size() <= kLongest ? whole : whole.left(kLongest).trimmed() + QChar(0x2026);
}

// Numbers in the locale's decimal separator, without group separators or trailing zeros.
class Numbers final {
public:
    explicit Numbers(QLocale locale) : m_locale(std::move(locale)) {
        m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    }

    QString decimals(double value, int most) const {
        QString text = m_locale.toString(value, 'f', most);
        const QString point = m_locale.decimalPoint();
        const qsizetype at = text.indexOf(point);
        if (at >= 0) {
            while (text.endsWith(m_locale.zeroDigit())) text.chop(1);
            if (text.endsWith(point)) text.chop(point.size());
        }
        if (text == QStringLiteral("-0")) text = QStringLiteral("0");
        return text;
    }
    QString multiplier(double value) const { return decimals(value, 4); }
    QString actions(double value) const { return decimals(value, 1); }
    QString percent(const std::optional<double>& value) const {
        return value ? decimals(*value, 1) + QStringLiteral(" %") : QStringLiteral("-");
    }

private:
    QLocale m_locale;
};

QTextCharFormat CharFormat(double points, bool bold = false, const QColor& colour = Qt::black) {
    QTextCharFormat format;
    format.setFontFamilies({kFamily});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(colour);
    return format;
}

// Builds the report's summary page as a text document and its other pages as painted blocks.
class Builder final {
public:
    explicit Builder(const ReportInput& input)
        : m_input(input), m_figures(input.figures), m_numbers(input.locale) {}

    // The summary page, laid out on pages of the given size (device pixels) at the device's
    // resolution.
    std::unique_ptr<QTextDocument> summary(QPaintDevice& device, QSizeF pageSize) {
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
        QFont font(kFamily);
        font.setPointSizeF(kTextPoints);
        document->setDefaultFont(font);
        // Measured at the device's resolution from the start; the edit block below has the
        // complete page laid out once, when it ends.
        document->documentLayout()->setPaintDevice(&device);
        document->setPageSize(pageSize);
        m_cursor = QTextCursor(document.get());
        // One change for the layout to see, once the page is complete.
        m_cursor.beginEditBlock();
        m_first = true;
        titleAndEmployee();
        dayResult();
        whereToAct();
        legend();
        m_cursor.endEditBlock();
        return document;
    }

    // The painted sections, each to begin on a page of its own: the tasks of the day; the task
    // tables, two to a section; each picture.
    // The painted sections of the tables, each to begin on a page of its own: the tasks of the
    // day, then the task tables, two to a section.
    std::vector<std::vector<PaintedBlock>> tableSections() const {
        std::vector<std::vector<PaintedBlock>> sections;
        sections.push_back(taskOverview());
        for (const TaskFigures& task : m_figures.Tasks) {
            if ((task.Number - 1) % kTaskTablesPerPage == 0) sections.emplace_back();
            taskTable(task, sections.back());
        }
        return sections;
    }

    // A section per picture, in order.
    std::vector<std::vector<PaintedBlock>> pictureSections(
        const std::vector<ReportPicture>& pictures) const {
        std::vector<std::vector<PaintedBlock>> sections;
        int number = 0;
        for (const ReportPicture& shown : pictures) sections.push_back(picture(shown, ++number));
        return sections;
    }

private:
    // A new paragraph; the document's first, empty paragraph is used for the first one.
    void paragraph(const QString& text, const QTextCharFormat& format, double spaceBefore = 0,
                   Qt::Alignment alignment = Qt::AlignLeft) {
        QTextBlockFormat block;
        block.setTopMargin(m_first ? 0 : spaceBefore * kDocumentUnitsPerPoint);
        block.setBottomMargin(3 * kDocumentUnitsPerPoint);
        block.setAlignment(alignment);
        m_cursor.movePosition(QTextCursor::End);
        if (m_first) {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(format);
            m_first = false;
        } else {
            m_cursor.insertBlock(block, format);
        }
        m_cursor.insertText(text, format);
    }

    void heading(const QString& text) { paragraph(text, CharFormat(12, true, kDarkBlue), 10); }

    // A table across the page; its first headerRows rows are repeated on each page it reaches.
    QTextTable* table(int rows, const QList<double>& percentWidths, int headerRows) {
        QTextTableFormat format;
        QList<QTextLength> widths;
        for (double width : percentWidths)
            widths.append(QTextLength(QTextLength::PercentageLength, width));
        format.setColumnWidthConstraints(widths);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(headerRows);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorder(0.75);
        format.setBorderBrush(kRuleColour);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setTopMargin(2);
        m_cursor.movePosition(QTextCursor::End);
        QTextTable* inserted =
            m_cursor.insertTable(rows, static_cast<int>(percentWidths.size()), format);
        for (int r = 0; r < headerRows; ++r) {
            for (int c = 0; c < inserted->columns(); ++c) shade(inserted, r, c, kHeaderShade);
        }
        m_cursor.movePosition(QTextCursor::End);
        return inserted;
    }

    static void shade(QTextTable* table, int row, int column, const QColor& colour) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCharFormat format = cell.format();
        format.setBackground(colour);
        cell.setFormat(format);
    }

    static void put(QTextTable* table, int row, int column, const QString& text,
                    const QTextCharFormat& format, Qt::Alignment alignment = Qt::AlignLeft) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(alignment);
        cursor.setBlockFormat(block);
        cursor.insertText(text, format);
    }

    // A cell that shows an area: its colour behind the text.
    void putArea(QTextTable* table, int row, int column, const QString& text,
                 scoring::RiskArea area, Qt::Alignment alignment = Qt::AlignLeft) {
        shade(table, row, column, AreaColour(area));
        put(table, row, column, text, CharFormat(kTextPoints, true), alignment);
    }

    void titleAndEmployee() {
        paragraph(QStringLiteral("OCRA Assessment Report"), CharFormat(20, true, kDarkBlue));
        const QString when =
            m_input.locale.toString(m_input.createdAt.date(), QLocale::LongFormat) +
            QStringLiteral(", ") +
            m_input.locale.toString(m_input.createdAt.time(), QLocale::ShortFormat);
        paragraph(QStringLiteral("Report made on %1").arg(when), CharFormat(10, false, kQuietText));

        heading(QStringLiteral("Employee"));
        QTextTable* details = table(3, {25, 75}, 0);
        const QString rows[3][2] = {{QStringLiteral("Name"), m_input.employeeName},
                                    {QStringLiteral("ID number"), m_input.employeeId},
                                    {QStringLiteral("Location"), m_input.employeeLocation}};
        for (int r = 0; r < 3; ++r) {
            shade(details, r, 0, kHeaderShade);
            put(details, r, 0, rows[r][0], CharFormat(kTextPoints, true));
            if (rows[r][1].isEmpty()) {
                put(details, r, 1, QStringLiteral("(not entered)"),
                    CharFormat(kTextPoints, false, kQuietText));
            } else {
                put(details, r, 1, rows[r][1], CharFormat(10));
            }
        }
    }

    void dayResult() {
        heading(QStringLiteral("Result of the day"));
        QTextTable* result = table(3, {14, 13, 11, 62}, 1);
        const QTextCharFormat head = CharFormat(kTextPoints, true);
        put(result, 0, 0, QStringLiteral("Arm"), head);
        put(result, 0, 1, QStringLiteral("OCRA score"), head, Qt::AlignHCenter);
        put(result, 0, 2, QStringLiteral("Area"), head, Qt::AlignHCenter);
        put(result, 0, 3, QStringLiteral("Recommendation"), head);
        const std::pair<QString, const ArmDayFigures*> arms[] = {
            {QStringLiteral("Left arm"), &m_figures.Left},
            {QStringLiteral("Right arm"), &m_figures.Right}};
        for (int i = 0; i < 2; ++i) {
            const ArmDayFigures& arm = *arms[i].second;
            put(result, i + 1, 0, arms[i].first, CharFormat(10, true));
            put(result, i + 1, 1, Text(arm.ShownScore), CharFormat(14, true), Qt::AlignHCenter);
            putArea(result, i + 1, 2, AreaName(arm.Area), arm.Area, Qt::AlignHCenter);
            put(result, i + 1, 3, Text(std::string(scoring::RecommendationText(arm.Area))),
                CharFormat(kTextPoints));
        }
    }

    QString actLine(const QString& armName, const ArmDayFigures& arm) const {
        if (!arm.Act) {
            return QStringLiteral("%1: no task has more actions than its reference allows.")
                .arg(armName);
        }
        const WhereToAct& act = *arm.Act;
        const ArmTaskFigures& task = sideOf(act.TaskNumber, &arm == &m_figures.Left);
        QString detail;
        switch (act.Smallest) {
            case Multiplier::Force:
                detail = QStringLiteral(" (force level \"%1\")").arg(Shortened(task.ForceLevel));
                break;
            case Multiplier::Posture:
                detail = QStringLiteral(" (posture score %1)").arg(task.PostureScore);
                break;
            case Multiplier::Recovery:
                detail = QStringLiteral(" (hours without adequate recovery \"%1\")")
                             .arg(Shortened(task.RecoveryHours));
                break;
            case Multiplier::Additional:
                break;
        }
        return QStringLiteral(
                   "%1: act first on Task %2. It has %3 actions more than its reference allows "
                   "(%4 actual, %5 reference actions). Its smallest multiplier is the %6 "
                   "multiplier, %7%8.")
            .arg(armName)
            .arg(act.TaskNumber)
            .arg(m_numbers.actions(act.Shortfall), m_numbers.actions(task.ActualActions),
                 m_numbers.actions(task.ReferenceActions),
                 QString::fromLatin1(MultiplierName(act.Smallest)).toLower(),
                 m_numbers.multiplier(act.SmallestValue), detail);
    }

    const ArmTaskFigures& sideOf(int taskNumber, bool left) const {
        const TaskFigures& task = m_figures.Tasks.at(static_cast<std::size_t>(taskNumber - 1));
        return left ? task.Left : task.Right;
    }

    void whereToAct() {
        heading(QStringLiteral("Where to act"));
        paragraph(actLine(QStringLiteral("Left arm"), m_figures.Left), CharFormat(kTextPoints));
        paragraph(actLine(QStringLiteral("Right arm"), m_figures.Right), CharFormat(kTextPoints));
    }

    void legend() {
        heading(QStringLiteral("How to read the scores"));
        paragraph(QStringLiteral("Actual actions = actions a minute x minutes. Reference actions "
                                 "= 30 actions a minute x the force, posture, additional and "
                                 "recovery multipliers x minutes. Score = the day's actual "
                                 "actions / the day's reference actions. The areas:"),
                  CharFormat(kTextPoints));
        const QString green = m_numbers.decimals(scoring::kGreenLimit, 2);
        const QString red = m_numbers.decimals(scoring::kRedLimit, 2);
        QTextTable* areas = table(1, {33.3, 33.4, 33.3}, 0);
        putArea(areas, 0, 0, QStringLiteral("Green: %1 or less").arg(green),
                scoring::RiskArea::Green, Qt::AlignHCenter);
        putArea(areas, 0, 1, QStringLiteral("Yellow: above %1 and below %2").arg(green, red),
                scoring::RiskArea::Yellow, Qt::AlignHCenter);
        putArea(areas, 0, 2, QStringLiteral("Red: %1 or more").arg(red), scoring::RiskArea::Red,
                Qt::AlignHCenter);
    }

    // A cell of a painted table.
    static PaintedCell Cell(QString text, Qt::Alignment alignment = Qt::AlignLeft,
                            bool bold = false, QColor background = QColor()) {
        PaintedCell cell;
        cell.text = std::move(text);
        cell.alignment = alignment;
        cell.bold = bold;
        cell.background = background;
        return cell;
    }

    static PaintedCell AreaCell(QString text, scoring::RiskArea area) {
        return Cell(std::move(text), Qt::AlignHCenter, true, AreaColour(area));
    }

    static PaintedBlock Heading(QString text) {
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Heading;
        block.text = std::move(text);
        return block;
    }

    static PaintedBlock Note(QString text) {
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Note;
        block.text = std::move(text);
        return block;
    }

    std::vector<PaintedBlock> taskOverview() const {
        std::vector<PaintedBlock> blocks;
        blocks.push_back(Heading(QStringLiteral("Tasks of the day")));
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Table;
        PaintedTable& overview = block.table;
        overview.widths = {0.08, 0.08, 0.10, 0.085, 0.095, 0.10, 0.08, 0.10, 0.085, 0.095, 0.10};
        overview.headerRows = 2;
        const auto head = [](QString text, Qt::Alignment alignment, int span = 1) {
            PaintedCell cell = Cell(std::move(text), alignment, true, kHeaderShade);
            cell.span = span;
            return cell;
        };
        overview.rows.push_back({head(QString(), Qt::AlignLeft),
                                 head(QStringLiteral("Left arm"), Qt::AlignHCenter, 5),
                                 head(QStringLiteral("Right arm"), Qt::AlignHCenter, 5)});
        std::vector<PaintedCell> names = {head(QStringLiteral("Task"), Qt::AlignLeft)};
        for (int side = 0; side < 2; ++side) {
            names.push_back(head(QStringLiteral("Actual actions"), Qt::AlignRight));
            names.push_back(head(QStringLiteral("Reference actions"), Qt::AlignRight));
            names.push_back(head(QStringLiteral("Share of actual"), Qt::AlignRight));
            names.push_back(head(QStringLiteral("Share of reference"), Qt::AlignRight));
            names.push_back(head(QStringLiteral("Ratio, area"), Qt::AlignHCenter));
        }
        overview.rows.push_back(std::move(names));
        for (const TaskFigures& task : m_figures.Tasks) {
            std::vector<PaintedCell> row = {
                Cell(QStringLiteral("Task %1").arg(task.Number), Qt::AlignLeft, true)};
            for (const ArmTaskFigures* arm : {&task.Left, &task.Right}) {
                row.push_back(Cell(m_numbers.actions(arm->ActualActions), Qt::AlignRight));
                row.push_back(Cell(m_numbers.actions(arm->ReferenceActions), Qt::AlignRight));
                row.push_back(Cell(m_numbers.percent(arm->ShareOfActualPercent), Qt::AlignRight));
                row.push_back(
                    Cell(m_numbers.percent(arm->ShareOfReferencePercent), Qt::AlignRight));
                row.push_back(AreaCell(
                    Text(arm->ShownRatio) + QLatin1Char('\n') + AreaName(arm->Area), arm->Area));
            }
            overview.rows.push_back(std::move(row));
        }
        std::vector<PaintedCell> day = {head(QStringLiteral("Day"), Qt::AlignLeft)};
        for (const ArmDayFigures* arm : {&m_figures.Left, &m_figures.Right}) {
            day.push_back(head(m_numbers.actions(arm->ActualActions), Qt::AlignRight));
            day.push_back(head(m_numbers.actions(arm->ReferenceActions), Qt::AlignRight));
            day.push_back(
                head(arm->ActualActions > 0 ? QStringLiteral("100 %") : QStringLiteral("-"),
                     Qt::AlignRight));
            day.push_back(
                head(arm->ReferenceActions > 0 ? QStringLiteral("100 %") : QStringLiteral("-"),
                     Qt::AlignRight));
            day.push_back(AreaCell(Text(arm->ShownScore) + QLatin1Char('\n') + AreaName(arm->Area),
                                   arm->Area));
        }
        overview.rows.push_back(std::move(day));
        blocks.push_back(std::move(block));
        return blocks;
    }

    QString multiplierText(double value, bool inTable, const QString& missing) const {
        return inTable ? m_numbers.multiplier(value)
                       : m_numbers.multiplier(value) + QStringLiteral(" (") + missing +
                             QLatin1Char(')');
    }

    void taskTable(const TaskFigures& task, std::vector<PaintedBlock>& blocks) const {
        blocks.push_back(Heading(QStringLiteral("Task %1").arg(task.Number)));
        struct Row {
            QString label;
            QString left;
            QString right;
        };
        const ArmTaskFigures& l = task.Left;
        const ArmTaskFigures& r = task.Right;
        const QString noForce = QStringLiteral("level not in the table");
        const QString noHours = QStringLiteral("hours not in the table");
        const Row rows[] = {
            {QStringLiteral("Task duration (minutes per shift)"), Text(l.TaskDuration),
             Text(r.TaskDuration)},
            {QStringLiteral("Job cycle time (seconds)"), Text(l.CycleTime), Text(r.CycleTime)},
            {QStringLiteral("Actions per minute"), Text(l.ActionFrequency),
             Text(r.ActionFrequency)},
            {QStringLiteral("Hours without adequate recovery"), Text(l.RecoveryHours),
             Text(r.RecoveryHours)},
            {QStringLiteral("Force level"), Text(l.ForceLevel), Text(r.ForceLevel)},
            {QStringLiteral("Shoulder score"), QString::number(l.ShoulderScore),
             QString::number(r.ShoulderScore)},
            {QStringLiteral("Elbow score"), QString::number(l.ElbowScore),
             QString::number(r.ElbowScore)},
            {QStringLiteral("Wrist score"), QString::number(l.WristScore),
             QString::number(r.WristScore)},
            {QStringLiteral("Grip score"), QString::number(l.GripScore),
             QString::number(r.GripScore)},
            {QStringLiteral("Posture score (largest of the four)"), QString::number(l.PostureScore),
             QString::number(r.PostureScore)},
            {QStringLiteral("Force multiplier"),
             multiplierText(l.ForceMultiplier, l.ForceInTable, noForce),
             multiplierText(r.ForceMultiplier, r.ForceInTable, noForce)},
            {QStringLiteral("Posture multiplier"), m_numbers.multiplier(l.PostureMultiplier),
             m_numbers.multiplier(r.PostureMultiplier)},
            {QStringLiteral("Additional multiplier"), m_numbers.multiplier(l.AdditionalMultiplier),
             m_numbers.multiplier(r.AdditionalMultiplier)},
            {QStringLiteral("Recovery multiplier"),
             multiplierText(l.RecoveryMultiplier, l.RecoveryInTable, noHours),
             multiplierText(r.RecoveryMultiplier, r.RecoveryInTable, noHours)},
            {QStringLiteral("Actual actions"), m_numbers.actions(l.ActualActions),
             m_numbers.actions(r.ActualActions)},
            {QStringLiteral("Reference actions"), m_numbers.actions(l.ReferenceActions),
             m_numbers.actions(r.ReferenceActions)},
            {QStringLiteral("Share of the arm's day actual actions"),
             m_numbers.percent(l.ShareOfActualPercent), m_numbers.percent(r.ShareOfActualPercent)},
            {QStringLiteral("Share of the arm's day reference actions"),
             m_numbers.percent(l.ShareOfReferencePercent),
             m_numbers.percent(r.ShareOfReferencePercent)},
            {QStringLiteral("Ratio (actual / reference)"), Text(l.ShownRatio), Text(r.ShownRatio)},
        };
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Table;
        PaintedTable& details = block.table;
        details.widths = {0.46, 0.27, 0.27};
        details.headerRows = 1;
        details.rows.push_back(
            {Cell(QStringLiteral("Task %1").arg(task.Number), Qt::AlignLeft, true, kHeaderShade),
             Cell(QStringLiteral("Left arm"), Qt::AlignHCenter, true, kHeaderShade),
             Cell(QStringLiteral("Right arm"), Qt::AlignHCenter, true, kHeaderShade)});
        const int count = static_cast<int>(std::size(rows));
        for (int i = 0; i < count; ++i) {
            // The scores and the actions stand on a light band, the entries and the multipliers
            // on white, so that the eye finds each group.
            const QColor band = (i >= 5 && i < 10) || i >= 14 ? kBand : QColor();
            details.rows.push_back({Cell(rows[i].label, Qt::AlignLeft, false, band),
                                    Cell(rows[i].left, Qt::AlignHCenter, false, band),
                                    Cell(rows[i].right, Qt::AlignHCenter, false, band)});
        }
        details.rows.push_back({Cell(QStringLiteral("Area of the task")),
                                AreaCell(AreaName(l.Area), l.Area),
                                AreaCell(AreaName(r.Area), r.Area)});
        blocks.push_back(std::move(block));
    }

    std::vector<PaintedBlock> picture(const ReportPicture& picture, int number) const {
        std::vector<PaintedBlock> blocks;
        blocks.push_back(Heading(picture.caption.isEmpty()
                                     ? QStringLiteral("Picture %1").arg(number)
                                     : picture.caption));
        if (!picture.path.isEmpty()) blocks.push_back(Note(QFileInfo(picture.path).fileName()));
        if (picture.image.isNull()) {
            blocks.push_back(Note(QStringLiteral("This picture could not be read.")));
        } else {
            PaintedBlock image;
            image.kind = PaintedBlock::Kind::Picture;
            image.picture = picture.image;
            blocks.push_back(std::move(image));
        }
        return blocks;
    }

    const ReportInput& m_input;
    const ReportFigures& m_figures;
    QTextCursor m_cursor;
    Numbers m_numbers;
    // Whether the summary's first, empty paragraph is still to be used.
    bool m_first = true;
};

// Height of the footer band below each page's text, in device pixels.
double FooterHeight(const QPagedPaintDevice& device) {
    return 22.0 * device.logicalDpiY() / 72.0;
}

void DrawFooter(QPainter& painter, const QRectF& band, int page, int pages) {
    painter.save();
    painter.setPen(QPen(kRuleColour, 0));
    painter.drawLine(band.topLeft() + QPointF(0, band.height() * 0.3),
                     band.topRight() + QPointF(0, band.height() * 0.3));
    QFont font(kFamily);
    font.setPointSizeF(kFooterPoints);
    painter.setFont(font);
    painter.setPen(kQuietText);
    const QRectF text = band.adjusted(0, band.height() * 0.35, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, ProgramNameAndVersion());
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    painter.restore();
}

QImage ReadScaled(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) return reader.read();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    if (std::max(upright.width(), upright.height()) > kPrintedPictureMaxPixels) {
        const QSize target =
            upright.scaled(kPrintedPictureMaxPixels, kPrintedPictureMaxPixels, Qt::KeepAspectRatio);
        reader.setScaledSize(turned ? target.transposed() : target);
    }
    return reader.read();
}

// The picture as it is printed: its file read scaled, or its stand-in image scaled.
QImage PrintedPicture(const QString& path, const QImage& standIn) {
    QImage image;
    if (!path.isEmpty()) image = ReadScaled(path);
    if (image.isNull()) image = standIn;
    if (std::max(image.width(), image.height()) > kPrintedPictureMaxPixels) {
        image = image.scaled(kPrintedPictureMaxPixels, kPrintedPictureMaxPixels,
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// Starts reading every picture not yet prepared, each on a thread of its own; an entry for each
// picture, invalid for those already prepared.
std::vector<std::future<QImage>> StartReading(const std::vector<ReportPicture>& pictures) {
    std::vector<std::future<QImage>> reading;
    for (const ReportPicture& picture : pictures) {
        if (picture.prepared) {
            reading.emplace_back();
        } else {
            reading.push_back(
                std::async(std::launch::async, PrintedPicture, picture.path, picture.image));
        }
    }
    return reading;
}

void FinishReading(std::vector<ReportPicture>& pictures,
                   std::vector<std::future<QImage>>& reading) {
    for (std::size_t i = 0; i < pictures.size() && i < reading.size(); ++i) {
        if (!reading[i].valid()) continue;
        pictures[i].image = reading[i].get();
        pictures[i].prepared = true;
    }
}

}  // namespace

void PreparePictures(std::vector<ReportPicture>& pictures) {
    std::vector<std::future<QImage>> reading = StartReading(pictures);
    FinishReading(pictures, reading);
}

QPageLayout DefaultPageLayout(const QLocale& locale) {
    // The countries that print on Letter paper.
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Panama,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::Venezuela, QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua,  QLocale::Honduras,
    };
    const bool usesLetter =
        std::find(std::begin(letter), std::end(letter), locale.territory()) != std::end(letter) ||
        locale.measurementSystem() == QLocale::ImperialUSSystem;
    const QPageSize size(usesLetter ? QPageSize::Letter : QPageSize::A4);
    const QMarginsF margins(kPageMarginMillimetres, kPageMarginMillimetres, kPageMarginMillimetres,
                            kPageMarginMillimetres);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

QString ProgramNameAndVersion() {
    return QStringLiteral("QUELVAR ") + QStringLiteral(QUELVAR_VERSION);
}

bool PaintReport(const ReportInput& input, QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF body(paint.width(), paint.height() - FooterHeight(device));
    Builder builder(input);
    // The pictures are read while the summary and the tables are laid out and painted.
    std::vector<ReportPicture> pictures = input.pictures;
    std::vector<std::future<QImage>> reading = StartReading(pictures);
    const std::unique_ptr<QTextDocument> summary = builder.summary(device, body);
    std::vector<PagedFlow> tables;
    for (std::vector<PaintedBlock>& blocks : builder.tableSections()) {
        tables.emplace_back(std::move(blocks), device, body);
    }
    // A picture's page holds its heading, its file name and the picture fitted below them, so
    // each picture takes exactly one page.
    int pages = summary->pageCount() + static_cast<int>(pictures.size());
    for (const PagedFlow& flow : tables) pages += flow.pageCount();

    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF footer(0, body.height(), body.width(), FooterHeight(device));
    int page = 0;
    const auto nextPage = [&] {
        if (page > 0 && !device.newPage()) return false;
        ++page;
        return true;
    };
    const auto paintFlow = [&](const PagedFlow& flow) {
        for (int i = 0; i < flow.pageCount(); ++i) {
            if (!nextPage()) return false;
            painter.save();
            flow.paintPage(painter, i);
            painter.restore();
            DrawFooter(painter, footer, page, pages);
        }
        return true;
    };
    for (int i = 0; i < summary->pageCount(); ++i) {
        if (!nextPage()) return false;
        painter.save();
        const QRectF shown(0, i * body.height(), body.width(), body.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        summary->documentLayout()->draw(&painter, context);
        painter.restore();
        DrawFooter(painter, footer, page, pages);
    }
    for (const PagedFlow& flow : tables) {
        if (!paintFlow(flow)) return false;
    }
    FinishReading(pictures, reading);
    for (std::vector<PaintedBlock>& blocks : builder.pictureSections(pictures)) {
        if (!paintFlow(PagedFlow(std::move(blocks), device, body))) return false;
    }
    return painter.end();
}

QByteArray ReportPdfBytes(const ReportInput& input, const QPageLayout& layout) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return QByteArray();
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(QStringLiteral("OCRA Assessment Report"));
        writer.setCreator(ProgramNameAndVersion());
        painted = PaintReport(input, writer);
    }
    buffer.close();
    return painted ? bytes : QByteArray();
}

saving::Outcome SaveReportPdf(const QByteArray& pdf, const QString& path,
                              const saving::StepHook& hook, const std::atomic<bool>* cancelled) {
    const QFileInfo target(path);
    std::vector<saving::FileToSave> files = {
        {target.fileName(), QStringLiteral("PDF file"),
         [pdf](const saving::Temporary& temporary, QString* reason) {
             QFile file;
             if (file.open(temporary.descriptor, QIODevice::WriteOnly,
                           QFileDevice::DontCloseHandle) &&
                 file.write(pdf) == pdf.size() && file.flush()) {
                 return true;
             }
             *reason =
                 QStringLiteral("the PDF file could not be written (%1)").arg(file.errorString());
             return false;
         }},
    };
    return saving::SaveFiles(target.absolutePath(), files, saving::Taken::Replace, hook, cancelled);
}

QString ReportPdfFailureMessage(const QString& path, const saving::Outcome& outcome) {
    using Kind = saving::Outcome::Kind;
    const QString shown = toolkit::shownFileName(QDir::toNativeSeparators(path));
    switch (outcome.kind) {
        case Kind::Saved:
            return QString();
        case Kind::Mixed:
            return QStringLiteral(
                       "The report could not be saved as %1: %2.\n\n%3\n\nPlease choose "
                       "another folder or name.")
                .arg(shown, outcome.reason, outcome.detail);
        case Kind::NamesTaken:
        case Kind::NothingChanged:
            break;
    }
    return QStringLiteral(
               "The report could not be saved as %1: %2. Nothing was written under that name, "
               "and whatever it held before is as it was; please choose another folder or name.")
        .arg(shown, outcome.reason);
}

QString WriteReportPdf(const ReportInput& input, const QString& path, const QPageLayout& layout,
                       const saving::StepHook& hook) {
    const QByteArray pdf = ReportPdfBytes(input, layout);
    if (pdf.isEmpty()) {
        saving::Outcome outcome;
        outcome.reason = QStringLiteral("the pages could not be drawn");
        return ReportPdfFailureMessage(path, outcome);
    }
    return ReportPdfFailureMessage(path, SaveReportPdf(pdf, path, hook));
}

}  // namespace report

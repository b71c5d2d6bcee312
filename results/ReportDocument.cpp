#include "results/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QList>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <optional>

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
    return QString::fromStdString(text);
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

// Builds the report into an empty document, top to bottom.
class Builder final {
public:
    Builder(const ReportInput& input, QSizeF bodyPoints)
        : m_input(input), m_figures(input.figures), m_numbers(input.locale), m_body(bodyPoints) {}

    // The sections, each to begin on a page of its own; none is laid out yet.
    std::vector<std::unique_ptr<QTextDocument>> build() {
        section();
        titleAndEmployee();
        dayResult();
        whereToAct();
        legend();
        section();
        taskOverview();
        for (const TaskFigures& task : m_figures.Tasks) {
            if ((task.Number - 1) % kTaskTablesPerPage == 0) section();
            taskTable(task);
        }
        pictures();
        m_cursor.endEditBlock();
        return std::move(m_sections);
    }

private:
    void section() {
        if (!m_sections.empty()) m_cursor.endEditBlock();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
        QFont font(kFamily);
        font.setPointSizeF(kTextPoints);
        document->setDefaultFont(font);
        m_cursor = QTextCursor(document.get());
        // One change for the layout to see, once the section is complete.
        m_cursor.beginEditBlock();
        m_first = true;
        m_sections.push_back(std::move(document));
    }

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
                detail = QStringLiteral(" (force level \"%1\")").arg(Text(task.ForceLevel));
                break;
            case Multiplier::Posture:
                detail = QStringLiteral(" (posture score %1)").arg(task.PostureScore);
                break;
            case Multiplier::Recovery:
                detail = QStringLiteral(" (hours without adequate recovery \"%1\")")
                             .arg(Text(task.RecoveryHours));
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
        paragraph(QStringLiteral("Each score is the number of actual actions divided by the "
                                 "reference number of actions, which the force, posture, "
                                 "additional and recovery multipliers reduce from the actual "
                                 "number. The areas:"),
                  CharFormat(kTextPoints));
        QTextTable* areas = table(1, {33.3, 33.4, 33.3}, 0);
        putArea(areas, 0, 0, QStringLiteral("Green: 0.75 or less"), scoring::RiskArea::Green,
                Qt::AlignHCenter);
        putArea(areas, 0, 1, QStringLiteral("Yellow: above 0.75 and below 4"),
                scoring::RiskArea::Yellow, Qt::AlignHCenter);
        putArea(areas, 0, 2, QStringLiteral("Red: 4 or more"), scoring::RiskArea::Red,
                Qt::AlignHCenter);
    }

    void taskOverview() {
        heading(QStringLiteral("Tasks of the day"));
        const int tasks = static_cast<int>(m_figures.Tasks.size());
        const QList<double> widths = {8, 8, 10, 8.5, 9.5, 10, 8, 10, 8.5, 9.5, 10};
        QTextTable* overview = table(tasks + 3, widths, 2);
        const QTextCharFormat head = CharFormat(kTextPoints, true);
        overview->mergeCells(0, 1, 1, 5);
        overview->mergeCells(0, 6, 1, 5);
        put(overview, 0, 1, QStringLiteral("Left arm"), head, Qt::AlignHCenter);
        put(overview, 0, 6, QStringLiteral("Right arm"), head, Qt::AlignHCenter);
        put(overview, 1, 0, QStringLiteral("Task"), head);
        for (int side = 0; side < 2; ++side) {
            const int c = 1 + 5 * side;
            put(overview, 1, c, QStringLiteral("Actual actions"), head, Qt::AlignRight);
            put(overview, 1, c + 1, QStringLiteral("Reference actions"), head, Qt::AlignRight);
            put(overview, 1, c + 2, QStringLiteral("Share of actual"), head, Qt::AlignRight);
            put(overview, 1, c + 3, QStringLiteral("Share of reference"), head, Qt::AlignRight);
            put(overview, 1, c + 4, QStringLiteral("Ratio, area"), head, Qt::AlignHCenter);
        }
        const QTextCharFormat plain = CharFormat(kTextPoints);
        for (int i = 0; i < tasks; ++i) {
            const TaskFigures& task = m_figures.Tasks[static_cast<std::size_t>(i)];
            put(overview, i + 2, 0, QStringLiteral("Task %1").arg(task.Number), head);
            const ArmTaskFigures* arms[] = {&task.Left, &task.Right};
            for (int side = 0; side < 2; ++side) {
                const ArmTaskFigures& arm = *arms[side];
                const int c = 1 + 5 * side;
                put(overview, i + 2, c, m_numbers.actions(arm.ActualActions), plain,
                    Qt::AlignRight);
                put(overview, i + 2, c + 1, m_numbers.actions(arm.ReferenceActions), plain,
                    Qt::AlignRight);
                put(overview, i + 2, c + 2, m_numbers.percent(arm.ShareOfActualPercent), plain,
                    Qt::AlignRight);
                put(overview, i + 2, c + 3, m_numbers.percent(arm.ShareOfReferencePercent), plain,
                    Qt::AlignRight);
                putArea(overview, i + 2, c + 4,
                        Text(arm.ShownRatio) + QChar::LineSeparator + AreaName(arm.Area), arm.Area,
                        Qt::AlignHCenter);
            }
        }
        const int day = tasks + 2;
        put(overview, day, 0, QStringLiteral("Day"), head);
        const ArmDayFigures* arms[] = {&m_figures.Left, &m_figures.Right};
        for (int side = 0; side < 2; ++side) {
            const ArmDayFigures& arm = *arms[side];
            const int c = 1 + 5 * side;
            for (int k = 0; k < 4; ++k) shade(overview, day, c + k, kHeaderShade);
            shade(overview, day, 0, kHeaderShade);
            put(overview, day, c, m_numbers.actions(arm.ActualActions), head, Qt::AlignRight);
            put(overview, day, c + 1, m_numbers.actions(arm.ReferenceActions), head,
                Qt::AlignRight);
            put(overview, day, c + 2, arm.ActualActions > 0 ? QStringLiteral("100 %") : "-", head,
                Qt::AlignRight);
            put(overview, day, c + 3, arm.ReferenceActions > 0 ? QStringLiteral("100 %") : "-",
                head, Qt::AlignRight);
            putArea(overview, day, c + 4,
                    Text(arm.ShownScore) + QChar::LineSeparator + AreaName(arm.Area), arm.Area,
                    Qt::AlignHCenter);
        }
    }

    QString multiplierText(double value, bool inTable, const QString& missing) const {
        return inTable ? m_numbers.multiplier(value)
                       : m_numbers.multiplier(value) + QStringLiteral(" (") + missing +
                             QLatin1Char(')');
    }

    void taskTable(const TaskFigures& task) {
        paragraph(QStringLiteral("Task %1").arg(task.Number), CharFormat(12, true, kDarkBlue), 16);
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
        const int count = static_cast<int>(std::size(rows));
        QTextTable* details = table(count + 2, {46, 27, 27}, 1);
        const QTextCharFormat head = CharFormat(kTextPoints, true);
        put(details, 0, 0, QStringLiteral("Task %1").arg(task.Number), head);
        put(details, 0, 1, QStringLiteral("Left arm"), head, Qt::AlignHCenter);
        put(details, 0, 2, QStringLiteral("Right arm"), head, Qt::AlignHCenter);
        const QTextCharFormat plain = CharFormat(kTextPoints);
        for (int i = 0; i < count; ++i) {
            // The scores and the actions stand on a light band, the entries and the multipliers
            // on white, so that the eye finds each group.
            if ((i >= 5 && i < 10) || i >= 14) {
                for (int c = 0; c < 3; ++c) shade(details, i + 1, c, kBand);
            }
            put(details, i + 1, 0, rows[i].label, plain);
            put(details, i + 1, 1, rows[i].left, plain, Qt::AlignHCenter);
            put(details, i + 1, 2, rows[i].right, plain, Qt::AlignHCenter);
        }
        put(details, count + 1, 0, QStringLiteral("Area of the task"), plain);
        putArea(details, count + 1, 1, AreaName(l.Area), l.Area, Qt::AlignHCenter);
        putArea(details, count + 1, 2, AreaName(r.Area), r.Area, Qt::AlignHCenter);
    }

    void pictures() {
        int number = 0;
        for (const ReportPicture& picture : m_input.pictures) {
            ++number;
            const QString caption = picture.caption.isEmpty()
                                        ? QStringLiteral("Picture %1").arg(number)
                                        : picture.caption;
            section();
            paragraph(caption, CharFormat(12, true, kDarkBlue));
            if (!picture.path.isEmpty()) {
                paragraph(QFileInfo(picture.path).fileName(),
                          CharFormat(kFooterPoints, false, kQuietText));
            }
            if (picture.image.isNull()) {
                paragraph(QStringLiteral("This picture could not be read."),
                          CharFormat(kTextPoints));
                continue;
            }
            // Fitted to the page's width, and to what is left of its height below the caption.
            const QSizeF room(m_body.width(), m_body.height() - 60);
            const QSizeF size = QSizeF(picture.image.size()).scaled(room, Qt::KeepAspectRatio);
            const QString name = QStringLiteral("report-picture-%1").arg(number);
            m_sections.back()->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(size.width() * kDocumentUnitsPerPoint);
            image.setHeight(size.height() * kDocumentUnitsPerPoint);
            paragraph(QString(), CharFormat(kTextPoints), 4, Qt::AlignHCenter);
            m_cursor.insertImage(image);
        }
    }

    const ReportInput& m_input;
    const ReportFigures& m_figures;
    std::vector<std::unique_ptr<QTextDocument>> m_sections;
    QTextCursor m_cursor;
    Numbers m_numbers;
    // The page's printable area less the footer, in points.
    QSizeF m_body;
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

}  // namespace

void PreparePictures(std::vector<ReportPicture>& pictures) {
    for (ReportPicture& picture : pictures) {
        QImage image;
        if (!picture.path.isEmpty()) image = ReadScaled(picture.path);
        if (image.isNull()) image = picture.image;
        if (std::max(image.width(), image.height()) > kPrintedPictureMaxPixels) {
            image = image.scaled(kPrintedPictureMaxPixels, kPrintedPictureMaxPixels,
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        picture.image = image;
    }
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

std::vector<std::unique_ptr<QTextDocument>> BuildReportSections(const ReportInput& input,
                                                                QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF body(paint.width(), paint.height() - FooterHeight(device));
    std::vector<std::unique_ptr<QTextDocument>> sections =
        Builder(input, QSizeF(body.width() * 72.0 / device.logicalDpiX(),
                              body.height() * 72.0 / device.logicalDpiY()))
            .build();
    // Laid out once, complete, at the device's resolution.
    for (const auto& section : sections) {
        section->documentLayout()->setPaintDevice(&device);
        section->setPageSize(body);
    }
    return sections;
}

bool PaintReport(const ReportInput& input, QPagedPaintDevice& device) {
    const std::vector<std::unique_ptr<QTextDocument>> sections = BuildReportSections(input, device);
    int pages = 0;
    for (const auto& section : sections) pages += section->pageCount();
    QPainter painter;
    if (!painter.begin(&device)) return false;
    int page = 0;
    for (const auto& section : sections) {
        const QSizeF size = section->pageSize();
        const QRectF footer(0, size.height(), size.width(), FooterHeight(device));
        for (int i = 0; i < section->pageCount(); ++i) {
            if (page > 0 && !device.newPage()) return false;
            ++page;
            painter.save();
            const QRectF shown(0, i * size.height(), size.width(), size.height());
            painter.translate(0, -shown.top());
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            section->documentLayout()->draw(&painter, context);
            painter.restore();
            DrawFooter(painter, footer, page, pages);
        }
    }
    return painter.end();
}

QString WriteReportPdf(const ReportInput& input, const QString& path, const QPageLayout& layout) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto failure = [&shown](const QString& reason) {
        return QStringLiteral(
                   "The report could not be saved as %1: %2. Nothing was written "
                   "under that name; please choose another folder or name.")
            .arg(shown, reason);
    };
    if (QFileInfo(path).isDir()) return failure(QStringLiteral("that is a folder"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setTitle(QStringLiteral("OCRA Assessment Report"));
        writer.setCreator(ProgramNameAndVersion());
        painted = PaintReport(input, writer);
    }
    if (!painted) {
        file.cancelWriting();
        return failure(QStringLiteral("the pages could not be drawn"));
    }
    if (!file.commit()) return failure(file.errorString());
    return QString();
}

}  // namespace report

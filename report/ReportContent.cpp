// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportContent.h"

#include <QChar>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "report/ReportObserved.h"
#include "report/StandardChanges.h"
#include "scoring/DayScore.h"
#include "scoring/Factors.h"
#include "scoring/StandardIndex.h"
#include "scoring/TaskChecklist.h"
#include "scoring/Value.h"
#include "toolkit/AssessmentState.h"

#ifndef QUELVAR_VERSION
#define QUELVAR_VERSION "1.0"
#endif

namespace report {

namespace {

const QColor kHeaderShade(0xDD, 0xE3, 0xF0);
const QColor kBand(0xF2, 0xF2, 0xF2);

// The areas' colours, light to dark by how grave the area is, so that they read apart in grey
// too (about 235, 199 and 129 of 255 as grey); each has its own hatch as well.
QColor AreaColour(scoring::RiskArea area) {
    switch (area) {
        case scoring::RiskArea::Green:
            return QColor(0xD8, 0xF2, 0xDA);
        case scoring::RiskArea::Yellow:
            return QColor(0xFF, 0xCA, 0x28);
        case scoring::RiskArea::Red:
            return QColor(0xEF, 0x53, 0x50);
    }
    return Qt::white;
}

QString AreaText(scoring::RiskArea area) {
    const std::string_view name = scoring::AreaName(area);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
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
    // A share too small to show at one decimal but not nothing is "< 0.1 %".
    QString percent(const std::optional<double>& value) const {
        if (!value) return QStringLiteral("-");
        if (*value > 0 && *value < 0.05) {
            return QStringLiteral("< ") + decimals(0.1, 1) + QStringLiteral(" %");
        }
        return decimals(*value, 1) + QStringLiteral(" %");
    }

private:
    QLocale m_locale;
};

// The hatch of an area's bars and swatches: none for Green, one way for Yellow, crossed for Red,
// so that the areas read apart in black and white too.
Hatch AreaHatch(scoring::RiskArea area) {
    switch (area) {
        case scoring::RiskArea::Green:
            return Hatch::None;
        case scoring::RiskArea::Yellow:
            return Hatch::Diagonal;
        case scoring::RiskArea::Red:
            return Hatch::Cross;
    }
    return Hatch::None;
}

// A cell of a painted table.
PaintedCell Cell(QString text, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false,
                 QColor background = QColor()) {
    PaintedCell cell;
    cell.text = std::move(text);
    cell.alignment = alignment;
    cell.bold = bold;
    cell.background = background;
    return cell;
}

// A cell that shows an area: its colour behind its text, centred both ways, and its hatch down
// the left edge.
PaintedCell AreaCell(QString text, scoring::RiskArea area) {
    PaintedCell cell = Cell(std::move(text), Qt::AlignCenter, true, AreaColour(area));
    cell.hatch = AreaHatch(area);
    return cell;
}

PaintedCell Head(QString text, Qt::Alignment alignment = Qt::AlignLeft, int span = 1) {
    PaintedCell cell = Cell(std::move(text), alignment, true, kHeaderShade);
    cell.span = span;
    return cell;
}

PaintedBlock TextBlock(PaintedBlock::Kind kind, QString text) {
    PaintedBlock block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

PaintedBlock Heading(QString text) {
    return TextBlock(PaintedBlock::Kind::Heading, std::move(text));
}

PaintedBlock Note(QString text) {
    return TextBlock(PaintedBlock::Kind::Note, std::move(text));
}

PaintedBlock Paragraph(QString text) {
    return TextBlock(PaintedBlock::Kind::Paragraph, std::move(text));
}

PaintedBlock TableBlock(std::vector<double> widths, int headerRows,
                        std::vector<std::vector<PaintedCell>> rows) {
    PaintedBlock block;
    block.kind = PaintedBlock::Kind::Table;
    block.table.widths = std::move(widths);
    block.table.headerRows = headerRows;
    block.table.rows = std::move(rows);
    return block;
}

// A ratio or score as a number on the chart's scale: infinite for "Infinite".
double ScaleValue(double actual, double reference) {
    if (reference == 0.0) return actual > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return actual / reference;
}

// Builds every page of the report as painted blocks, section by section.
class Builder final {
public:
    Builder(const ReportInput& input, bool compact)
        : m_input(input), m_figures(input.figures), m_numbers(input.locale), m_compact(compact) {}

    // The day at a glance: where the figures come from, the employee, the day's result and
    // totals per arm, the conclusion, the chart of each arm, where to act and what it takes.
    std::vector<PaintedBlock> summary() const {
        std::vector<PaintedBlock> blocks;
        blocks.push_back(
            TextBlock(PaintedBlock::Kind::Title, QStringLiteral("OCRA Assessment Report")));
        blocks.push_back(
            Note(QStringLiteral("Report made on %1. %2").arg(madeOn(), figuresFrom())));
        employee(blocks);
        dayResult(blocks);
        standardResult(blocks);
        PaintedCell conclusion =
            Cell(conclusionText() + QLatin1Char('\n') + standardConclusionText(), Qt::AlignLeft,
                 true, kBand);
        conclusion.points = m_compact ? 8.5 : 10;
        blocks.push_back(TableBlock({1.0}, 0, {{conclusion}}));
        if (!m_compact) blocks.push_back(Heading(QStringLiteral("The day at a glance")));
        blocks.push_back(chart());
        if (!m_compact) {
            blocks.push_back(Note(
                QStringLiteral("Both arms are drawn on one scale. A bar marked \"cut\" runs past "
                               "the top of the scale; its full value is written on it.")));
        }
        whereToAct(blocks);
        return blocks;
    }

    // The tasks of the day, then each task's table, kept whole on a page where it fits.
    std::vector<std::vector<PaintedBlock>> taskSections() const {
        std::vector<PaintedBlock> blocks;
        if (m_input.standard.Left || m_input.standard.Right) {
            blocks.push_back(Heading(QStringLiteral("What it takes by ISO 11228-3")));
            for (const bool left : {true, false}) standardTakes(blocks, left);
        }
        taskOverview(blocks);
        for (const TaskFigures& task : m_figures.Tasks) taskTable(task, blocks);
        return {std::move(blocks)};
    }

    // Before and after: both days' scores per arm, then per task the entries that differ and its
    // ratio then and now. Empty without a comparison.
    std::vector<PaintedBlock> comparison() const {
        std::vector<PaintedBlock> blocks;
        if (!m_input.comparison) return blocks;
        const ReportComparisonInput& compared = *m_input.comparison;
        blocks.push_back(Heading(QStringLiteral("Before and after")));
        blocks.push_back(
            Note(QStringLiteral("The earlier day: the saved file %1, saved %2. Today: %3")
                     .arg(QDir::toNativeSeparators(compared.file), when(compared.savedAt),
                          figuresFrom())));
        std::vector<std::vector<PaintedCell>> scores = {
            {Head(QStringLiteral("Arm")), Head(QStringLiteral("Earlier score"), Qt::AlignHCenter),
             Head(QStringLiteral("Earlier area"), Qt::AlignHCenter),
             Head(QStringLiteral("Score today"), Qt::AlignHCenter),
             Head(QStringLiteral("Area today"), Qt::AlignHCenter)}};
        for (const auto& [name, arm] :
             {std::pair{QStringLiteral("Left arm"), &compared.day.Left},
              std::pair{QStringLiteral("Right arm"), &compared.day.Right}}) {
            scores.push_back({Cell(name, Qt::AlignLeft, true),
                              Cell(Text(arm->ShownBefore), Qt::AlignCenter, true),
                              AreaCell(AreaText(arm->AreaBefore), arm->AreaBefore),
                              Cell(Text(arm->ShownAfter), Qt::AlignCenter, true),
                              AreaCell(AreaText(arm->AreaAfter), arm->AreaAfter)});
        }
        blocks.push_back(TableBlock({0.2, 0.2, 0.2, 0.2, 0.2}, 1, std::move(scores)));
        std::vector<std::vector<PaintedCell>> standard = {
            {Head(QStringLiteral("Arm")),
             Head(QStringLiteral("Earlier ISO 11228-3 index"), Qt::AlignHCenter),
             Head(QStringLiteral("Earlier class"), Qt::AlignHCenter),
             Head(QStringLiteral("ISO 11228-3 index today"), Qt::AlignHCenter),
             Head(QStringLiteral("Class today"), Qt::AlignHCenter)}};
        for (const bool left : {true, false}) {
            const scoring::StandardArm& then =
                left ? compared.standardBefore.Left : compared.standardBefore.Right;
            const scoring::StandardArm& now =
                left ? m_input.standard.Day.Left : m_input.standard.Day.Right;
            std::vector<PaintedCell> row = {
                Cell(left ? QStringLiteral("Left arm") : QStringLiteral("Right arm"), Qt::AlignLeft,
                     true)};
            for (const scoring::StandardArm* arm : {&then, &now}) {
                if (!arm->Index) {
                    PaintedCell none = Cell(QStringLiteral("not shown"), Qt::AlignCenter);
                    none.span = 2;
                    row.push_back(none);
                    continue;
                }
                row.push_back(Cell(standardShown(*arm->Index), Qt::AlignCenter, true));
                row.push_back(AreaCell(Text(std::string(scoring::StandardClassText(arm->Class))),
                                       scoring::StandardArea(arm->Class)));
            }
            standard.push_back(std::move(row));
        }
        blocks.push_back(TableBlock({0.2, 0.2, 0.2, 0.2, 0.2}, 1, std::move(standard)));

        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("Task")), Head(QStringLiteral("Arm")),
             Head(QStringLiteral("Entries that differ (earlier -> today)")),
             Head(QStringLiteral("Ratio (earlier -> today)"), Qt::AlignHCenter)}};
        for (const TaskCompared& task : compared.day.Tasks) {
            const QString number = taskName(task.Number);
            for (const auto& [name, arm] : {std::pair{QStringLiteral("Left"), &task.Left},
                                            std::pair{QStringLiteral("Right"), &task.Right}}) {
                QString what;
                QString ratio;
                switch (task.In) {
                    case TaskCompared::Presence::Added:
                        what = QStringLiteral("added: only today");
                        ratio = Text(arm->RatioAfter) + QLatin1Char(' ') + AreaText(arm->AreaAfter);
                        break;
                    case TaskCompared::Presence::Removed:
                        what = QStringLiteral("removed: only in the earlier day");
                        ratio =
                            Text(arm->RatioBefore) + QLatin1Char(' ') + AreaText(arm->AreaBefore);
                        break;
                    case TaskCompared::Presence::Both: {
                        QStringList lines;
                        for (const EntryDifference& d : arm->Differences) {
                            lines << QStringLiteral("%1: %2 -> %3")
                                         .arg(Text(d.Entry), Text(d.Before), Text(d.After));
                        }
                        what = lines.isEmpty() ? QStringLiteral("no entry differs")
                                               : lines.join(QLatin1Char('\n'));
                        ratio = QStringLiteral("%1 %2 -> %3 %4")
                                    .arg(Text(arm->RatioBefore), AreaText(arm->AreaBefore),
                                         Text(arm->RatioAfter), AreaText(arm->AreaAfter));
                        break;
                    }
                }
                rows.push_back({Cell(number, Qt::AlignLeft, true), Cell(name), Cell(what),
                                Cell(ratio, Qt::AlignHCenter)});
            }
        }
        blocks.push_back(TableBlock({0.1, 0.08, 0.57, 0.25}, 1, std::move(rows)));
        return blocks;
    }

    // The method: the rule, the areas, the factor tables, and where the report came from.
    std::vector<PaintedBlock> method() const {
        std::vector<PaintedBlock> blocks;
        blocks.push_back(Heading(QStringLiteral("How to read the scores")));
        blocks.push_back(Paragraph(
            QStringLiteral("Actual actions = actions a minute x minutes. Reference actions = 30 "
                           "actions a minute x the force, posture, additional and recovery "
                           "multipliers x minutes. Score = the day's actual actions / the day's "
                           "reference actions, each arm on its own; a task's ratio is its own "
                           "actual / reference actions. 30 actions a minute is the pace a worker "
                           "can sustain all shift under optimal conditions, whatever pace was "
                           "typed. The areas:")));
        const QString green = m_numbers.decimals(scoring::kGreenLimit, 2);
        const QString red = m_numbers.decimals(scoring::kRedLimit, 2);
        blocks.push_back(TableBlock(
            {0.333, 0.334, 0.333}, 0,
            {{AreaCell(QStringLiteral("Green: %1 or less").arg(green), scoring::RiskArea::Green),
              AreaCell(QStringLiteral("Yellow: above %1 and below %2").arg(green, red),
                       scoring::RiskArea::Yellow),
              AreaCell(QStringLiteral("Red: %1 or more").arg(red), scoring::RiskArea::Red)}}));
        blocks.push_back(Paragraph(
            QStringLiteral("A day of several tasks: each arm's actual and reference actions are "
                           "added over the tasks, in the order they were entered, and the score is "
                           "the ratio of the two sums.")));
        blocks.push_back(Heading(QStringLiteral("The multipliers")));
        blocks.push_back(factorTables());
        blocks.push_back(Note(
            QStringLiteral("The force level is the text chosen from the list; the report gives "
                           "no value of a rating scale for it.")));
        blocks.push_back(Heading(QStringLiteral("The index by ISO 11228-3 and EN 1005-5")));
        blocks.push_back(Paragraph(
            QStringLiteral("Beside the program's score, each arm's OCRA index as the standards "
                           "compute it from the same checklist: the region scores without the "
                           "stereotypy points; a repetitiveness multiplier of %1 where any "
                           "stereotypy is ticked; one recovery multiplier for the shift (the "
                           "table above); a duration multiplier of the shift's net repetitive "
                           "minutes, known to this version for 421 to 480 minutes (1), so that "
                           "another day shows no index. The index is read to one decimal: %2 or "
                           "less Green (no risk, acceptable), up to %3 Yellow (very low risk), "
                           "above it Red (EN 1005-5:2007); the report divides the red range as "
                           "the results screen does, up to %4 slight risk, above it medium to "
                           "high risk. Tasks "
                           "that rotate at least about every hour are time-weighted: the day's "
                           "actual over its reference actions. Tasks that rotate less often are "
                           "scored by the complex multitask rule, from the task with the highest "
                           "index.")
                .arg(m_numbers.multiplier(0.7), standardShown(2.2), standardShown(3.5),
                     standardShown(4.5))));
        blocks.push_back(Heading(QStringLiteral("Sources")));
        blocks.push_back(Paragraph(
            QStringLiteral("The rule, the areas and the multiplier tables of the score: Occhipinti "
                           "E., \"OCRA: a concise index for the assessment of exposure to "
                           "repetitive movements of the upper limbs\", Ergonomics 41(9), 1998. "
                           "The index by the standards: ISO 11228-3:2007, Ergonomics - Manual "
                           "handling - Part 3: Handling of low loads at high frequency; EN "
                           "1005-5:2007, Safety of machinery - Human physical performance - Part "
                           "5: Risk assessment for repetitive handling at high frequency. The "
                           "complex multitask rule: Occhipinti E., Colombini D., Occhipinti M., "
                           "Med Lav 2008;99(3):234-41.")));
        blocks.push_back(Heading(QStringLiteral("About this report")));
        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("Program")), Cell(ProgramNameAndVersion())},
            {Head(QStringLiteral("Report made")), Cell(madeOn())},
            {Head(QStringLiteral("The figures")), Cell(figuresFrom())},
        };
        if (!m_input.provenance.openedFile.isEmpty()) {
            rows.push_back({Head(QStringLiteral("Opened from")),
                            Cell(QStringLiteral("%1, saved %2")
                                     .arg(QDir::toNativeSeparators(m_input.provenance.openedFile),
                                          when(m_input.provenance.openedSavedAt)))});
        }
        if (m_input.comparison) {
            rows.push_back({Head(QStringLiteral("Compared with")),
                            Cell(QStringLiteral("%1, saved %2")
                                     .arg(QDir::toNativeSeparators(m_input.comparison->file),
                                          when(m_input.comparison->savedAt)))});
        }
        blocks.push_back(TableBlock({0.25, 0.75}, 0, std::move(rows)));
        return blocks;
    }

private:
    QString madeOn() const { return when(m_input.createdAt); }

    // A moment as the report writes it: the date in full, then the time of day.
    QString when(const QDateTime& at) const {
        if (!at.isValid()) return QStringLiteral("at a time not recorded");
        return m_input.locale.toString(at.date(), QLocale::LongFormat) + QStringLiteral(" at ") +
               m_input.locale.toString(at.time(), QLocale::ShortFormat);
    }

    // What the figures are: this run's day, never saved by it (a save ends the program), or the
    // day of a saved file, as opened or changed since.
    QString figuresFrom() const {
        const ReportProvenance& from = m_input.provenance;
        if (from.openedFile.isEmpty()) {
            return QStringLiteral("The figures are those of this run's assessment, not saved.");
        }
        const QString file = QDir::toNativeSeparators(from.openedFile);
        if (!from.changedSinceOpened) {
            return QStringLiteral(
                       "The figures are those of the saved file %1, saved %2, as opened and "
                       "unchanged.")
                .arg(file, when(from.openedSavedAt));
        }
        return QStringLiteral(
                   "The figures are those of this run: the day opened from %1 (saved %2) and "
                   "changed since; the changes are not saved.")
            .arg(file, when(from.openedSavedAt));
    }

    // What the report calls a task: its name, or "Task N" when it has none.
    QString taskName(int number) const {
        const auto index = static_cast<std::size_t>(number - 1);
        return TaskCalled(number >= 1 && index < m_input.taskTitles.size()
                              ? m_input.taskTitles[index].Name
                              : QString(),
                          number);
    }

    // A task's note as typed; empty when it has none.
    QString taskNote(int number) const {
        const auto index = static_cast<std::size_t>(number - 1);
        return number >= 1 && index < m_input.taskTitles.size()
                   ? m_input.taskTitles[index].Note.trimmed()
                   : QString();
    }

    // The entries of a task as observed, when the report has them.
    const scoring::SideChecklist* observed(int taskNumber, bool left) const {
        const auto index = static_cast<std::size_t>(taskNumber - 1);
        if (taskNumber < 1 || index >= m_input.tasks.size()) return nullptr;
        return left ? &m_input.tasks[index].Left : &m_input.tasks[index].Right;
    }

    // "2/3 of the cycle 8, bent or deviated 4"
    static QString RegionText(const ObservedRegion& region) {
        QStringList entries;
        for (const ObservedEntry& entry : region.Entries) {
            entries << QStringLiteral("%1 %2").arg(Text(entry.What)).arg(entry.Points);
        }
        return entries.join(QStringLiteral(", "));
    }

    // The one-line conclusion of the day.
    QString conclusionText() const {
        const DayConclusion& c = m_figures.Conclusion;
        if (c.NothingToChange) return QStringLiteral("Both arms are Green: no change is needed.");
        const ArmDayFigures& arm = c.LeftArm ? m_figures.Left : m_figures.Right;
        const QString score =
            QStringLiteral("%1 (%2)").arg(Text(arm.ShownScore), AreaText(arm.Area));
        const QString who =
            c.BothAlike
                ? QStringLiteral("Both arms score %1").arg(score)
                : QStringLiteral("The %1 arm is the worse at %2")
                      .arg(c.LeftArm ? QStringLiteral("left") : QStringLiteral("right"), score);
        if (c.TaskNumber == 0) return who + QStringLiteral(".");
        if (!c.Best) {
            return who + QStringLiteral(
                             ". Act first on %1; no single change of it brings the "
                             "day %2.")
                             .arg(taskName(c.TaskNumber), c.Reach == scoring::RiskArea::Green
                                                              ? QStringLiteral("to Green")
                                                              : QStringLiteral("out of Red"));
        }
        return who + QStringLiteral(". Act first on %1: %2, which brings the day to %3 (%4).")
                         .arg(taskName(c.TaskNumber), changeText(*c.Best, c.TaskNumber, c.LeftArm),
                              shownScore(c.Best->ScoreAfter), AreaText(c.Best->AreaAfter));
    }

    QString shownScore(double score) const {
        return Text(scoring::ShownScore(score, toScoringText(m_input.locale.decimalPoint())));
    }

    QString standardShown(double index) const {
        return Text(
            scoring::ShownStandardIndex(index, toScoringText(m_input.locale.decimalPoint())));
    }

    // Why an arm has no index by the standard.
    QString noStandardIndex(const scoring::StandardArm& arm) const {
        if (arm.Missing == scoring::NoIndex::NoRecoveryHours) {
            return QStringLiteral(
                "not shown: no hours without adequate recovery were entered for "
                "the shift or held by a task");
        }
        return QStringLiteral(
                   "not shown: the duration multiplier is known for 421 to 480 net "
                   "minutes of repetitive tasks (each task's own too where they rotate "
                   "less often than hourly); this day has %1")
            .arg(m_numbers.actions(arm.TotalMinutes));
    }

    // How an arm's index was worked out: the rule, the shift's hours and the two multipliers.
    QString standardHow(const scoring::StandardArm& arm) const {
        QString how = arm.Rule == scoring::MultitaskRule::Complex
                          ? QStringLiteral("complex multitask rule")
                          : QStringLiteral("time-weighted");
        if (arm.RecoveryHours) {
            how += QStringLiteral("; %1 hours without adequate recovery (%2)")
                       .arg(*arm.RecoveryHours)
                       .arg(m_numbers.multiplier(arm.RecoveryMultiplier));
        }
        if (arm.DurationMultiplier) {
            how += QStringLiteral("; %1 minutes, duration multiplier %2")
                       .arg(m_numbers.actions(arm.TotalMinutes),
                            m_numbers.multiplier(*arm.DurationMultiplier));
        }
        return how;
    }

    // Each arm's index by ISO 11228-3 and EN 1005-5, its class and how it was worked out.
    void standardResult(std::vector<PaintedBlock>& blocks) const {
        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("Arm")),
             Head(QStringLiteral("ISO 11228-3 index"), Qt::AlignHCenter),
             Head(QStringLiteral("Class"), Qt::AlignHCenter),
             Head(QStringLiteral("Worked out with"))}};
        for (const bool left : {true, false}) {
            const scoring::StandardArm& arm =
                left ? m_input.standard.Day.Left : m_input.standard.Day.Right;
            const QString name = left ? QStringLiteral("Left arm") : QStringLiteral("Right arm");
            if (!arm.Index) {
                PaintedCell why = Cell(noStandardIndex(arm));
                why.span = 3;
                rows.push_back({Cell(name, Qt::AlignLeft, true), why});
                continue;
            }
            PaintedCell index = Cell(standardShown(*arm.Index), Qt::AlignCenter, true);
            index.points = 12;
            rows.push_back({Cell(name, Qt::AlignLeft | Qt::AlignVCenter, true), index,
                            AreaCell(Text(std::string(scoring::StandardClassText(arm.Class))),
                                     scoring::StandardArea(arm.Class)),
                            Cell(standardHow(arm))});
        }
        blocks.push_back(TableBlock({0.11, 0.13, 0.32, 0.44}, 1, std::move(rows)));
    }

    QString standardChangeText(const StandardChange& change, int taskNumber, bool left) const {
        switch (change.Changed) {
            case StandardEntry::ActionFrequency:
                return QStringLiteral("actions a minute at most %1").arg(change.Limit);
            case StandardEntry::MinutesMoved:
                return QStringLiteral("move at least %1 minutes of %2 to %3, the shift kept")
                    .arg(change.Limit)
                    .arg(taskName(taskNumber), taskName(change.ToTask));
            case StandardEntry::ShiftRecoveryHours:
                return QStringLiteral("the shift's hours without adequate recovery at most %1")
                    .arg(change.Limit);
            case StandardEntry::ForceLevel:
                return QStringLiteral("force level no heavier than \"%1\"")
                    .arg(Text(change.ForceLevel));
            case StandardEntry::PostureScore: {
                const QString limit =
                    QStringLiteral("posture score by the standard at most %1").arg(change.Limit);
                const scoring::SideChecklist* side = observed(taskNumber, left);
                if (side == nullptr) return limit;
                scoring::SideChecklist counted = *side;
                counted.ShoulderStereotypy = counted.ElbowStereotypy = counted.WristStereotypy =
                    counted.FingerStereotypy = false;
                QStringList makers;
                for (const ObservedRegion& region : PostureMakers(Observe(counted))) {
                    makers << QStringLiteral("%1: %2").arg(
                        QString::fromLatin1(RegionName(region.Of)).toLower(), RegionText(region));
                }
                if (makers.isEmpty()) return limit;
                return limit + QStringLiteral(" (now %1, from the %2)")
                                   .arg(scoring::StandardPostureScore(counted))
                                   .arg(makers.join(QStringLiteral("; the ")));
            }
            case StandardEntry::NoStereotypy:
                return QStringLiteral("no stereotypy (repetitiveness multiplier 1 instead of %1)")
                    .arg(m_numbers.multiplier(0.7));
            case StandardEntry::NoAdditionalFactor: {
                const scoring::SideChecklist* side = observed(taskNumber, left);
                return QStringLiteral(
                           "no additional factor (additional multiplier 1 instead of "
                           "%1)")
                    .arg(m_numbers.multiplier(side ? scoring::AdditionalFactor(*side) : 1.0));
            }
        }
        return QString();
    }

    // The standard's what it takes for one arm, as a table.
    void standardTakes(std::vector<PaintedBlock>& blocks, bool left) const {
        const std::optional<StandardTakes>& takes =
            left ? m_input.standard.Left : m_input.standard.Right;
        if (!takes) return;
        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("%1 by ISO 11228-3, what it takes: one entry of %2 or of the "
                                 "shift changed, everything else held")
                      .arg(left ? QStringLiteral("Left arm") : QStringLiteral("Right arm"),
                           taskName(takes->TaskNumber)),
                  Qt::AlignLeft, 2)}};
        for (const StandardTarget& target : takes->Targets) {
            QStringList changes;
            for (const StandardChange& change : target.Changes) {
                changes << QStringLiteral("%1: the index then is %2, %3")
                               .arg(standardChangeText(change, takes->TaskNumber, left),
                                    standardShown(change.IndexAfter),
                                    Text(std::string(
                                        scoring::StandardClassText(change.ClassAfter))));
            }
            rows.push_back(
                {Cell(target.ToGreen
                          ? QStringLiteral("Green (%1 or less)").arg(standardShown(2.2))
                          : QStringLiteral("Out of Red (%1 or less)").arg(standardShown(3.5)),
                      Qt::AlignLeft | Qt::AlignVCenter, true),
                 Cell(changes.isEmpty() ? QStringLiteral("no single change reaches it")
                                        : changes.join(QStringLiteral(";\nor ")))});
        }
        blocks.push_back(TableBlock({0.25, 0.75}, 1, std::move(rows)));
    }

    // The standard's line of the conclusion.
    QString standardConclusionText() const {
        const StandardConclusion& c = m_input.standard.Conclusion;
        if (c.NothingToChange) {
            const scoring::StandardDay& day = m_input.standard.Day;
            if (!day.Left.Index && !day.Right.Index) {
                return QStringLiteral("By ISO 11228-3: no index is shown for this day.");
            }
            return QStringLiteral("By ISO 11228-3: no arm with an index is out of Green.");
        }
        const scoring::StandardArm& arm =
            c.LeftArm ? m_input.standard.Day.Left : m_input.standard.Day.Right;
        const QString index = QStringLiteral("%1, %2").arg(
            standardShown(*arm.Index), Text(std::string(scoring::StandardClassText(arm.Class))));
        QString who =
            c.BothAlike
                ? QStringLiteral("By ISO 11228-3 both arms are at %1").arg(index)
                : QStringLiteral("By ISO 11228-3 the %1 arm is the worse at %2")
                      .arg(c.LeftArm ? QStringLiteral("left") : QStringLiteral("right"), index);
        if (c.TaskNumber == 0) return who + QStringLiteral(".");
        if (!c.Best) {
            return who + QStringLiteral("; no single change of %1 or the shift brings it %2.")
                             .arg(taskName(c.TaskNumber), c.ToGreen ? QStringLiteral("to Green")
                                                                    : QStringLiteral("out of Red"));
        }
        return who + QStringLiteral(". Act first on %1: %2, which brings it to %3, %4.")
                         .arg(taskName(c.TaskNumber),
                              standardChangeText(*c.Best, c.TaskNumber, c.LeftArm),
                              standardShown(c.Best->IndexAfter),
                              Text(std::string(scoring::StandardClassText(c.Best->ClassAfter))));
    }

    // The employee's details, two to a row.
    void employee(std::vector<PaintedBlock>& blocks) const {
        const StudyDetails& given = m_input.study;
        const bool anyStudy =
            !(given.Company + given.Department + given.Job + given.Assessor + given.Notes)
                 .trimmed()
                 .isEmpty() ||
            given.Observed.isValid();
        blocks.push_back(
            Heading(anyStudy ? QStringLiteral("Employee and study") : QStringLiteral("Employee")));
        const std::pair<QString, QString> details[] = {
            {QStringLiteral("Name"), m_input.employee.name},
            {QStringLiteral("ID number"), m_input.employee.id},
            {QStringLiteral("Location"), m_input.employee.location}};
        std::vector<std::vector<PaintedCell>> rows;
        for (std::size_t i = 0; i < std::size(details); ++i) {
            if (i % 2 == 0) rows.emplace_back();
            const auto& [label, value] = details[i];
            rows.back().push_back(Head(label));
            rows.back().push_back(value.isEmpty() ? Cell(QStringLiteral("(not entered)"))
                                                  : Cell(value));
        }
        while (rows.back().size() < 4) rows.back().push_back(Cell(QString()));
        // The study's details, those given, two to a row; the notes across the table.
        const StudyDetails& study = m_input.study;
        const std::pair<QString, QString> studied[] = {
            {QStringLiteral("Company"), study.Company},
            {QStringLiteral("Department or line"), study.Department},
            {QStringLiteral("Job or workstation"), study.Job},
            {QStringLiteral("Assessor"), study.Assessor},
            {QStringLiteral("Date of observation"),
             study.Observed.isValid() ? m_input.locale.toString(study.Observed, QLocale::LongFormat)
                                      : QString()}};
        std::vector<PaintedCell> pending;
        for (const auto& [label, value] : studied) {
            if (value.trimmed().isEmpty()) continue;
            pending.push_back(Head(label));
            pending.push_back(Cell(value));
            if (pending.size() == 4) rows.push_back(std::exchange(pending, {}));
        }
        if (!pending.empty()) {
            while (pending.size() < 4) pending.push_back(Cell(QString()));
            rows.push_back(std::move(pending));
        }
        if (!study.Notes.trimmed().isEmpty()) {
            PaintedCell notes = Cell(study.Notes);
            notes.span = 3;
            rows.push_back({Head(QStringLiteral("Notes")), notes});
        }
        blocks.push_back(TableBlock({0.14, 0.36, 0.14, 0.36}, 0, std::move(rows)));
    }

    PaintedCell recommendation(scoring::RiskArea area) const {
        PaintedCell cell = Cell(Text(std::string(scoring::RecommendationText(area))));
        cell.points = 8;
        return cell;
    }

    // Each arm's day: its score, area, the day's actual and reference actions, and what the area
    // recommends.
    void dayResult(std::vector<PaintedBlock>& blocks) const {
        blocks.push_back(Heading(QStringLiteral("Result of the day")));
        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("Arm")), Head(QStringLiteral("OCRA score"), Qt::AlignHCenter),
             Head(QStringLiteral("Area"), Qt::AlignHCenter),
             Head(QStringLiteral("Actual actions"), Qt::AlignRight),
             Head(QStringLiteral("Reference actions"), Qt::AlignRight),
             Head(QStringLiteral("Recommendation"))}};
        for (const auto& [name, arm] : arms()) {
            PaintedCell score = Cell(Text(arm->ShownScore), Qt::AlignCenter, true);
            score.points = 14;
            rows.push_back(
                {Cell(name, Qt::AlignLeft | Qt::AlignVCenter, true), score,
                 AreaCell(AreaText(arm->Area), arm->Area),
                 Cell(m_numbers.actions(arm->ActualActions), Qt::AlignRight | Qt::AlignVCenter),
                 Cell(m_numbers.actions(arm->ReferenceActions), Qt::AlignRight | Qt::AlignVCenter),
                 recommendation(arm->Area)});
        }
        blocks.push_back(TableBlock({0.11, 0.12, 0.1, 0.1, 0.11, 0.46}, 1, std::move(rows)));
    }

    std::array<std::pair<QString, const ArmDayFigures*>, 2> arms() const {
        return {{{QStringLiteral("Left arm"), &m_figures.Left},
                 {QStringLiteral("Right arm"), &m_figures.Right}}};
    }

    // The chart of both arms on one scale: from 0 past the Red boundary to the largest value of
    // either arm, up to twice the boundary, its top labelled; taller bars are cut at the top and
    // say so beside their full value.
    PaintedBlock chart() const {
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Chart;
        block.chart.plotPoints = m_compact ? 56 : 72;
        double largest = 0;
        for (const bool left : {true, false}) {
            const ArmDayFigures& day = left ? m_figures.Left : m_figures.Right;
            const double dayScore = ScaleValue(day.ActualActions, day.ReferenceActions);
            if (std::isfinite(dayScore)) largest = std::max(largest, dayScore);
            for (const TaskFigures& task : m_figures.Tasks) {
                const ArmTaskFigures& arm = left ? task.Left : task.Right;
                const double ratio =
                    ScaleValue(arm.Recorded.ActualActions, arm.Recorded.ReferenceActions);
                if (std::isfinite(ratio)) largest = std::max(largest, ratio);
            }
        }
        constexpr double kLongest = 2 * scoring::kRedLimit;
        const double top = std::clamp(std::ceil(largest * 1.1), scoring::kRedLimit + 1, kLongest);
        for (const bool left : {true, false}) {
            const ArmDayFigures& day = left ? m_figures.Left : m_figures.Right;
            ChartPanel panel;
            panel.title = QStringLiteral("%1: each task's ratio (actual / reference actions)")
                              .arg(left ? QStringLiteral("Left arm") : QStringLiteral("Right arm"));
            const double dayScore = ScaleValue(day.ActualActions, day.ReferenceActions);
            for (const TaskFigures& task : m_figures.Tasks) {
                const ArmTaskFigures& arm = left ? task.Left : task.Right;
                const double ratio =
                    ScaleValue(arm.Recorded.ActualActions, arm.Recorded.ReferenceActions);
                QString value = Text(arm.ShownRatio);
                if (!(ratio <= top)) value += QStringLiteral(", cut");
                panel.bars.push_back({QString::number(task.Number), value, ratio,
                                      AreaColour(arm.Area), AreaHatch(arm.Area)});
            }
            panel.top = top;
            panel.ticks.push_back(
                {scoring::kGreenLimit, m_numbers.decimals(scoring::kGreenLimit, 2)});
            // Even values, the Red boundary always, none so close under the top that they meet it.
            for (int value = 2; value < static_cast<int>(top); value += 2) {
                if (value > top - 1.5 && value != static_cast<int>(scoring::kRedLimit)) continue;
                panel.ticks.push_back({double(value), QString::number(value)});
            }
            panel.ticks.push_back({top, m_numbers.decimals(top, 0)});
            panel.lines.push_back({scoring::kGreenLimit, QString(), true});
            panel.lines.push_back({scoring::kRedLimit, QString(), true});
            panel.lines.push_back(
                {dayScore, QStringLiteral("Day %1").arg(Text(day.ShownScore)), false});
            block.chart.panels.push_back(std::move(panel));
        }
        const QString green = m_numbers.decimals(scoring::kGreenLimit, 2);
        const QString red = m_numbers.decimals(scoring::kRedLimit, 2);
        block.chart.legend = {
            {QStringLiteral("Green: %1 or less").arg(green), AreaColour(scoring::RiskArea::Green),
             Hatch::None},
            {QStringLiteral("Yellow"), AreaColour(scoring::RiskArea::Yellow), Hatch::Diagonal},
            {QStringLiteral("Red: %1 or more").arg(red), AreaColour(scoring::RiskArea::Red),
             Hatch::Cross},
            {QStringLiteral("the day's score"), QColor(), Hatch::None, true, false},
            {QStringLiteral("the boundaries %1 and %2").arg(green, red), QColor(), Hatch::None,
             true, true},
        };
        return block;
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
                detail = QStringLiteral(" (force level \"%1\")")
                             .arg(Shortened(task.Recorded.ForceLevel));
                break;
            case Multiplier::Posture:
                detail = QStringLiteral(" (posture score %1)").arg(task.Recorded.PostureScore);
                break;
            case Multiplier::Recovery:
                detail = QStringLiteral(" (hours without adequate recovery \"%1\")")
                             .arg(Shortened(task.Recorded.RecoveryHours));
                break;
            case Multiplier::Additional:
                break;
        }
        return QStringLiteral(
                   "%1: act first on %2. It has %3 actions more than its reference allows "
                   "(%4 actual, %5 reference actions). Its smallest multiplier is the %6 "
                   "multiplier, %7%8.")
            .arg(armName, taskName(act.TaskNumber))
            .arg(m_numbers.actions(act.Shortfall), m_numbers.actions(task.Recorded.ActualActions),
                 m_numbers.actions(task.Recorded.ReferenceActions),
                 QString::fromLatin1(MultiplierName(act.Smallest)).toLower(),
                 m_numbers.multiplier(act.SmallestValue), detail);
    }

    const ArmTaskFigures& sideOf(int taskNumber, bool left) const {
        const TaskFigures& task = m_figures.Tasks.at(static_cast<std::size_t>(taskNumber - 1));
        return left ? task.Left : task.Right;
    }

    QString changeText(const SingleChange& change, int taskNumber, bool left) const {
        switch (change.Changed) {
            case Entry::ActionFrequency:
                return QStringLiteral("actions a minute at most %1").arg(change.Limit);
            case Entry::MinutesMoved:
                return QStringLiteral("move at least %1 minutes of %2 to %3, the shift kept")
                    .arg(change.Limit)
                    .arg(taskName(taskNumber), taskName(change.ToTask));
            case Entry::RecoveryHours:
                return QStringLiteral("hours without adequate recovery at most %1")
                    .arg(change.Limit);
            case Entry::ForceLevel:
                return QStringLiteral("force level no heavier than \"%1\"")
                    .arg(Text(change.ForceLevel));
            case Entry::PostureScore: {
                const QString limit = QStringLiteral("posture score at most %1").arg(change.Limit);
                const scoring::SideChecklist* side = observed(taskNumber, left);
                if (side == nullptr) return limit;
                QStringList makers;
                for (const ObservedRegion& region : PostureMakers(Observe(*side))) {
                    makers << QStringLiteral("%1: %2").arg(
                        QString::fromLatin1(RegionName(region.Of)).toLower(), RegionText(region));
                }
                if (makers.isEmpty()) return limit;
                return limit + QStringLiteral(" (now %1, from the %2)")
                                   .arg(sideOf(taskNumber, left).Recorded.PostureScore)
                                   .arg(makers.join(QStringLiteral("; the ")));
            }
        }
        return QString();
    }

    QString targetName(scoring::RiskArea reach) const {
        return reach == scoring::RiskArea::Green
                   ? QStringLiteral("Green (%1 or less)")
                         .arg(m_numbers.decimals(scoring::kGreenLimit, 2))
                   : QStringLiteral("Out of Red (below %1)")
                         .arg(m_numbers.decimals(scoring::kRedLimit, 2));
    }

    void whereToAct(std::vector<PaintedBlock>& blocks) const {
        blocks.push_back(Heading(QStringLiteral("Where to act")));
        for (const auto& [name, arm] : arms()) {
            blocks.push_back(m_compact ? Note(actLine(name, *arm))
                                       : Paragraph(actLine(name, *arm)));
            if (!arm->Takes) continue;
            const WhatItTakes& takes = *arm->Takes;
            std::vector<std::vector<PaintedCell>> rows = {
                {Head(QStringLiteral("%1, what it takes: one entry of %2 changed, everything "
                                     "else held")
                          .arg(name, taskName(takes.TaskNumber)),
                      Qt::AlignLeft, 2)}};
            const bool left = arm == &m_figures.Left;
            for (const TargetChanges& target : takes.Targets) {
                QStringList changes;
                for (const SingleChange& change : target.Changes) {
                    changes << QStringLiteral("%1: the day then scores %2 (%3)")
                                   .arg(changeText(change, takes.TaskNumber, left),
                                        shownScore(change.ScoreAfter), AreaText(change.AreaAfter));
                }
                rows.push_back(
                    {Cell(targetName(target.Reach), Qt::AlignLeft | Qt::AlignVCenter, true),
                     Cell(changes.isEmpty()
                              ? QStringLiteral("no single change of this task reaches it")
                              : changes.join(QStringLiteral(";\nor ")))});
            }
            blocks.push_back(TableBlock({0.25, 0.75}, 1, sized(std::move(rows))));
        }
    }

    void taskOverview(std::vector<PaintedBlock>& blocks) const {
        blocks.push_back(Heading(QStringLiteral("Tasks of the day")));
        std::vector<std::vector<PaintedCell>> rows;
        rows.push_back({Head(QString()), Head(QStringLiteral("Left arm"), Qt::AlignHCenter, 5),
                        Head(QStringLiteral("Right arm"), Qt::AlignHCenter, 5)});
        std::vector<PaintedCell> names = {Head(QStringLiteral("Task"))};
        for (int side = 0; side < 2; ++side) {
            names.push_back(Head(QStringLiteral("Actual actions"), Qt::AlignRight));
            names.push_back(Head(QStringLiteral("Reference actions"), Qt::AlignRight));
            names.push_back(Head(QStringLiteral("Share of actual"), Qt::AlignRight));
            names.push_back(Head(QStringLiteral("Share of reference"), Qt::AlignRight));
            names.push_back(Head(QStringLiteral("Ratio, area"), Qt::AlignHCenter));
        }
        rows.push_back(std::move(names));
        for (const TaskFigures& task : m_figures.Tasks) {
            std::vector<PaintedCell> row = {Cell(taskName(task.Number), Qt::AlignLeft, true)};
            for (const ArmTaskFigures* arm : {&task.Left, &task.Right}) {
                row.push_back(Cell(m_numbers.actions(arm->Recorded.ActualActions), Qt::AlignRight));
                row.push_back(
                    Cell(m_numbers.actions(arm->Recorded.ReferenceActions), Qt::AlignRight));
                row.push_back(Cell(m_numbers.percent(arm->ShareOfActualPercent), Qt::AlignRight));
                row.push_back(
                    Cell(m_numbers.percent(arm->ShareOfReferencePercent), Qt::AlignRight));
                row.push_back(AreaCell(
                    Text(arm->ShownRatio) + QLatin1Char('\n') + AreaText(arm->Area), arm->Area));
            }
            rows.push_back(std::move(row));
        }
        std::vector<PaintedCell> day = {Head(QStringLiteral("Day"))};
        for (const ArmDayFigures* arm : {&m_figures.Left, &m_figures.Right}) {
            day.push_back(Head(m_numbers.actions(arm->ActualActions), Qt::AlignRight));
            day.push_back(Head(m_numbers.actions(arm->ReferenceActions), Qt::AlignRight));
            day.push_back(
                Head(arm->ActualActions > 0 ? QStringLiteral("100 %") : QStringLiteral("-"),
                     Qt::AlignRight));
            day.push_back(
                Head(arm->ReferenceActions > 0 ? QStringLiteral("100 %") : QStringLiteral("-"),
                     Qt::AlignRight));
            day.push_back(AreaCell(Text(arm->ShownScore) + QLatin1Char('\n') + AreaText(arm->Area),
                                   arm->Area));
        }
        rows.push_back(std::move(day));
        blocks.push_back(
            TableBlock({0.08, 0.08, 0.10, 0.085, 0.095, 0.10, 0.08, 0.10, 0.085, 0.095, 0.10}, 2,
                       std::move(rows)));
    }

    // The three factor tables side by side: force level, posture score and hours, each with its
    // multiplier, as the scoring holds them.
    PaintedBlock factorTables() const {
        std::vector<std::vector<PaintedCell>> rows = {
            {Head(QStringLiteral("Force level")),
             Head(QStringLiteral("Multiplier"), Qt::AlignHCenter),
             Head(QStringLiteral("Posture score")),
             Head(QStringLiteral("Multiplier"), Qt::AlignHCenter),
             Head(QStringLiteral("Hours without adequate recovery")),
             Head(QStringLiteral("Multiplier"), Qt::AlignHCenter)}};
        const auto levels = scoring::ForceLevels();
        const std::pair<QString, std::int16_t> postures[] = {{QStringLiteral("0 to 3"), 3},
                                                             {QStringLiteral("4 to 7"), 7},
                                                             {QStringLiteral("8 to 11"), 11},
                                                             {QStringLiteral("12 to 15"), 15},
                                                             {QStringLiteral("16"), 16}};
        constexpr int kTableHours = 9;
        const int count = std::max<int>(static_cast<int>(levels.size()), kTableHours + 1);
        for (int i = 0; i < count; ++i) {
            std::vector<PaintedCell> row;
            if (i < static_cast<int>(levels.size())) {
                const std::string_view level = levels[static_cast<std::size_t>(i)];
                row.push_back(Cell(Text(std::string(level))));
                row.push_back(
                    Cell(m_numbers.multiplier(*scoring::ForceFactor(level)), Qt::AlignHCenter));
            } else {
                row.push_back(Cell(QString()));
                row.push_back(Cell(QString()));
            }
            if (i < static_cast<int>(std::size(postures))) {
                row.push_back(Cell(postures[i].first));
                row.push_back(Cell(m_numbers.multiplier(scoring::PostureFactor(postures[i].second)),
                                   Qt::AlignHCenter));
            } else {
                row.push_back(Cell(QString()));
                row.push_back(Cell(QString()));
            }
            if (i < kTableHours) {
                row.push_back(Cell(QString::number(i)));
                row.push_back(Cell(m_numbers.multiplier(*scoring::RecoveryFactor(
                                       scoring::Value(static_cast<std::int16_t>(i)))),
                                   Qt::AlignHCenter));
            } else if (i == kTableHours) {
                row.push_back(Cell(QStringLiteral("9 or 10: no reference actions")));
                row.push_back(Cell(m_numbers.multiplier(0), Qt::AlignHCenter));
            } else {
                row.push_back(Cell(QString()));
                row.push_back(Cell(QString()));
            }
            rows.push_back(std::move(row));
        }
        rows.push_back(
            {Cell(QStringLiteral("The additional multiplier: 1 without an additional factor; with "
                                 "one or more, by the part of the cycle they are present for: "
                                 "%1 for a third, %2 for two thirds, %3 for the whole cycle "
                                 "(ISO 11228-3:2007 Annex C, EN 1005-5:2007). A force level or an "
                                 "hours text that is not in its table has a multiplier of 0.")
                      .arg(m_numbers.multiplier(0.95), m_numbers.multiplier(0.9),
                           m_numbers.multiplier(0.8)))});
        rows.back()[0].span = 6;
        return TableBlock({0.28, 0.1, 0.14, 0.1, 0.28, 0.1}, 1, std::move(rows));
    }

    QString multiplierText(double value, bool inTable, const QString& missing) const {
        return inTable ? m_numbers.multiplier(value)
                       : m_numbers.multiplier(value) + QStringLiteral(" (") + missing +
                             QLatin1Char(')');
    }

    // The recovery multiplier as the task's table writes it: hours of the list beyond the table
    // (9 and 10) have no reference actions, as 8 hours have none.
    QString recoveryText(const ArmTaskFigures& arm) const {
        if (arm.Recorded.RecoveryMultiplier) return m_numbers.multiplier(arm.RecoveryMultiplier());
        const std::optional<double> hours = scoring::Value(arm.Recorded.RecoveryHours).readNumber();
        if (hours && (*hours == 9 || *hours == 10)) {
            return m_numbers.multiplier(arm.RecoveryMultiplier()) +
                   QStringLiteral(" (%1: no reference actions)").arg(static_cast<int>(*hours));
        }
        return multiplierText(arm.RecoveryMultiplier(), false,
                              QStringLiteral("hours not in the table"));
    }

    // A region's score as observed: the score, then the entries that give it with their points,
    // so that a reader can add them up; a sum above 16 is said to be held to 16. Without the
    // task's entries, the score alone.
    QString regionText(const ArmTaskFigures& arm, int taskNumber, bool left, int region) const {
        const std::int16_t scores[] = {arm.Recorded.ShoulderScore, arm.Recorded.ElbowScore,
                                       arm.Recorded.WristScore, arm.Recorded.GripScore};
        const QString score = QString::number(scores[region]);
        const scoring::SideChecklist* side = observed(taskNumber, left);
        if (side == nullptr) return score;
        const ObservedRegion observedRegion = Observe(*side)[static_cast<std::size_t>(region)];
        if (observedRegion.Entries.empty()) return score + QStringLiteral(": nothing observed");
        const QString held = observedRegion.Sum > observedRegion.Score
                                 ? QStringLiteral(" (%1, held to %2)")
                                       .arg(observedRegion.Sum)
                                       .arg(observedRegion.Score)
                                 : QString();
        return score + held + QStringLiteral(": ") + RegionText(observedRegion);
    }

    // The posture score and the regions that make it.
    QString postureText(const ArmTaskFigures& arm, int taskNumber, bool left) const {
        const QString score = QString::number(arm.Recorded.PostureScore);
        const scoring::SideChecklist* side = observed(taskNumber, left);
        if (side == nullptr) return score;
        QStringList regions;
        for (const ObservedRegion& region : PostureMakers(Observe(*side))) {
            regions << QString::fromLatin1(RegionName(region.Of)).toLower();
        }
        if (regions.isEmpty()) return score;
        return score + QStringLiteral(", from the ") + regions.join(QStringLiteral(" and the "));
    }

    // The additional factors ticked for the arm and for how much of the cycle.
    QString additionalText(int taskNumber, bool left) const {
        const scoring::SideChecklist* side = observed(taskNumber, left);
        if (side == nullptr) return QStringLiteral("-");
        const std::pair<bool, const char*> factors[] = {
            {side->GlovesHamperGrip, "gloves hamper the grip"},
            {side->VibratingTools, "vibrating tools"},
            {side->PrecisionDemands, "precision demands"},
            {side->LocalCompression, "local compression"},
            {side->ExposureToCold, "exposure to cold"},
            {side->JerksOrKickBacks, "jerks or kick-backs"},
            {side->MachinePaced, "machine-paced"}};
        QStringList ticked;
        for (const auto& [on, name] : factors) {
            if (on) ticked << QString::fromLatin1(name);
        }
        if (ticked.isEmpty()) return QStringLiteral("none");
        return QStringLiteral("%1, for %2: %3")
            .arg(ticked.join(QStringLiteral(", ")), FractionName(side->AdditionalFraction),
                 m_numbers.multiplier(scoring::AdditionalFactor(*side)));
    }

    static QString FractionName(scoring::CycleFraction fraction) {
        switch (fraction) {
            case scoring::CycleFraction::None:
                return QStringLiteral("no part of the cycle");
            case scoring::CycleFraction::OneThird:
                return QStringLiteral("1/3 of the cycle");
            case scoring::CycleFraction::TwoThirds:
                return QStringLiteral("2/3 of the cycle");
            case scoring::CycleFraction::WholeCycle:
                return QStringLiteral("the whole cycle");
        }
        return QString();
    }

    enum class StandardRow { Posture, Repetitiveness, Partial };

    // One of the standard's figures of a task's arm.
    QString standardTaskText(int taskNumber, bool left, StandardRow row) const {
        const scoring::StandardArm& arm =
            left ? m_input.standard.Day.Left : m_input.standard.Day.Right;
        const auto index = static_cast<std::size_t>(taskNumber - 1);
        if (taskNumber < 1 || index >= arm.Tasks.size()) return QStringLiteral("-");
        const scoring::StandardTaskSide& task = arm.Tasks[index];
        switch (row) {
            case StandardRow::Posture:
                return QStringLiteral("%1, %2")
                    .arg(task.PostureScore)
                    .arg(m_numbers.multiplier(task.PostureMultiplier));
            case StandardRow::Repetitiveness:
                return task.RepetitivenessMultiplier < 1.0
                           ? QStringLiteral("%1 (stereotypy)")
                                 .arg(m_numbers.multiplier(task.RepetitivenessMultiplier))
                           : m_numbers.multiplier(task.RepetitivenessMultiplier);
            case StandardRow::Partial:
                return m_numbers.actions(task.PartialReferenceActions);
        }
        return QString();
    }

    void taskTable(const TaskFigures& task, std::vector<PaintedBlock>& blocks) const {
        blocks.push_back(Heading(taskName(task.Number)));
        if (!taskNote(task.Number).isEmpty()) blocks.push_back(Note(taskNote(task.Number)));
        struct Row {
            QString label;
            QString left;
            QString right;
        };
        const ArmTaskFigures& l = task.Left;
        const ArmTaskFigures& r = task.Right;
        const int n = task.Number;
        const QString noForce = QStringLiteral("level not in the table");
        const Row rows[] = {
            {QStringLiteral("Task duration (minutes per shift)"), Text(l.Recorded.TaskDuration),
             Text(r.Recorded.TaskDuration)},
            {QStringLiteral("Job cycle time (seconds)"), Text(l.Recorded.CycleTime),
             Text(r.Recorded.CycleTime)},
            {QStringLiteral("Actions per minute"), Text(l.Recorded.ActionFrequency),
             Text(r.Recorded.ActionFrequency)},
            {QStringLiteral("Hours without adequate recovery"), Text(l.Recorded.RecoveryHours),
             Text(r.Recorded.RecoveryHours)},
            {QStringLiteral("Force level"), Text(l.Recorded.ForceLevel),
             Text(r.Recorded.ForceLevel)},
            {QStringLiteral("Shoulder score, as observed"), regionText(l, n, true, 0),
             regionText(r, n, false, 0)},
            {QStringLiteral("Elbow score, as observed"), regionText(l, n, true, 1),
             regionText(r, n, false, 1)},
            {QStringLiteral("Wrist score, as observed"), regionText(l, n, true, 2),
             regionText(r, n, false, 2)},
            {QStringLiteral("Grip score, as observed"), regionText(l, n, true, 3),
             regionText(r, n, false, 3)},
            {QStringLiteral("Posture score (largest of the four)"), postureText(l, n, true),
             postureText(r, n, false)},
            {QStringLiteral("Force multiplier"),
             multiplierText(l.ForceMultiplier(), l.Recorded.ForceMultiplier.has_value(), noForce),
             multiplierText(r.ForceMultiplier(), r.Recorded.ForceMultiplier.has_value(), noForce)},
            {QStringLiteral("Posture multiplier"),
             m_numbers.multiplier(l.Recorded.PostureMultiplier),
             m_numbers.multiplier(r.Recorded.PostureMultiplier)},
            {QStringLiteral("Additional multiplier"),
             m_numbers.multiplier(l.Recorded.AdditionalMultiplier),
             m_numbers.multiplier(r.Recorded.AdditionalMultiplier)},
            {QStringLiteral("Recovery multiplier"), recoveryText(l), recoveryText(r)},
            {QStringLiteral("Actual actions"), m_numbers.actions(l.Recorded.ActualActions),
             m_numbers.actions(r.Recorded.ActualActions)},
            {QStringLiteral("Reference actions"), m_numbers.actions(l.Recorded.ReferenceActions),
             m_numbers.actions(r.Recorded.ReferenceActions)},
            {QStringLiteral("Share of the arm's day actual actions"),
             m_numbers.percent(l.ShareOfActualPercent), m_numbers.percent(r.ShareOfActualPercent)},
            {QStringLiteral("Share of the arm's day reference actions"),
             m_numbers.percent(l.ShareOfReferencePercent),
             m_numbers.percent(r.ShareOfReferencePercent)},
            {QStringLiteral("Ratio (actual / reference)"), Text(l.ShownRatio), Text(r.ShownRatio)},
            {QStringLiteral("Additional factors, as observed"), additionalText(n, true),
             additionalText(n, false)},
            {QStringLiteral("ISO 11228-3: posture score without stereotypy, multiplier"),
             standardTaskText(n, true, StandardRow::Posture),
             standardTaskText(n, false, StandardRow::Posture)},
            {QStringLiteral("ISO 11228-3: repetitiveness multiplier"),
             standardTaskText(n, true, StandardRow::Repetitiveness),
             standardTaskText(n, false, StandardRow::Repetitiveness)},
            {QStringLiteral("ISO 11228-3: reference actions before the shift's recovery and "
                            "duration multipliers"),
             standardTaskText(n, true, StandardRow::Partial),
             standardTaskText(n, false, StandardRow::Partial)},
        };
        PaintedBlock block;
        block.kind = PaintedBlock::Kind::Table;
        PaintedTable& details = block.table;
        details.widths = {0.3, 0.35, 0.35};
        details.headerRows = 1;
        details.keepTogether = true;
        details.rows.push_back(
            {Cell(QString(), Qt::AlignLeft, true, kHeaderShade),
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
                                AreaCell(AreaText(l.Area), l.Area),
                                AreaCell(AreaText(r.Area), r.Area)});
        blocks.push_back(std::move(block));
        const auto index = static_cast<std::size_t>(task.Number - 1);
        if (task.Number >= 1 && index < m_input.measuredFromVideo.size() &&
            m_input.measuredFromVideo[index]) {
            blocks.push_back(Note(measuredLine(*m_input.measuredFromVideo[index])));
        }
    }

    // "Measured from video: 12 cycles, mean cycle time 14.2 s, actions per cycle 21.0 left and
    // 18.5 right", in the report's numbers.
    QString measuredLine(const scoring::VideoFigures& video) const {
        QLocale locale = m_input.locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        const auto number = [&locale](const std::optional<double>& value) {
            return value ? locale.toString(*value, 'f', 1) : QStringLiteral("-");
        };
        return QStringLiteral(
                   "Measured from video: %1 cycles, mean cycle time %2 s, actions per "
                   "cycle %3 left and %4 right")
            .arg(video.Cycles)
            .arg(number(video.MeanCycleSeconds), number(video.Left.ActionsPerCycle),
                 number(video.Right.ActionsPerCycle));
    }

    // The cells of a where to act table in 8 points, when compact.
    std::vector<std::vector<PaintedCell>> sized(std::vector<std::vector<PaintedCell>> rows) const {
        if (!m_compact) return rows;
        for (auto& row : rows) {
            for (PaintedCell& cell : row) cell.points = 8;
        }
        return rows;
    }

    const ReportInput& m_input;
    const ReportFigures& m_figures;
    Numbers m_numbers;
    bool m_compact = false;
};

}  // namespace

QString ProgramNameAndVersion() {
    return QStringLiteral("QUELVAR ") + QStringLiteral(QUELVAR_VERSION);
}

ReportContent BuildReportContent(const ReportInput& input, bool compact) {
    const Builder builder(input, compact);
    ReportContent content;
    content.glance = builder.summary();
    content.tasks = builder.taskSections();
    content.comparison = builder.comparison();
    content.method = builder.method();
    return content;
}

std::vector<PaintedBlock> PicturePage(const ReportPicture& picture, int number) {
    std::vector<PaintedBlock> blocks;
    blocks.push_back(Heading(picture.caption.isEmpty() ? QStringLiteral("Picture %1").arg(number)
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

}  // namespace report

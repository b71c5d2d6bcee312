/*
 * Gathers what the report needs from the running assessment, shows it in a print preview, and from
 * there saves it as a PDF or sets a saved assessment beside it. The preview and its toolbar
 * actions share one report input, so a comparison added in the preview is also in a PDF saved
 * afterwards. File choices and messages go through callbacks given at construction. The folder of
 * the last file saved or compared is remembered as the starting point for the next choice.
 */
#include "results/ReportPrinter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Controls.h"
#include "pictures/ExtraPics.h"
#include "pictures/PictureShow.h"
#include "results/ReportComparison.h"
#include "results/SavedAssessment.h"

namespace report {

namespace {

// What a picture box shows of its picture, at the box's own resolution.
QImage DrawnPart(const PictureBox& box) {
    // The drawn area is in twips while the canvas is in pixels, so each axis is scaled by canvas
    // size over inner size. A canvas 300 pixels wide for 4500 twips puts a picture drawn from 1500
    // to 4500 twips at pixels 100 to 300. The checks below also keep those divisions away from a
    // zero size.
    const QRectF drawn = box.lastDrawnTwips();
    const QImage& canvas = box.drawing();
    if (drawn.isEmpty() || canvas.isNull() || box.innerTwips().width() <= 0 ||
        box.innerTwips().height() <= 0) {
        return QImage();
    }
    const double sx = canvas.width() / box.innerTwips().width();
    const double sy = canvas.height() / box.innerTwips().height();
    // Rounds outward to whole pixels so that no edge is lost, then cuts back to the canvas, as the
    // rounding or a picture larger than its box can reach outside it.
    const QRect pixels =
        QRectF(drawn.left() * sx, drawn.top() * sy, drawn.width() * sx, drawn.height() * sy)
            .toAlignedRect()
            .intersected(canvas.rect());
    return pixels.isEmpty() ? QImage() : canvas.copy(pixels);
}

// A file name for the report from the employee's name, without the characters that file
// systems refuse.
QString SuggestedFileName(const QString& employeeName) {
    // Refused characters and control characters become underscores one for one: "Unit 3/4" gives
    // "Unit 3_4 OCRA Report.pdf". A name that is blank after trimming gets the general file name.
    QString name = employeeName.trimmed();
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (refused.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("OCRA Report.pdf")
                          : name + QStringLiteral(" OCRA Report.pdf");
}

}  // namespace

// Takes a snapshot: later changes to the assessment do not reach a report already gathered. The
// time of creation is the moment of this call, not of printing.
ReportInput GatherReport(const AssessmentState& state, const QString& nameAsTyped,
                         const QString& idAsTyped, const QString& locationAsTyped,
                         const QString& leftShownScore, const QString& rightShownScore,
                         std::vector<ReportPicture> pictures, const QLocale& locale) {
    ReportInput input;
    input.employeeName = nameAsTyped;
    input.employeeId = idAsTyped;
    input.employeeLocation = locationAsTyped;
    input.createdAt = QDateTime::currentDateTime();
    input.locale = locale;
    // The locale's decimal separator goes into the figures as well, so that the ratios per task
    // are written like the other numbers of the report.
    input.figures =
        BuildReportFigures(state.Scoring, state.TaskCount, toScoringText(leftShownScore),
                           toScoringText(rightShownScore), toScoringText(locale.decimalPoint()));
    input.pictures = std::move(pictures);
    // Raises a negative count to 0 before the conversion to an unsigned type, where it would turn
    // into a huge number, and then limits it to the entries present: a count of 5 with 3 entries
    // copies 3.
    const std::size_t count = std::min(state.TaskEntries.size(),
                                       static_cast<std::size_t>(std::max<int>(state.TaskCount, 0)));
    input.tasks.assign(state.TaskEntries.begin(),
                       state.TaskEntries.begin() + static_cast<std::ptrdiff_t>(count));
    return input;
}

std::vector<ReportPicture> ShownPictures(const PictureShow& holders,
                                         const PictureBox& taskPictureArea, ExtraPics& viewer,
                                         const AssessmentState& state) {
    std::vector<ReportPicture> pictures;
    if (!taskPictureArea.lastDrawnTwips().isEmpty()) {
        pictures.push_back({QStringLiteral("Task picture"), holders.Picture1().fileName(),
                            DrawnPart(taskPictureArea)});
    }
    // Keeps the box numbers passed to the viewer within 1 to 4, whatever the stored count says.
    const int extra = std::clamp<int>(state.ExtraPictureCount, 0, 4);
    for (int n = 1; n <= extra; ++n) {
        // Only the last extra picture's file is kept; the others are taken as their boxes show
        // them.
        const QString path = n == extra ? holders.Picture2().fileName() : QString();
        pictures.push_back(
            {QStringLiteral("Extra picture %1").arg(n), path, DrawnPart(viewer.pictureBox(n))});
    }
    return pictures;
}

}  // namespace report

// Any of the callbacks may be empty; each is tested before it is called. Without a file callback
// the choice counts as cancelled, and without a message callback errors are not shown.
ReportPrinter::ReportPrinter(ShowMessage showMessage, AskFileName askFileName,
                             ChooseSavedFile chooseSavedFile, QObject* parent)
    : QObject(parent),
      m_showMessage(std::move(showMessage)),
      m_askFileName(std::move(askFileName)),
      m_chooseSavedFile(std::move(chooseSavedFile)) {}

// Runs the dialog modally and returns when it is closed; the dialog is destroyed on leaving.
void ReportPrinter::preview(report::ReportInput input, QWidget* parent) {
    const std::unique_ptr<QPrintPreviewDialog> dialog = makePreview(std::move(input), parent);
    dialog->exec();
}

// Builds the preview without showing it, and the caller owns the result. The actions call back
// into this object, so it must live as long as the dialog.
std::unique_ptr<QPrintPreviewDialog> ReportPrinter::makePreview(report::ReportInput input,
                                                                QWidget* parent) {
    // Shared by the lambdas below, so the input lives as long as any of the connections that use
    // it, well after this method has returned.
    auto shared = std::make_shared<report::ReportInput>(std::move(input));
    // Done before connecting, since the preview can ask for painting many times and the files
    // should be read and scaled only once.
    report::PreparePictures(shared->pictures);

    auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
    dialog->setObjectName(QStringLiteral("ReportPreview"));
    dialog->setWindowTitle(QStringLiteral("OCRA Assessment Report - Print Preview"));
    QPrinter* printer = dialog->printer();
    // Set before the first paint request, because the report is laid out for the page layout it
    // finds on the printer.
    printer->setPageLayout(report::DefaultPageLayout(shared->locale));
    printer->setDocName(QStringLiteral("OCRA Assessment Report"));
    printer->setCreator(report::ProgramNameAndVersion());
    connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
            [shared](QPrinter* target) { report::PaintReport(*shared, *target); });

    // Both actions depend on finding the dialog's toolbar; without one the preview still works,
    // only without them.
    if (auto* toolBar = dialog->findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* save = toolBar->addAction(QStringLiteral("Save as PDF..."));
        save->setObjectName(QStringLiteral("actionSaveAsPdf"));
        save->setToolTip(QStringLiteral("Save the report as a PDF file"));
        QPrintPreviewDialog* owner = dialog.get();
        // Reads the layout when the action is triggered, so a paper size or orientation changed in
        // the preview applies to the PDF too.
        connect(save, &QAction::triggered, owner, [this, shared, owner, printer] {
            saveAsPdf(*shared, printer->pageLayout(), owner);
        });
        QAction* compare = toolBar->addAction(QStringLiteral("Compare with Saved..."));
        compare->setObjectName(QStringLiteral("actionCompareWithSaved"));
        compare->setToolTip(
            QStringLiteral("Add a page that sets an earlier saved assessment "
                           "beside this one"));
        // Changes the shared input in place and then refreshes the preview, which paints the
        // report again with the comparison. A cancelled choice or a message leaves the pages as
        // they were.
        connect(compare, &QAction::triggered, owner, [this, shared, owner] {
            const QString path = m_chooseSavedFile ? m_chooseSavedFile(startFolder()) : QString();
            if (path.isEmpty()) return;
            const QString message = compareWithSaved(*shared, path);
            if (!message.isEmpty()) {
                if (m_showMessage) m_showMessage(message);
                return;
            }
            if (auto* pages = owner->findChild<QPrintPreviewWidget*>()) pages->updatePreview();
        });
    }
    return dialog;
}

// Returns the path written, or an empty text both when the choice was cancelled and when writing
// failed; only a failure shows a message.
QString ReportPrinter::saveAsPdf(const report::ReportInput& input, const QPageLayout& layout,
                                 QWidget* parent) {
    const QString suggested =
        QDir(startFolder()).filePath(report::SuggestedFileName(input.employeeName));
    QString path = m_askFileName ? m_askFileName(parent, suggested) : QString();
    if (path.isEmpty()) return QString();
    // A name typed without an extension gets one, so "report" becomes "report.pdf", while
    // "report.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    const QString error = report::WriteReportPdf(input, path, layout);
    if (!error.isEmpty()) {
        if (m_showMessage) m_showMessage(error);
        return QString();
    }
    // Remembered only after a successful write, so a folder that failed is not offered again on
    // that account.
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

// Returns an empty text once the comparison is in place, otherwise the reader's message with the
// input unchanged. A file that holds only the details has no tasks to compare and is turned away
// as well.
QString ReportPrinter::compareWithSaved(report::ReportInput& input, const QString& path) {
    saved::OpenOutcome outcome = saved::ReadSavedAssessment(path);
    if (!outcome.assessment || outcome.detailsOnly) return outcome.message;
    noteFile(path);
    const std::string separator = toScoringText(input.locale.decimalPoint());
    const std::vector<scoring::TaskChecklist>& earlier = outcome.assessment->Tasks;
    // The earlier figures are worked out again from the saved entries, with this report's decimal
    // separator, so both days are written alike.
    const report::ReportFigures before = report::FiguresOfEntries(earlier, separator);
    // Assigns the whole comparison, so choosing a second file replaces the first rather than
    // adding to it.
    input.comparison = report::ReportComparisonInput{
        QFileInfo(path).absoluteFilePath(), outcome.assessment->SavedAt,
        report::CompareDays(earlier, before, input.tasks, input.figures)};
    return QString();
}

// An empty path is ignored, which keeps the folder remembered so far.
void ReportPrinter::noteFile(const QString& path) {
    if (!path.isEmpty()) m_lastFolder = QFileInfo(path).absolutePath();
}

// Falls back to the home folder until a file has been saved or noted.
QString ReportPrinter::startFolder() const {
    return m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder;
}

// The dialog returns an empty text when cancelled, the same sign that saveAsPdf takes as no choice
// made.
QString ReportPrinter::askWithFileDialog(QWidget* parent, const QString& suggestedPath) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save the report as PDF"),
                                        suggestedPath, QStringLiteral("PDF files (*.pdf)"));
}

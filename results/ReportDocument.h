#pragma once

// The printed assessment report: a title page with the employee, the day's result per arm, where
// to act, the legend of the areas and a row per task; then a table per task with a column per
// arm; then the task picture and the extra pictures, each fitted to the page. Laid out as a text
// document with tables, painted page by page with the program's name, version and the page
// number in the footer.

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

#include "results/ReportFigures.h"

class QPagedPaintDevice;
class QTextDocument;

namespace report {

// A picture for the report. The file is read when it can be, decoded no larger than the report
// prints it; otherwise the image given stands in for it (for example what a picture box shows).
struct ReportPicture {
    QString caption;
    QString path;
    QImage image;
};

// Everything a report shows. The employee's details are the texts as typed, apostrophes and all.
struct ReportInput {
    QString employeeName;
    QString employeeId;
    QString employeeLocation;
    QDateTime createdAt;
    ReportFigures figures;
    // Decoded for printing by PreparePictures, once, before any page is painted.
    std::vector<ReportPicture> pictures;
    // Numbers are written with its decimal separator, without group separators.
    QLocale locale;
};

// The longest side, in pixels, a picture keeps for printing: about 240 pixels an inch across a
// portrait page.
inline constexpr int kPrintedPictureMaxPixels = 1600;

// Reads each picture's file (or takes its stand-in image) scaled down once, while decoding, to at
// most kPrintedPictureMaxPixels on its longer side, upright by the file's orientation tag. A
// picture that can be neither read nor stood in for keeps a null image; the report then says
// that it could not be read.
void PreparePictures(std::vector<ReportPicture>& pictures);

// A4 portrait with 15 mm margins, or Letter where the locale's country uses Letter paper.
QPageLayout DefaultPageLayout(const QLocale& locale = QLocale());

// "QUELVAR" and the program's version, as the footer of every page shows it.
QString ProgramNameAndVersion();

// The report laid out for a paint device whose page layout is already set, as sections that
// each begin on a new page: the summary; the tasks of the day; the task tables, two to a
// section; each picture. Fonts, tables and pictures are measured at the device's resolution,
// and pages are as tall as the device's printable area less the footer. A section longer than
// a page runs on over further pages, its tables' header rows repeated on each.
std::vector<std::unique_ptr<QTextDocument>> BuildReportSections(const ReportInput& input,
                                                                QPagedPaintDevice& device);

// Lays out and paints every page of the report on the device, each with its footer. Returns
// false when the device could not be painted on.
bool PaintReport(const ReportInput& input, QPagedPaintDevice& device);

// Writes the report as a PDF file with the given page layout. The pages are written to a
// temporary file in the target folder that takes the file's name only once complete, so a
// failure leaves no file, and no partial file, under that name. Returns an empty text on
// success and otherwise a message for the assessor that names the file and the reason.
QString WriteReportPdf(const ReportInput& input, const QString& path, const QPageLayout& layout);

}  // namespace report

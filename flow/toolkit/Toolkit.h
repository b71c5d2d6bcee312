#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class QApplication;

// Our layer over the widget toolkit: the screen operations every screen relies on. Places and
// sizes are given in twips (1/1440 inch) and turned into pixels at the logical DPI; message
// boxes, ending the program, opening help files and starting outside programs go through here
// so that tests can record them instead of blocking, exiting or launching anything.
namespace toolkit {

inline const QString ApplicationTitle = QStringLiteral("QUELVAR");

// ---- Geometry, fonts and colours ----------------------------------------------------------

// Pixels per inch used for twips; the primary screen's logical DPI, 96 when there is no screen.
double logicalDpi();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QRect twipsRect(int left, int top, int width, int height);
// Moves and sizes a control, in twips, inside its parent.
void place(QWidget* control, int left, int top, int width, int height);
QFont font(const QString& family, double points, bool bold = false);
// A colour written the way the screens' designs give it: &H00BBGGRR& for a fixed colour, or
// &H800000xx& for a system colour (highlight, window text, ...), resolved from the palette.
QColor designColour(quint32 value);
// Sets the text (foreground) colour of a control.
void setTextColour(QWidget* control, const QColor& colour);
void setBackgroundColour(QWidget* control, const QColor& colour);

inline constexpr quint32 DarkBlue = 0x00800000u;

// ---- Screens ------------------------------------------------------------------------------

enum class Border { Sizable, FixedDialog };

struct ScreenSpec {
    QString title;
    Border border = Border::FixedDialog;
    int innerWidthTwips = 0;
    int innerHeightTwips = 0;
    bool taskbarEntry = false;
    bool maximised = false;
    // Outer top-left corner in twips; unset lets the window system place the screen.
    std::optional<QPoint> positionTwips;
    // When set, the screen is not resized by the user (fixed dialog border).
};

// Prepares a top-level screen: title, border kind, taskbar entry and normal size.
void setupScreen(QWidget* screen, const ScreenSpec& spec);
// Shows a screen modeless and without owner (maximised when its spec says so) and brings it
// forward when it is already shown.
void showModeless(QWidget* screen);
void hideScreen(QWidget* screen);

// ---- Message boxes and the end of the program ---------------------------------------------

// A modal box with the text, a caption (the application title when empty), a single OK button
// and no icon; returns when it is dismissed.
void messageBox(const QString& text, const QString& caption = QString());

// Ends the program at once: every screen closes and the process exits with status 0, without
// running closing handlers. Under test recording it only hides every screen and notes the end,
// so callers must return straight after calling it.
void endProgram();

struct MessageRecord {
    QString text;
    QString caption;
};

// Test seam. While recording, messageBox() appends to the record instead of opening a box (an
// optional hook sees each message as it happens, to look at the screens at that moment), and
// endProgram() notes the end instead of exiting.
class Recorder final {
public:
    static void start();
    static void stop();
    static bool active();
    static std::vector<MessageRecord> takeMessages();
    static const std::vector<MessageRecord>& messages();
    static bool programEnded();
    static void clearEnded();
    static void setMessageHook(std::function<void(const MessageRecord&)> hook);

    // Files and programs the desktop was asked to open or start while recording.
    static QStringList takeOpenedFiles();
    static QStringList takeStartedPrograms();
};

// ---- Help files ---------------------------------------------------------------------------

// The folder that holds the program's executable.
QString applicationFolder();
// Resolves the application folder followed by a path written with "\" as folder separator,
// matching each name without regard to letter case. Returns the path as written (joined with
// "/") when no such file exists.
QString resolveApplicationPath(const QString& backslashPath);
// Opens a help file (application folder + backslash path) with the desktop's handler for it,
// or says clearly, naming the path, that it is missing or that nothing could open it.
void showHelpFile(const QString& backslashPath);
// The file the help key F1 opens; starts as "\HelpFile\HELPFILE.HLP".
QString applicationHelpFile();
void setApplicationHelpFile(const QString& backslashPath);
// Makes F1 open the application's current help file on every screen.
void installHelpKey(QApplication& app);

// ---- Outside programs ---------------------------------------------------------------------

// Starts a program by bare name, detached, without arguments and without waiting. Returns false
// when it could not be started. Under test recording the attempt is recorded and really made
// only if a program of that name is found on PATH (tests put a fake there).
bool startProgram(const QString& name);

}  // namespace toolkit

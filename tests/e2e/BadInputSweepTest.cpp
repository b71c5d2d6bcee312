// The bad-input and fault sweep: the real program, driven through its screens as an assessor
// would, fed the inputs and met with the faults that an assessment can run into. Every case
// starts a new run (a fresh record, fresh screens, a fresh folder) and checks four things: the
// program survives, a refusal says clearly what was refused (the file, the folder, the help
// file, the players tried), no earlier file is lost, and the program is still usable afterwards:
// a valid task, a valid save or a good picture still works.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

#include "RecordingDesktop.h"
#include "flow/Flow.h"
#include "flow/Main3.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/widgets/TabControl.h"
#include "pictures/Pictures.h"
#include "tests/e2e/ScreenDriver.h"

// Failure messages show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace e2e;

// ---- The test's own expectations ----------------------------------------------------------------

const QString kGreen = QStringLiteral("Green Area - The condition examined is fully acceptable");
const QString kYellow = QStringLiteral(
    "Yellow Area - Borderline (Uncertain) - though exposure is not substantial, it may be "
    "significant and therefore careful monitoring for induced health effects should be "
    "introduced.");
const QString kRed = QStringLiteral(
    "Red Area - Definitely Significant - the higher the value the higher the risk. Actions "
    "should be undertaken to improve working conditions, as well as close monitoring for "
    "induced effects");

const QString kFileSaved = QStringLiteral("File Saved");
const QString kSuffix = QStringLiteral(" OCRA Analysis");

// The four captions of the results screen.
struct Captions {
    QString leftScore, rightScore, leftText, rightText;
    bool operator==(const Captions&) const = default;
    friend void PrintTo(const Captions& c, std::ostream* os) {
        *os << "{" << c.leftScore.toStdString() << " | " << c.rightScore.toStdString() << " | "
            << c.leftText.left(12).toStdString() << "... | " << c.rightText.left(12).toStdString()
            << "...}";
    }
};

// What one side of the test task scores when its only multiplier below 1 is `factor`: the task
// cancels to 1 / factor; no factor, or a factor of 0, leaves actions without reference actions,
// which the program shows as "Infinite" in the Red area.
std::pair<QString, QString> sideResult(std::optional<double> factor) {
    if (!factor || *factor == 0.0) return {QStringLiteral("Infinite"), kRed};
    const double score = 1.0 / *factor;
    QString shown = QString::number(score, 'f', 2);
    while (shown.endsWith(QLatin1Char('0'))) shown.chop(1);
    if (shown.endsWith(QLatin1Char('.'))) shown.chop(1);
    shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    const QString area = score <= 0.75 ? kGreen : (score >= 4 ? kRed : kYellow);
    return {shown, area};
}

// ---- Files of the test --------------------------------------------------------------------------

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every file and folder below a folder, as paths relative to it, sorted.
QStringList listing(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

quint32 crc32(const QByteArray& data) {
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data) {
        c ^= static_cast<uchar>(byte);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG whose header claims 60000 x 60000 pixels, far beyond what may be decoded.
QByteArray oversizedPng() {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char* type, const QByteArray& data) {
        char length[4];
        qToBigEndian<quint32>(quint32(data.size()), length);
        png.append(length, 4);
        const QByteArray typed = QByteArray(type, 4) + data;
        png += typed;
        char crc[4];
        qToBigEndian<quint32>(crc32(typed), crc);
        png.append(crc, 4);
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(60000, header.data());
    qToBigEndian<quint32>(60000, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 2;  // RGB
    chunk("IHDR", header);
    chunk("IDAT", qCompress(QByteArray(1 + 3 * 60000, '\0')).mid(4));
    chunk("IEND", QByteArray());
    return png;
}

// The first half of a JPEG photo, as a copy broken off midway leaves it.
QByteArray truncatedJpeg() {
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
    return jpeg.left(jpeg.size() / 2);
}

// The 14 entries of a saved text file, without their quotes; empty when the file is malformed.
QStringList savedLines(const QString& path) {
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
    QStringDecoder decode(QStringConverter::System);
    QStringList lines = QString(decode(bytes)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    EXPECT_EQ(lines.size(), 14) << path.toStdString();
    for (QString& line : lines) {
        EXPECT_TRUE(line.size() >= 2 && line.startsWith(QLatin1Char('"')) &&
                    line.endsWith(QLatin1Char('"')))
            << line.left(80).toStdString();
        line = line.mid(1, line.size() - 2);
    }
    return lines.size() == 14 ? lines : QStringList();
}

// The tables of a saved database file and the one row of each.
struct SavedDatabase {
    bool isSqlite = false;
    QStringList tables;
    std::map<QString, QStringList> rows;
};

SavedDatabase readDatabase(const QString& path) {
    SavedDatabase saved;
    saved.isSqlite = readBytes(path).startsWith(QByteArray("SQLite format 3\0", 16));
    if (!saved.isSqlite) return saved;
    static int connections = 0;
    const QString name = QStringLiteral("sweep%1").arg(++connections);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery tables(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                db);
            while (tables.next()) saved.tables << tables.value(0).toString();
            for (const QString& table : saved.tables) {
                QSqlQuery row(db);
                EXPECT_TRUE(row.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)));
                QStringList values;
                if (row.next()) {
                    for (int c = 0; c < row.record().count(); ++c)
                        values << row.value(c).toString();
                }
                EXPECT_FALSE(row.next()) << table.toStdString() << " holds more than one row";
                saved.rows[table] = values;
            }
            db.close();
        } else {
            ADD_FAILURE() << "cannot open " << path.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return saved;
}

// ---- The cases ----------------------------------------------------------------------------------

class BadInputSweep;

// What a case must lead to. Texts may name the case's places: {dir} its folder, {save} the save
// folder, {pictures} the picture folder, {app} the application folder, {helpfile} the current
// help file of F1 as a path below {app}; all in the platform's spelling.
struct Expect {
    // Texts the message must each hold; empty: no message at all.
    QStringList message;
    // How many messages; by default one when a message is expected.
    int messageCount = -1;
    // The program ends (an Exit, a close by the frame, a successful save).
    bool ends = false;
    // The case writes files on purpose (a successful save); otherwise nothing on disk changes.
    bool writes = false;
};

struct SweepCase {
    std::string name;
    std::function<void(BadInputSweep&)> act;
    Expect expect;
    // A valid action afterwards, with its own checks, that shows the program is still usable.
    std::function<void(BadInputSweep&)> thenStillUsable;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

// A one-task checklist whose multipliers are all 1 unless a list text says otherwise: 10 minutes,
// 1 action a minute on each side, a grip with no fraction of the cycle.
struct SimpleTask {
    QString leftHours = QStringLiteral("0");
    QString rightHours = QStringLiteral("0");
    QString leftForce = QStringLiteral("Nothing at all");
    QString rightForce = QStringLiteral("Nothing at all");
};

class BadInputSweep : public ::testing::TestWithParam<SweepCase> {
public:
    void SetUp() override {
        // Screens of earlier runs, if any outlived them, are out of the way and never found.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
            m_stale.emplace_back(w);
        }
        ASSERT_TRUE(m_dir.isValid());
        m_save = m_dir.filePath(QStringLiteral("save"));
        m_pictures = m_dir.filePath(QStringLiteral("pictures"));
        ASSERT_TRUE(QDir().mkpath(m_save));
        ASSERT_TRUE(QDir().mkpath(m_pictures));

        // Files no case may touch: an earlier save of another name beside the target, and a
        // file in the folder above it.
        m_sentinels = {
            {m_save + QStringLiteral("/Other OCRA Analysis.txt"),
             QByteArray("\"an earlier save\"\r\n")},
            {m_save + QStringLiteral("/Other OCRA Analysis.mdb"),
             QByteArray("an earlier database\0\1\2", 22)},
            {m_save + QStringLiteral("/notes.txt"), QByteArray("kept\n")},
            {m_dir.filePath(QStringLiteral("above.txt")), QByteArray("kept above\n")},
        };
        for (const auto& [path, bytes] : m_sentinels) writeBytes(path, bytes);

        makePicture(QStringLiteral("red.png"), Qt::red, QSize(400, 300));
        makePicture(QStringLiteral("blue.png"), Qt::blue, QSize(300, 400));
        makePicture(QStringLiteral("green.png"), Qt::green, QSize(200, 200));
        snapshot();

        m_startFolder = QDir::currentPath();
        m_state = std::make_unique<AssessmentState>();
        m_flow = std::make_unique<AssessmentFlow>(*m_state, m_desktop,
                                                  QCoreApplication::applicationDirPath());
        qApp->installEventFilter(&m_flow->helpKey());
        m_flow->start();
    }

    void TearDown() override {
        m_flow.reset();
        m_state.reset();
        m_desktop.setDriveSource(nullptr);
        QDir::setCurrent(m_startFolder);
        liftFileSizeLimit();
        if (m_pathSaved) qputenv("PATH", m_oldPath);
    }

    // ---- Places ---------------------------------------------------------------------------------

    QString dir(const QString& name = QString()) const {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    const QString& saveFolder() const { return m_save; }
    const QString& pictureFolder() const { return m_pictures; }
    QString savedBase(const QString& name) const {
        return m_save + QLatin1Char('/') + name + kSuffix;
    }

    QString expand(QString text) const {
        QString help = m_flow->helpFiles().applicationHelpFile();
        help.replace(QLatin1Char('\\'), QLatin1Char('/'));
        text.replace(QStringLiteral("{helpfile}"), QStringLiteral("{app}") + help);
        text.replace(QStringLiteral("{save}"), m_save);
        text.replace(QStringLiteral("{pictures}"), m_pictures);
        text.replace(QStringLiteral("{dir}"), m_dir.path());
        text.replace(QStringLiteral("{app}"), QCoreApplication::applicationDirPath());
        return QDir::toNativeSeparators(text);
    }

    // Remembers what is on disk now; a case that writes nothing must leave it so.
    void snapshot() { m_listing = listing(m_dir.path()); }

    void makePicture(const QString& name, Qt::GlobalColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(m_pictures + QLatin1Char('/') + name));
    }

    // Puts a program on PATH alone: an empty folder, or one holding the given fake players.
    void setPathTo(const QString& folder) {
        if (!m_pathSaved) {
            m_oldPath = qgetenv("PATH");
            m_pathSaved = true;
        }
        qputenv("PATH", QFile::encodeName(folder));
    }

#ifdef Q_OS_UNIX
    // Lets no file of the process grow beyond the size, as a full disk would: writes beyond it
    // fail (the signal such a write raises is ignored, so the write only returns an error).
    void limitFileSize(rlim_t bytes) {
        if (!m_limited) {
            getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, SIG_IGN);
            m_limited = true;
        }
        rlimit limit = m_oldLimit;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
#endif
    void liftFileSizeLimit() {
#ifdef Q_OS_UNIX
        if (m_limited) setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        m_limited = false;
#endif
    }

    // ---- Screens --------------------------------------------------------------------------------

    // The screen of this run with that name; a failure when there is none.
    QWidget& screen(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String(name)) continue;
            bool stale = false;
            for (const QPointer<QWidget>& old : m_stale) stale = stale || old == w;
            if (!stale) return *w;
        }
        ADD_FAILURE() << "no screen " << name;
        static QWidget* const none =
            new QWidget;  // never destroyed: it may outlive the application
        return *none;
    }

    bool shown(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return true;
        }
        return false;
    }

    QStringList shownScreens() const {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) names << w->objectName();
        }
        return names;
    }

    Main3& checklist() {
        return static_cast<Main3&>(screen("Main3"));
    }

    // ---- Typing ---------------------------------------------------------------------------------

    // Types text key by key; characters beyond ASCII arrive as key events carrying only text.
    static void typeText(QWidget* target, const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
                QTest::keyClick(target, char(ch.unicode()));
            } else {
                const qsizetype length = ch.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length),
                                    Qt::NoModifier);
                i += length - 1;
            }
        }
    }

    // Empties a text box and types into it; a text of thousands of characters is pasted, as
    // nobody types it.
    static void retype(QLineEdit* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (text.size() > 500) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(box, text);
        }
        ASSERT_EQ(box->text(), text) << box->objectName().toStdString();
    }

    void setList(const char* name, const QString& text) {
        auto* list = control<QComboBox>(checklist(), name);
        ASSERT_NE(list, nullptr);
        retype(list->lineEdit(), text);
        ASSERT_EQ(list->currentText(), text) << name;
    }

    // A click, or a double-click, on an entry of a list, as the mouse gives it.
    static void clickEntry(QListWidget& list, QListWidgetItem* entry, bool twice = false) {
        list.scrollToItem(entry);
        const QPoint at = list.visualItemRect(entry).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // The second press of a double-click arrives as the double-click itself.
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
        }
    }

    // ---- The road of an assessment --------------------------------------------------------------

    void acceptCaution() {
        clickControl(screen("CautionStatement"), "Command1");
        ASSERT_TRUE(shown("EmployeeDetails"));
    }

    void enterEmployee(const QString& name, const QString& id, const QString& location) {
        QWidget& employee = screen("EmployeeDetails");
        retype(control<QLineEdit>(employee, "Text1"), name);
        retype(control<QLineEdit>(employee, "Text2"), id);
        retype(control<QLineEdit>(employee, "Text3"), location);
        clickControl(employee, "Command1");
        ASSERT_TRUE(shown("OCRATaskNo"));
    }

    void chooseTaskCount(int tasks) {
        QWidget& taskNo = screen("OCRATaskNo");
        pressUp(taskNo, "VScroll1", tasks);
        clickControl(taskNo, "Command2");
        ASSERT_TRUE(shown("Main3"));
    }

    void reachChecklist(int tasks, const QString& name = QStringLiteral("Ann"),
                        const QString& id = QStringLiteral("7"),
                        const QString& location = QStringLiteral("Hall 1")) {
        ASSERT_NO_FATAL_FAILURE(acceptCaution());
        ASSERT_NO_FATAL_FAILURE(enterEmployee(name, id, location));
        ASSERT_NO_FATAL_FAILURE(chooseTaskCount(tasks));
    }

    void choose(const char* option) {
        auto* button = control<QAbstractButton>(checklist(), option);
        ASSERT_NE(button, nullptr);
        clickControl(checklist(), option);
        ASSERT_TRUE(button->isChecked()) << option;
    }

    // Enters the task on a fresh checklist screen, page by page.
    void enterTask(const SimpleTask& task = {}) {
        Main3& m = checklist();
        TabControl& tabs = m.tabControl();
        ASSERT_NO_FATAL_FAILURE(clickTab(tabs, 0));
        pressUp(m, "VScroll2", 1);  // 10 minutes
        pressUp(m, "VScroll1", 1);  // 1 second
        pressUp(m, "VScroll3", 1);  // 1 action a minute
        ASSERT_NO_FATAL_FAILURE(setList("Combo3", task.leftHours));
        ASSERT_NO_FATAL_FAILURE(setList("Combo1", task.leftForce));
        ASSERT_NO_FATAL_FAILURE(clickTab(tabs, 1));
        pressUp(m, "VScroll4", 1);
        ASSERT_NO_FATAL_FAILURE(setList("Combo2", task.rightHours));
        ASSERT_NO_FATAL_FAILURE(setList("Combo4", task.rightForce));
        ASSERT_NO_FATAL_FAILURE(clickTab(tabs, 4));
        ASSERT_NO_FATAL_FAILURE(choose("Option10"));  // wide grip, no fraction of the cycle
        ASSERT_NO_FATAL_FAILURE(clickTab(tabs, 5));
        ASSERT_NO_FATAL_FAILURE(choose("Option21"));
        ASSERT_NO_FATAL_FAILURE(clickTab(tabs, 0));
    }

    void viewResultsAndAccept() {
        clickControl(checklist(), "Command2");
        ASSERT_TRUE(m_desktop.messages().empty())
            << m_desktop.messages().front().text.toStdString();
        ASSERT_TRUE(shown("CautionStatement"));
        ASSERT_FALSE(shown("Main3"));
        clickControl(screen("CautionStatement"), "Command1");
        ASSERT_TRUE(shown("OCRAResult"));
    }

    Captions captions() {
        QWidget& r = screen("OCRAResult");
        const auto text = [&r](const char* name) {
            auto* label = control<QLabel>(r, name);
            return label ? label->text() : QString();
        };
        return {text("Label2"), text("Label3"), text("Label9"), text("Label8")};
    }

    void reachResults(const QString& name = QStringLiteral("Ann"),
                      const QString& id = QStringLiteral("7"),
                      const QString& location = QStringLiteral("Hall 1"),
                      const SimpleTask& task = {}) {
        ASSERT_NO_FATAL_FAILURE(reachChecklist(1, name, id, location));
        ASSERT_NO_FATAL_FAILURE(enterTask(task));
        ASSERT_NO_FATAL_FAILURE(viewResultsAndAccept());
    }

    // Back to the checklist and View Results again, through the caution statement.
    void backAndViewAgain() {
        clickControl(screen("OCRAResult"), "Command2");
        ASSERT_TRUE(shown("Main3"));
        ASSERT_FALSE(shown("OCRAResult"));
        ASSERT_NO_FATAL_FAILURE(viewResultsAndAccept());
    }

    // The valid task that shows the checklist still works: entered on the screen as it is
    // (after a reset or on a fresh run), View Results, the expected captions.
    void aValidTaskStillGivesItsResult() {
        ASSERT_TRUE(shown("Main3"));
        ASSERT_NO_FATAL_FAILURE(enterTask());
        ASSERT_NO_FATAL_FAILURE(viewResultsAndAccept());
        EXPECT_EQ(captions(),
                  (Captions{QStringLiteral("1"), QStringLiteral("1"), kYellow, kYellow}));
    }

    // ---- Saving ---------------------------------------------------------------------------------

    QWidget& openSave(const QString& folder) {
        clickControl(screen("OCRAResult"), "Command7");
        QWidget& save = screen("Save");
        EXPECT_TRUE(save.isVisible());
        openFolder(save, folder);
        return save;
    }

    QLineEdit* nameBox() {
        return control<QLineEdit>(screen("Save"), "Text1");
    }

    void saveAs(const QString& name) {
        ASSERT_NO_FATAL_FAILURE(retype(nameBox(), name));
        clickControl(screen("Save"), "Command1");
    }

    // A later save with a good name, into the save folder, works: "File Saved", both files, the
    // end.
    void aGoodSaveStillWorks(const QString& name = QStringLiteral("Good")) {
        ASSERT_TRUE(shown("Save"));
        openFolder(screen("Save"), m_save);
        m_desktop.takeMessages();
        ASSERT_NO_FATAL_FAILURE(saveAs(name));
        const auto messages = m_desktop.takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kFileSaved);
        EXPECT_TRUE(m_desktop.programEnded());
        expectSavedFiles(savedBase(name));
        expectSentinelsIntact();
    }

    // Both files of a save are complete: 14 lines and a database with the result table.
    void expectSavedFiles(const QString& base) {
        const QStringList lines = savedLines(base + QStringLiteral(".txt"));
        ASSERT_EQ(lines.size(), 14);
        EXPECT_EQ(lines[0], QStringLiteral("OCRA Score - Left Arm"));
        EXPECT_EQ(lines[8], QStringLiteral("Employee Name:"));
        const SavedDatabase db = readDatabase(base + QStringLiteral(".mdb"));
        ASSERT_TRUE(db.isSqlite) << base.toStdString();
        EXPECT_TRUE(db.tables.contains(QStringLiteral("OCRAResult")));
    }

    // ---- Pictures -------------------------------------------------------------------------------

    QWidget& openPictureScreen(const char* mainButton, const char* screenName) {
        clickControl(checklist(), mainButton);
        QWidget& s = screen(screenName);
        EXPECT_TRUE(s.isVisible()) << screenName;
        return s;
    }

    // Chooses a file of the picture folder on an open screen and presses Open.
    void openPicture(const char* screenName, const QString& file) {
        QWidget& s = screen(screenName);
        openFolder(s, m_pictures);
        chooseFile(s, file);
        clickControl(s, "cmdOpen");
    }

    static QColor centreOf(const PictureBox& box) {
        const QImage& drawing = box.drawing();
        if (drawing.isNull()) return QColor();
        return QColor(drawing.pixel(drawing.width() / 2, drawing.height() / 2));
    }

    PictureBox& extraBox(int number) {
        auto* box = control<PictureBox>(screen("ExtraPics"),
                                        qPrintable(QStringLiteral("Picture%1").arg(number)));
        static PictureBox* const none = new PictureBox(QSizeF(15, 15));  // never destroyed
        return box ? *box : *none;
    }

    // ---- Disk -----------------------------------------------------------------------------------

    // A case that replaces an earlier save on purpose takes it off the list of files to keep.
    void release(const QString& path) {
        m_sentinels.erase(path);
    }

    void expectSentinelsIntact() {
        for (const auto& [path, bytes] : m_sentinels) {
            EXPECT_EQ(readBytes(path), bytes) << path.toStdString() << " was changed or lost";
        }
    }

    void expectNothingLeftOver() {
        for (const QString& entry : listing(m_dir.path())) {
            const QString name = QFileInfo(entry).fileName();
            EXPECT_FALSE(name.startsWith(QStringLiteral(".quelvar")) ||
                         name.endsWith(QStringLiteral("-journal")) ||
                         name.contains(QStringLiteral(".txt.")) ||
                         name.contains(QStringLiteral(".mdb.")))
                << "left behind: " << entry.toStdString();
        }
    }

    void expectDiskUnchanged() {
        EXPECT_EQ(listing(m_dir.path()), m_listing);
    }

    testkit::RecordingDesktop m_desktop;
    std::unique_ptr<AssessmentState> m_state;
    std::unique_ptr<AssessmentFlow> m_flow;

private:
    QTemporaryDir m_dir;
    QString m_save;
    QString m_pictures;
    std::map<QString, QByteArray> m_sentinels;
    QStringList m_listing;
    std::vector<QPointer<QWidget>> m_stale;
    QByteArray m_oldPath;
    bool m_pathSaved = false;
    QString m_startFolder;
#ifdef Q_OS_UNIX
    rlimit m_oldLimit{};
#endif
    bool m_limited = false;
};

TEST_P(BadInputSweep, SurvivesSaysWhatItRefusesKeepsEveryFileAndStaysUsable) {
    const SweepCase& c = GetParam();
    c.act(*this);
    if (HasFatalFailure()) return;

    // A clear message where something is refused, and none where nothing is.
    const std::vector<testkit::MessageRecord> messages = m_desktop.takeMessages();
    const int wanted =
        c.expect.messageCount >= 0 ? c.expect.messageCount : (c.expect.message.isEmpty() ? 0 : 1);
    EXPECT_EQ(int(messages.size()), wanted)
        << (messages.empty() ? std::string() : messages.front().text.toStdString());
    if (!messages.empty()) {
        for (const QString& part : c.expect.message) {
            EXPECT_TRUE(messages.front().text.contains(expand(part)))
                << "the message\n  " << messages.front().text.toStdString() << "\ndoes not name\n  "
                << expand(part).toStdString();
        }
    }

    // No earlier file lost, nothing half written.
    expectSentinelsIntact();
    expectNothingLeftOver();
    if (!c.expect.writes) expectDiskUnchanged();

    // The program ends only where it should, and otherwise leaves a screen to go on with.
    EXPECT_EQ(m_desktop.programEnded(), c.expect.ends);
    if (c.expect.ends) {
        EXPECT_TRUE(shownScreens().isEmpty())
            << shownScreens().join(QLatin1Char(',')).toStdString();
        return;
    }
    EXPECT_FALSE(shownScreens().isEmpty()) << "the program is running with no screen shown";
    if (c.thenStillUsable) c.thenStillUsable(*this);
}

// ---- Typed texts in the four lists --------------------------------------------------------------

struct TypedText {
    const char* label;
    QString text;
    // The recovery multiplier the text gives as hours; none of them is a force level.
    std::optional<double> hoursFactor;
};

std::vector<TypedText> typedTexts() {
    return {
        {"Empty", QString(), std::nullopt},
        {"Letters", QStringLiteral("abc"), std::nullopt},
        {"SpacedThree", QStringLiteral(" 3 "), 0.7},
        {"DecimalThree", QStringLiteral("3.0"), 0.7},
        {"MinusOne", QStringLiteral("-1"), std::nullopt},
        {"HugeExponent", QStringLiteral("1e400"), std::nullopt},
        {"TenThousandLetters", QString(10000, QLatin1Char('x')), std::nullopt},
        {"TenThousandDigits", QString(9999, QLatin1Char('0')) + QLatin1Char('3'), 0.7},
        {"German", QStringLiteral("zw\u00F6lf"), std::nullopt},
        {"Chinese", QStringLiteral("\u4E09"), std::nullopt},
        {"LowerCaseLevel", QStringLiteral("weak"), std::nullopt},
        {"Emoji", QStringLiteral("\U0001F600"), std::nullopt},
    };
}

std::vector<SweepCase> listTextCases() {
    struct List {
        const char* label;
        const char* name;
        bool right;
        bool hours;
    };
    const List lists[] = {{"LeftHours", "Combo3", false, true},
                          {"RightHours", "Combo2", true, true},
                          {"LeftForce", "Combo1", false, false},
                          {"RightForce", "Combo4", true, false}};
    std::vector<SweepCase> cases;
    for (const TypedText& typed : typedTexts()) {
        for (const List& list : lists) {
            SweepCase c;
            c.name = std::string("Typed") + list.label + "_" + typed.label;
            c.act = [list, typed](BadInputSweep& f) {
                SimpleTask task;
                QString& field = list.hours ? (list.right ? task.rightHours : task.leftHours)
                                            : (list.right ? task.rightForce : task.leftForce);
                field = typed.text;
                ASSERT_NO_FATAL_FAILURE(f.reachResults(QStringLiteral("Ann"), QStringLiteral("7"),
                                                       QStringLiteral("Hall 1"), task));
                const auto [score, text] =
                    sideResult(list.hours ? typed.hoursFactor : std::nullopt);
                Captions want{QStringLiteral("1"), QStringLiteral("1"), kYellow, kYellow};
                (list.right ? want.rightScore : want.leftScore) = score;
                (list.right ? want.rightText : want.leftText) = text;
                EXPECT_EQ(f.captions(), want);
            };
            c.thenStillUsable = [list, typed](BadInputSweep& f) {
                const Captions first = f.captions();
                ASSERT_NO_FATAL_FAILURE(f.backAndViewAgain());
                EXPECT_EQ(f.captions(), first);
                EXPECT_EQ(control<QComboBox>(f.checklist(), list.name)->currentText(), typed.text);
            };
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

// ---- The checklist screen's other inputs --------------------------------------------------------

std::vector<SweepCase> checklistCases() {
    std::vector<SweepCase> cases;

    cases.push_back({"TaskCountZero",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.acceptCaution());
                         ASSERT_NO_FATAL_FAILURE(f.enterEmployee("Ann", "7", "Hall 1"));
                         clickControl(f.screen("OCRATaskNo"), "Command2");
                         EXPECT_TRUE(f.shown("OCRATaskNo"));
                         EXPECT_FALSE(f.shown("Main3"));
                     },
                     {{QStringLiteral("Number of tasks cannot be zero")}},
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.chooseTaskCount(1));
                         f.aValidTaskStillGivesItsResult();
                     }});

    cases.push_back(
        {"NothingEnteredGivesAllEightMessages",
         [](BadInputSweep& f) {
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             clickControl(f.checklist(), "Command2");
             const auto& messages = f.m_desktop.messages();
             ASSERT_EQ(messages.size(), 8u);
             EXPECT_EQ(
                 messages.back().text,
                 QStringLiteral(
                     "Please select one of the radio buttons for the type of Grip (Right Side)"));
             EXPECT_TRUE(f.shown("Main3"));
         },
         {{QStringLiteral("Please enter a value for Task Duration")}, 8},
         [](BadInputSweep& f) { f.aValidTaskStillGivesItsResult(); }});

    cases.push_back({"TypingIntoTheNumberBoxes",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         ASSERT_NO_FATAL_FAILURE(f.enterTask());
                         Main3& m = f.checklist();
                         // Focus moves as it does for the assessor only in the active window.
                         m.activateWindow();
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
                         ASSERT_NO_FATAL_FAILURE(clickTab(m.tabControl(), 0));
                         const scoring::TaskChecklist before = m.readTask();
                         for (const char* box : {"Text1", "Text2", "Text3"}) {
                             auto* number = control<QLineEdit>(m, box);
                             ASSERT_NE(number, nullptr);
                             QTest::mouseClick(number, Qt::LeftButton);
                             // The box hands the focus on to its spinner; the keys go there.
                             QWidget* focused = m.focusWidget();
                             ASSERT_NE(qobject_cast<Spinner*>(focused), nullptr) << box;
                             BadInputSweep::typeText(focused, QStringLiteral("99x-\u00E9"));
                             QTest::keyClick(focused, Qt::Key_Return);
                         }
                         EXPECT_EQ(control<QLineEdit>(m, "Text2")->text(), QStringLiteral("10"));
                         EXPECT_TRUE(m.readTask() == before) << "typing changed the entries";
                         ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
                         EXPECT_EQ(f.captions(), (Captions{"1", "1", kYellow, kYellow}));
                     },
                     {},
                     [](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(f.backAndViewAgain()); }});

    cases.push_back({"EnterOnEveryControlOfTheChecklist",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         ASSERT_NO_FATAL_FAILURE(f.enterTask());
                         Main3& m = f.checklist();
                         m.activateWindow();
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
                         const scoring::TaskChecklist before = m.readTask();
                         TabControl& tabs = m.tabControl();
                         int pressed = 0;
                         for (int page = 0; page < 6; ++page) {
                             ASSERT_NO_FATAL_FAILURE(clickTab(tabs, page));
                             for (QWidget* w : m.findChildren<QWidget*>()) {
                                 // Enter on a focused button presses it; that is the button's job.
                                 if (qobject_cast<QPushButton*>(w) || !w->isVisible() ||
                                     w->focusPolicy() == Qt::NoFocus)
                                     continue;
                                 w->setFocus();
                                 QWidget* focused = m.focusWidget();
                                 ASSERT_NE(focused, nullptr) << w->objectName().toStdString();
                                 QTest::keyClick(focused, Qt::Key_Return);
                                 ++pressed;
                             }
                         }
                         EXPECT_GT(pressed, 60);
                         EXPECT_TRUE(f.m_desktop.messages().empty());
                         EXPECT_TRUE(m.readTask() == before) << "Enter changed the entries";
                         EXPECT_TRUE(m.isVisible());
                     },
                     {},
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
                         EXPECT_EQ(f.captions(), (Captions{"1", "1", kYellow, kYellow}));
                     }});

    cases.push_back({"SpinnersHeldToTheTop",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         ASSERT_NO_FATAL_FAILURE(f.enterTask());
                         Main3& m = f.checklist();
                         ASSERT_NO_FATAL_FAILURE(clickTab(m.tabControl(), 0));
                         pressUp(m, "VScroll2", 3300);   // 10 a press: stops at 32767
                         pressUp(m, "VScroll3", 33000);  // 1 a press
                         EXPECT_EQ(control<QLineEdit>(m, "Text2")->text(), QStringLiteral("32767"));
                         EXPECT_EQ(control<QLineEdit>(m, "Text5")->text(), QStringLiteral("32767"));
                         EXPECT_EQ(control<QLineEdit>(m, "Text3")->text(), QStringLiteral("32767"));
                         ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
                         EXPECT_EQ(f.captions(), (Captions{"1", "1", kYellow, kYellow}));
                     },
                     {},
                     [](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(f.backAndViewAgain()); }});

    cases.push_back({"ViewResultsAHundredTimesThroughBackAndAccept",
                     [](BadInputSweep& f) {
                         // Fifteen tasks: the repeats run past the end of the task logs.
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(15));
                         for (int task = 1; task <= 15; ++task) {
                             SimpleTask t;
                             t.leftHours = QString::number(task % 8);
                             t.rightForce =
                                 task % 2 ? QStringLiteral("Weak") : QStringLiteral("Strong");
                             ASSERT_NO_FATAL_FAILURE(f.enterTask(t));
                             if (task < 15) clickControl(f.checklist(), "Command5");
                             ASSERT_TRUE(f.m_desktop.messages().empty()) << task;
                         }
                         ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
                         const Captions first = f.captions();
                         // 150 actions a side; the left reference is 10 x the 15 recovery factors
                         // of hours 1..7, 0, 1..7; the right one 10 x (8 x 0.55 + 7 x 0.01).
                         const auto [leftScore, leftText] = sideResult(86.0 / 150.0);
                         const auto [rightScore, rightText] = sideResult(44.7 / 150.0);
                         EXPECT_EQ(first, (Captions{leftScore, rightScore, leftText, rightText}));
                         for (int i = 0; i < 100; ++i) {
                             SCOPED_TRACE(i);
                             ASSERT_NO_FATAL_FAILURE(f.backAndViewAgain());
                             ASSERT_EQ(f.captions(), first);
                         }
                     },
                     {},
                     [](BadInputSweep& f) {
                         QWidget& save = f.openSave(f.saveFolder());
                         EXPECT_TRUE(save.isVisible());
                         f.aGoodSaveStillWorks();
                     }});
    return cases;
}

// ---- Employee entries and what a save keeps of them ---------------------------------------------

std::vector<SweepCase> employeeCases() {
    struct Entries {
        const char* label;
        QString name, id, location;                 // as typed
        QString savedName, savedId, savedLocation;  // as saved, without apostrophes
    };
    const QString sql = QStringLiteral("x'); DROP TABLE OCRAResult; --");
    const std::vector<Entries> table = {
        {"HundredAndOneApostrophes", QString(101, QLatin1Char('\'')), QStringLiteral("''7''"),
         QStringLiteral("'Hall'"), QStringLiteral("'"), QStringLiteral("7"),
         QStringLiteral("Hall")},
        {"Quotes", QStringLiteral("Ann \"Nan\" O'Hara"), QStringLiteral("\"42\""),
         QStringLiteral("Bay \"7\""), QStringLiteral("Ann \"Nan\" OHara"), QStringLiteral("\"42\""),
         QStringLiteral("Bay \"7\"")},
        {"SemicolonsAndEquals", QStringLiteral("a;b=c"), QStringLiteral("=1;"),
         QStringLiteral("Data Source=x;"), QStringLiteral("a;b=c"), QStringLiteral("=1;"),
         QStringLiteral("Data Source=x;")},
        {"SqlText", sql, QStringLiteral("1' OR '1'='1"),
         QStringLiteral("\"; DELETE FROM EmployeeDetails; --"),
         QStringLiteral("x); DROP TABLE OCRAResult; --"), QStringLiteral("1 OR 1=1"),
         QStringLiteral("\"; DELETE FROM EmployeeDetails; --")},
        {"NonAscii", QStringLiteral("Zo\u00EB \u00DCnal-\u00D8ster"),
         QStringLiteral("\u4E09\u53F7-42"),
         QStringLiteral("\u0141\u00F3d\u017A \u2013 Halle 5 \U0001F3ED"),
         QStringLiteral("Zo\u00EB \u00DCnal-\u00D8ster"), QStringLiteral("\u4E09\u53F7-42"),
         QStringLiteral("\u0141\u00F3d\u017A \u2013 Halle 5 \U0001F3ED")},
        {"LongerThanAColumn", QStringLiteral("Ann"), QString(1000, QLatin1Char('7')),
         QString(5000, QLatin1Char('L')), QStringLiteral("Ann"), QString(1000, QLatin1Char('7')),
         QString(5000, QLatin1Char('L'))},
        {"NameOfSpaces", QStringLiteral("   "), QString(), QString(), QStringLiteral("   "),
         QString(), QString()},
        {"AllEmpty", QString(), QString(), QString(), QString(), QString(), QString()},
    };
    std::vector<SweepCase> cases;
    for (const Entries& e : table) {
        SweepCase c;
        c.name = std::string("Employee_") + e.label;
        c.expect = {{kFileSaved}, -1, true, true};
        c.act = [e](BadInputSweep& f) {
            ASSERT_NO_FATAL_FAILURE(f.reachResults(e.name, e.id, e.location));
            const Captions result = f.captions();
            f.openSave(f.saveFolder());
            // The name box starts with the name exactly as typed, apostrophes and all.
            ASSERT_EQ(f.nameBox()->text(), e.name);
            clickControl(f.screen("Save"), "Command1");

            const QString base = f.savedBase(e.name);
            const QStringList lines = savedLines(base + QStringLiteral(".txt"));
            ASSERT_EQ(lines.size(), 14);
            EXPECT_EQ(lines[1], result.leftScore);
            EXPECT_EQ(lines[3], result.leftText);
            EXPECT_EQ(lines[5], result.rightScore);
            EXPECT_EQ(lines[7], result.rightText);
            EXPECT_EQ(lines[9], e.savedName);
            EXPECT_EQ(lines[11], e.savedId);
            EXPECT_EQ(lines[13], e.savedLocation);

            const SavedDatabase db = readDatabase(base + QStringLiteral(".mdb"));
            ASSERT_TRUE(db.isSqlite);
            if (e.savedName.isEmpty()) {
                EXPECT_EQ(db.tables, QStringList{QStringLiteral("OCRAResult")});
            } else {
                EXPECT_EQ(db.tables, (QStringList{QStringLiteral("EmployeeDetails"),
                                                  QStringLiteral("OCRAResult")}));
                EXPECT_EQ(db.rows.at(QStringLiteral("EmployeeDetails")),
                          (QStringList{e.savedName, e.savedId, e.savedLocation}));
            }
            EXPECT_EQ(db.rows.at(QStringLiteral("OCRAResult")),
                      (QStringList{result.leftScore, result.leftText, result.rightScore,
                                   result.rightText}));
        };
        cases.push_back(std::move(c));
    }
    return cases;
}

// ---- The Save screen: names, folders and the files already there --------------------------------

// Reaches the Save screen on the save folder, remembers the disk, and saves under the name.
void saveFromResults(BadInputSweep& f, const QString& name, const QString& folder = QString()) {
    ASSERT_NO_FATAL_FAILURE(f.reachResults());
    f.openSave(folder.isEmpty() ? f.saveFolder() : folder);
    f.snapshot();
    ASSERT_NO_FATAL_FAILURE(f.saveAs(name));
}

// The Save screen is still there, and a later save with a good name works.
void goodSaveAfterwards(BadInputSweep& f) {
    EXPECT_TRUE(f.shown("Save"));
    EXPECT_TRUE(f.shown("OCRAResult"));
    f.aGoodSaveStillWorks();
}

std::vector<SweepCase> saveCases() {
    std::vector<SweepCase> cases;
    const QString refusedSeparator = QStringLiteral("\"/\"");

    for (const auto& [label, name] : std::vector<std::pair<const char*, QString>>{
             {"NameLeadingUpAFolder", QStringLiteral("../evil")},
             {"NameIntoASubfolder", QStringLiteral("a/b")},
             {"NameOfASlash", QStringLiteral("/")},
             {"NameLeadingToTheRoot", QStringLiteral("/tmp/evil")}}) {
        cases.push_back(
            {std::string("Save_") + label,
             [name = name](BadInputSweep& f) {
                 ASSERT_NO_FATAL_FAILURE(saveFromResults(f, name));
                 EXPECT_FALSE(QFileInfo::exists(f.dir(QStringLiteral("evil OCRA Analysis.txt"))));
                 EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil OCRA Analysis.txt")));
                 EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/ OCRA Analysis.txt")));
             },
             {{refusedSeparator}},
             goodSaveAfterwards});
    }

    cases.push_back({"Save_SeparatorNameByEnter",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         f.openSave(f.saveFolder());
                         f.snapshot();
                         ASSERT_NO_FATAL_FAILURE(
                             BadInputSweep::retype(f.nameBox(), QStringLiteral("../x")));
                         QTest::keyClick(f.nameBox(), Qt::Key_Return);
                     },
                     {{refusedSeparator}},
                     goodSaveAfterwards});

    cases.push_back({"Save_EmptyName",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QString()));
                         f.expectSavedFiles(f.saveFolder() + QStringLiteral("/ OCRA Analysis"));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});

#ifndef Q_OS_WIN
    cases.push_back({"Save_BackslashIsAnOrdinaryCharacter",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("a\\b")));
                         f.expectSavedFiles(f.savedBase(QStringLiteral("a\\b")));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});
#endif

    cases.push_back(
        {"Save_FolderRemovedWhileShown",
         [](BadInputSweep& f) {
             const QString gone = f.dir(QStringLiteral("gone"));
             ASSERT_TRUE(QDir().mkpath(gone));
             ASSERT_NO_FATAL_FAILURE(f.reachResults());
             f.openSave(gone);
             ASSERT_TRUE(QDir().rmdir(gone));
             f.snapshot();
             ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Good")));
             EXPECT_FALSE(QFileInfo::exists(gone));
         },
         {{QStringLiteral("{dir}/gone/Good OCRA Analysis.txt"), QStringLiteral("{dir}/gone")}},
         goodSaveAfterwards});

    cases.push_back({"Save_RegularFileWhereTheFolderWas",
                     [](BadInputSweep& f) {
                         const QString place = f.dir(QStringLiteral("place"));
                         ASSERT_TRUE(QDir().mkpath(place));
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         f.openSave(place);
                         ASSERT_TRUE(QDir().rmdir(place));
                         ASSERT_NO_FATAL_FAILURE(writeBytes(place, "a file, not a folder"));
                         f.snapshot();
                         ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Good")));
                         EXPECT_EQ(readBytes(place), QByteArray("a file, not a folder"));
                     },
                     {{QStringLiteral("{dir}/place")}},
                     goodSaveAfterwards});

#ifdef Q_OS_LINUX
    // A folder nobody can write into, also when the tests run with every permission.
    cases.push_back({"Save_FolderNobodyCanWrite",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(
                             saveFromResults(f, QStringLiteral("Good"), QStringLiteral("/proc")));
                         EXPECT_FALSE(
                             QFileInfo::exists(QStringLiteral("/proc/Good OCRA Analysis.txt")));
                     },
                     {{QStringLiteral("/proc/Good OCRA Analysis.txt")}},
                     goodSaveAfterwards});
#endif

    const QString longName(300, QLatin1Char('n'));
    cases.push_back(
        {"Save_NameTooLongForTheFileSystem",
         [longName](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(saveFromResults(f, longName)); },
         {{QStringLiteral("{save}/") + longName + QStringLiteral(" OCRA Analysis.txt")}},
         goodSaveAfterwards});

    // The longest name whose files the file system still takes: 255 bytes with " OCRA
    // Analysis.txt".
    const QString longestName(255 - 18, QLatin1Char('m'));
    cases.push_back({"Save_LongestNameTheFileSystemTakes",
                     [longestName](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, longestName));
                         f.expectSavedFiles(f.savedBase(longestName));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});

    cases.push_back(
        {"Save_AnotherFolderPickedWhileTheQuestionIsOpen",
         [](BadInputSweep& f) {
             const QString elsewhere = f.dir(QStringLiteral("elsewhere"));
             ASSERT_TRUE(QDir().mkpath(elsewhere));
             const QByteArray kept("\"kept elsewhere\"\r\n");
             ASSERT_NO_FATAL_FAILURE(
                 writeBytes(elsewhere + QStringLiteral("/Other OCRA Analysis.txt"), kept));
             f.release(f.savedBase(QStringLiteral("Other")) + ".txt");
             f.release(f.savedBase(QStringLiteral("Other")) + ".mdb");
             ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Other")));
             ASSERT_TRUE(f.shown("OverwriteFile"));
             openFolder(f.screen("Save"), elsewhere);
             clickControl(f.screen("OverwriteFile"), "Command3");
             EXPECT_EQ(readBytes(elsewhere + QStringLiteral("/Other OCRA Analysis.txt")), kept);
             EXPECT_FALSE(
                 QFileInfo::exists(elsewhere + QStringLiteral("/Other OCRA Analysis.mdb")));
             // The earlier save of that name in the save folder was the one replaced.
             const QStringList lines = savedLines(f.savedBase(QStringLiteral("Other")) + ".txt");
             ASSERT_EQ(lines.size(), 14);
             EXPECT_EQ(lines[9], QStringLiteral("Ann"));
         },
         {{kFileSaved}, -1, true, true},
         {}});

    // The panes start in the process's folder; here it was removed before the screen was made.
    cases.push_back(
        {"Save_StartingFolderRemoved",
         [](BadInputSweep& f) {
             const QString start = f.dir(QStringLiteral("start"));
             ASSERT_TRUE(QDir().mkpath(start));
             ASSERT_TRUE(QDir::setCurrent(start));
             ASSERT_TRUE(QDir().rmdir(start));
             f.snapshot();
             ASSERT_NO_FATAL_FAILURE(f.reachResults());
             clickControl(f.screen("OCRAResult"), "Command7");
             ASSERT_TRUE(f.shown("Save"));
             // The folder list has to show some folder: the one the files would go
             // to, and the one a refused save would name.
             EXPECT_FALSE(control<FolderList>(f.screen("Save"), "Dir1")->path().isEmpty())
                 << "the folder list shows no folder";
         },
         {},
         goodSaveAfterwards});

    cases.push_back({"Save_FolderWithQuotesAndNonAscii",
                     [](BadInputSweep& f) {
                         const QString folder =
                             f.dir(QStringLiteral("\u00D6rdner 'x' \"y\" \u4E09 \U0001F4C1"));
                         ASSERT_TRUE(QDir().mkpath(folder));
                         ASSERT_NO_FATAL_FAILURE(
                             saveFromResults(f, QStringLiteral("Z\u00FCrich"), folder));
                         f.expectSavedFiles(folder + QStringLiteral("/Z\u00FCrich OCRA Analysis"));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});

#ifndef Q_OS_WIN
    cases.push_back({"Save_FolderNamedWithABackslash",
                     [](BadInputSweep& f) {
                         const QString folder = f.dir(QStringLiteral("a\\b"));
                         ASSERT_TRUE(QDir().mkpath(folder));
                         ASSERT_NO_FATAL_FAILURE(
                             saveFromResults(f, QStringLiteral("Good"), folder));
                         f.expectSavedFiles(folder + QStringLiteral("/Good OCRA Analysis"));
                         EXPECT_FALSE(QFileInfo::exists(f.dir(QStringLiteral("a"))));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});
#endif

    cases.push_back({"Save_FolderNamedLikeAConnectionText",
                     [](BadInputSweep& f) {
                         const QString folder = f.dir(QStringLiteral("x;Data Source=y;"));
                         ASSERT_TRUE(QDir().mkpath(folder));
                         ASSERT_NO_FATAL_FAILURE(
                             saveFromResults(f, QStringLiteral("Good"), folder));
                         f.expectSavedFiles(folder + QStringLiteral("/Good OCRA Analysis"));
                         EXPECT_FALSE(QFileInfo::exists(f.dir(QStringLiteral("y"))));
                         EXPECT_FALSE(QFileInfo::exists(f.dir(QStringLiteral("x"))));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});

    // Earlier files of the target name.
    const QByteArray oldText("\"the earlier text\"\r\n");
    const QByteArray oldDatabase("the earlier database");
    cases.push_back(
        {"Save_ExistingTextFileAsks",
         [oldText](BadInputSweep& f) {
             ASSERT_NO_FATAL_FAILURE(writeBytes(f.savedBase("Target") + ".txt", oldText));
             ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
             EXPECT_TRUE(f.shown("OverwriteFile"));
             EXPECT_TRUE(f.nameBox()->text().isEmpty());
             EXPECT_EQ(readBytes(f.savedBase("Target") + ".txt"), oldText);
         },
         {},
         [oldText](BadInputSweep& f) {
             // New Filename, then the same name again asks again, then Overwrite.
             clickControl(f.screen("OverwriteFile"), "Command5");
             auto messages = f.m_desktop.takeMessages();
             ASSERT_EQ(messages.size(), 1u);
             EXPECT_EQ(messages[0].text, QStringLiteral("Please select another file name"));
             EXPECT_FALSE(f.shown("OverwriteFile"));
             ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Target")));
             ASSERT_TRUE(f.shown("OverwriteFile"));
             EXPECT_EQ(readBytes(f.savedBase("Target") + ".txt"), oldText);
             clickControl(f.screen("OverwriteFile"), "Command3");
             messages = f.m_desktop.takeMessages();
             ASSERT_EQ(messages.size(), 1u);
             EXPECT_EQ(messages[0].text, kFileSaved);
             EXPECT_TRUE(f.m_desktop.programEnded());
             f.expectSavedFiles(f.savedBase("Target"));
             f.expectSentinelsIntact();
         }});

    cases.push_back({"Save_ExistingDatabaseOnlyIsReplacedWithoutAQuestion",
                     [oldDatabase](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(
                             writeBytes(f.savedBase("Target") + ".mdb", oldDatabase));
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
                         EXPECT_FALSE(f.shown("OverwriteFile"));
                         f.expectSavedFiles(f.savedBase("Target"));
                     },
                     {{kFileSaved}, -1, true, true},
                     {}});

    cases.push_back(
        {"Save_ExistingBothAreReplacedAfterOverwrite",
         [oldText, oldDatabase](BadInputSweep& f) {
             ASSERT_NO_FATAL_FAILURE(writeBytes(f.savedBase("Target") + ".txt", oldText));
             ASSERT_NO_FATAL_FAILURE(writeBytes(f.savedBase("Target") + ".mdb", oldDatabase));
             ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
             ASSERT_TRUE(f.shown("OverwriteFile"));
             EXPECT_TRUE(f.m_desktop.messages().empty());
             EXPECT_EQ(readBytes(f.savedBase("Target") + ".mdb"), oldDatabase);
             clickControl(f.screen("OverwriteFile"), "Command3");
             f.expectSavedFiles(f.savedBase("Target"));
         },
         {{kFileSaved}, -1, true, true},
         {}});

#ifdef Q_OS_UNIX
    // The disk fills up halfway through a save that replaces both earlier files.
    cases.push_back(
        {"Save_DiskFullWhileReplacingBothFiles",
         [oldText, oldDatabase](BadInputSweep& f) {
             ASSERT_NO_FATAL_FAILURE(writeBytes(f.savedBase("Target") + ".txt", oldText));
             ASSERT_NO_FATAL_FAILURE(writeBytes(f.savedBase("Target") + ".mdb", oldDatabase));
             ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
             ASSERT_TRUE(f.shown("OverwriteFile"));
             f.limitFileSize(4096);
             clickControl(f.screen("OverwriteFile"), "Command3");
             f.liftFileSizeLimit();
             EXPECT_EQ(readBytes(f.savedBase("Target") + ".txt"), oldText);
             EXPECT_EQ(readBytes(f.savedBase("Target") + ".mdb"), oldDatabase);
         },
         {{QStringLiteral("{save}/Target OCRA Analysis.mdb")}},
         goodSaveAfterwards});
#endif

    cases.push_back({"Save_TextFileNameTakenByAFolder",
                     [](BadInputSweep& f) {
                         ASSERT_TRUE(QDir().mkpath(f.savedBase("Target") + ".txt"));
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
                         ASSERT_TRUE(f.shown("OverwriteFile"));
                         clickControl(f.screen("OverwriteFile"), "Command3");
                         EXPECT_TRUE(QFileInfo(f.savedBase("Target") + ".txt").isDir());
                         EXPECT_FALSE(QFileInfo::exists(f.savedBase("Target") + ".mdb"));
                     },
                     {{QStringLiteral("{save}/Target OCRA Analysis.txt")}},
                     goodSaveAfterwards});

    cases.push_back({"Save_DatabaseFileNameTakenByAFolder",
                     [](BadInputSweep& f) {
                         ASSERT_TRUE(QDir().mkpath(f.savedBase("Target") + ".mdb/inside"));
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Target")));
                         EXPECT_TRUE(QFileInfo::exists(f.savedBase("Target") + ".mdb/inside"));
                         EXPECT_FALSE(QFileInfo::exists(f.savedBase("Target") + ".txt"));
                     },
                     {{QStringLiteral("{save}/Target OCRA Analysis.mdb")}},
                     goodSaveAfterwards});

    cases.push_back({"Save_FolderEntryRemovedSinceListed",
                     [](BadInputSweep& f) {
                         const QString gone = f.dir(QStringLiteral("gone"));
                         ASSERT_TRUE(QDir().mkpath(gone));
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         QWidget& save = f.openSave(f.dir());
                         auto* folders = control<FolderList>(save, "Dir1");
                         ASSERT_NE(folders, nullptr);
                         const auto entries =
                             folders->findItems(QStringLiteral("gone"), Qt::MatchExactly);
                         ASSERT_EQ(entries.size(), 1);
                         ASSERT_TRUE(QDir().rmdir(gone));
                         f.snapshot();
                         BadInputSweep::clickEntry(*folders, entries.front());
                         EXPECT_EQ(folders->path(), QDir::toNativeSeparators(f.dir()));
                     },
                     {{QStringLiteral("{dir}/gone")}},
                     goodSaveAfterwards});
    return cases;
}

// ---- Drives that cannot be read -----------------------------------------------------------------

struct Drives {
    QStringList folders;
    std::shared_ptr<toolkit::FixedDriveSource> source;
};

// Three drives, each a folder of the case; the second cannot be read.
Drives installDrives(BadInputSweep& f) {
    Drives d;
    d.folders = {QDir::toNativeSeparators(f.saveFolder()),
                 QDir::toNativeSeparators(f.dir("unreadable")),
                 QDir::toNativeSeparators(f.pictureFolder())};
    QDir().mkpath(f.dir("unreadable"));
    d.source = std::make_shared<toolkit::FixedDriveSource>(d.folders);
    d.source->setReadable(d.folders[1], false);
    f.m_desktop.setDriveSource(d.source);
    f.snapshot();
    return d;
}

std::vector<SweepCase> driveCases() {
    std::vector<SweepCase> cases;
    cases.push_back({"Drive_UnreadableOnTheSaveScreenJumpsBack",
                     [](BadInputSweep& f) {
                         const Drives d = installDrives(f);
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         clickControl(f.screen("OCRAResult"), "Command7");
                         QWidget& save = f.screen("Save");
                         auto* drive = control<DriveList>(save, "Drive1");
                         ASSERT_NE(drive, nullptr);
                         ASSERT_EQ(drive->count(), 3);
                         ASSERT_EQ(drive->currentIndex(), 0);
                         QTest::keyClick(drive, Qt::Key_Down);
                         EXPECT_EQ(drive->currentIndex(), 0);
                         EXPECT_EQ(control<FolderList>(save, "Dir1")->path(), d.folders[0]);
                     },
                     {},
                     [](BadInputSweep& f) {
                         // The panes still work: the save lands on the drive the list went back to.
                         ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Good")));
                         ASSERT_EQ(f.m_desktop.takeMessages().size(), 1u);
                         f.expectSavedFiles(f.savedBase(QStringLiteral("Good")));
                     }});

    cases.push_back({"Drive_RememberedDriveUnreadableTooEndsWithoutALoop",
                     [](BadInputSweep& f) {
                         const Drives d = installDrives(f);
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         clickControl(f.screen("OCRAResult"), "Command7");
                         QWidget& save = f.screen("Save");
                         auto* drive = control<DriveList>(save, "Drive1");
                         ASSERT_NE(drive, nullptr);
                         drive->setFocus();
                         QTest::keyClick(drive, Qt::Key_End);  // the third drive: read
                         ASSERT_EQ(drive->currentIndex(), 2);
                         d.source->setReadable(d.folders[2], false);
                         QTest::keyClick(
                             drive, Qt::Key_Up);  // the second: unreadable, and so is the third now
                         EXPECT_EQ(drive->currentIndex(), 2);
                     },
                     {},
                     [](BadInputSweep& f) {
                         auto* drive = control<DriveList>(f.screen("Save"), "Drive1");
                         QTest::keyClick(drive, Qt::Key_Home);
                         EXPECT_EQ(drive->currentIndex(), 0);
                         EXPECT_EQ(control<FolderList>(f.screen("Save"), "Dir1")->path(),
                                   QDir::toNativeSeparators(f.saveFolder()));
                         ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Good")));
                         f.expectSavedFiles(f.savedBase(QStringLiteral("Good")));
                     }});

    cases.push_back({"Drive_UnreadableOnSaveGoesBackToTheDriveReadOnAPictureScreen",
                     [](BadInputSweep& f) {
                         const Drives d = installDrives(f);
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         QWidget& picture = f.openPictureScreen("Command3", "OpenPictureFile");
                         auto* pictureDrive = control<DriveList>(picture, "Drive1");
                         ASSERT_NE(pictureDrive, nullptr);
                         QTest::keyClick(pictureDrive, Qt::Key_End);
                         ASSERT_EQ(pictureDrive->currentIndex(), 2);
                         clickControl(picture, "Command1");
                         ASSERT_NO_FATAL_FAILURE(f.enterTask());
                         ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
                         clickControl(f.screen("OCRAResult"), "Command7");
                         auto* saveDrive = control<DriveList>(f.screen("Save"), "Drive1");
                         ASSERT_NE(saveDrive, nullptr);
                         ASSERT_EQ(saveDrive->currentIndex(), 0);
                         QTest::keyClick(saveDrive, Qt::Key_Down);
                         EXPECT_EQ(saveDrive->currentIndex(), 2);
                         EXPECT_EQ(control<FolderList>(f.screen("Save"), "Dir1")->path(),
                                   d.folders[2]);
                     },
                     {},
                     [](BadInputSweep& f) { f.aGoodSaveStillWorks(); }});

    cases.push_back(
        {"Drive_NoDrivesAtAll",
         [](BadInputSweep& f) {
             f.m_desktop.setDriveSource(std::make_shared<toolkit::FixedDriveSource>(QStringList()));
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             QWidget& picture = f.openPictureScreen("Command3", "OpenPictureFile");
             EXPECT_EQ(control<DriveList>(picture, "Drive1")->count(), 0);
             QTest::keyClick(control<DriveList>(picture, "Drive1"), Qt::Key_Down);
             f.openPicture("OpenPictureFile", QStringLiteral("red.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::red));
             ASSERT_NO_FATAL_FAILURE(f.enterTask());
             ASSERT_NO_FATAL_FAILURE(f.viewResultsAndAccept());
             clickControl(f.screen("OCRAResult"), "Command7");
             EXPECT_EQ(control<DriveList>(f.screen("Save"), "Drive1")->count(), 0);
         },
         {},
         [](BadInputSweep& f) { f.aGoodSaveStillWorks(); }});

    for (const auto& [label, mainButton, screenName] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"TaskPicture", "Command3", "OpenPictureFile"},
             {"ExtraPictures", "Command1", "OpenExtraPics"}}) {
        cases.push_back({std::string("Drive_UnreadableOn") + label + "Screen",
                         [mainButton = mainButton, screenName = screenName](BadInputSweep& f) {
                             const Drives d = installDrives(f);
                             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                             QWidget& s = f.openPictureScreen(mainButton, screenName);
                             auto* drive = control<DriveList>(s, "Drive1");
                             ASSERT_NE(drive, nullptr);
                             ASSERT_EQ(drive->currentIndex(), 0);
                             QTest::keyClick(drive, Qt::Key_Down);
                             EXPECT_EQ(drive->currentIndex(), 0);
                             EXPECT_EQ(control<FolderList>(s, "Dir1")->path(), d.folders[0]);
                             EXPECT_EQ(control<FileList>(s, "File1")->path(), d.folders[0]);
                         },
                         {},
                         [screenName = screenName](BadInputSweep& f) {
                             // The third drive holds the pictures; a picture from it is shown.
                             auto* drive = control<DriveList>(f.screen(screenName), "Drive1");
                             QTest::keyClick(drive, Qt::Key_End);
                             ASSERT_EQ(drive->currentIndex(), 2);
                             chooseFile(f.screen(screenName), QStringLiteral("red.png"));
                             clickControl(f.screen(screenName), "cmdOpen");
                             EXPECT_TRUE(f.m_desktop.messages().empty());
                             const PictureBox& box =
                                 QLatin1String(screenName) == QLatin1String("OpenPictureFile")
                                     ? f.checklist().taskPictureArea()
                                     : f.extraBox(1);
                             EXPECT_TRUE(box.isVisible());
                             EXPECT_EQ(BadInputSweep::centreOf(box), QColor(Qt::red));
                         }});
    }
    return cases;
}

// ---- Pictures that cannot be shown --------------------------------------------------------------

struct BadPicture {
    const char* label;
    QString file;  // in the picture folder; empty: no file chosen at all
    std::function<void(BadInputSweep&)> make;
    QString named;  // what the message must name
};

std::vector<BadPicture> badPictures() {
    const auto write = [](const char* name, std::function<QByteArray()> bytes) {
        return [name, bytes](BadInputSweep& f) {
            writeBytes(f.pictureFolder() + QLatin1Char('/') + QLatin1String(name), bytes());
        };
    };
    return {
        {"TextNamedLikeAJpeg", QStringLiteral("x.jpg"),
         write("x.jpg", [] { return QByteArray("not a picture\n"); }),
         QStringLiteral("{pictures}/x.jpg")},
        {"TruncatedJpeg", QStringLiteral("cut.jpg"), write("cut.jpg", truncatedJpeg),
         QStringLiteral("{pictures}/cut.jpg")},
        {"ZeroBytes", QStringLiteral("empty.png"), write("empty.png", [] { return QByteArray(); }),
         QStringLiteral("{pictures}/empty.png")},
        {"Oversized", QStringLiteral("huge.png"), write("huge.png", oversizedPng),
         QStringLiteral("{pictures}/huge.png")},
    };
}

std::vector<SweepCase> pictureCases() {
    std::vector<SweepCase> cases;
    for (const BadPicture& bad : badPictures()) {
        // The task picture: the picture shown before stays, the screen stays for another choice.
        cases.push_back({std::string("TaskPicture_") + bad.label,
                         [bad](BadInputSweep& f) {
                             bad.make(f);
                             f.snapshot();
                             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                             f.openPictureScreen("Command3", "OpenPictureFile");
                             f.openPicture("OpenPictureFile", QStringLiteral("red.png"));
                             ASSERT_TRUE(f.m_desktop.messages().empty());
                             PictureBox& area = f.checklist().taskPictureArea();
                             ASSERT_TRUE(area.isVisible());
                             ASSERT_EQ(BadInputSweep::centreOf(area), QColor(Qt::red));
                             f.openPictureScreen("Command3", "OpenPictureFile");
                             f.openPicture("OpenPictureFile", bad.file);
                             EXPECT_TRUE(f.shown("OpenPictureFile"));
                             EXPECT_TRUE(area.isVisible());
                             EXPECT_EQ(BadInputSweep::centreOf(area), QColor(Qt::red))
                                 << "the earlier picture is gone";
                         },
                         {{bad.named}},
                         [](BadInputSweep& f) {
                             f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
                             EXPECT_TRUE(f.m_desktop.messages().empty());
                             EXPECT_FALSE(f.shown("OpenPictureFile"));
                             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()),
                                       QColor(Qt::blue));
                             f.aValidTaskStillGivesItsResult();
                         }});

        // The extra pictures: the box stays free, the next good picture takes it.
        cases.push_back({std::string("ExtraPicture_") + bad.label,
                         [bad](BadInputSweep& f) {
                             bad.make(f);
                             f.snapshot();
                             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                             f.openPictureScreen("Command1", "OpenExtraPics");
                             f.openPicture("OpenExtraPics", QStringLiteral("red.png"));
                             ASSERT_TRUE(f.m_desktop.messages().empty());
                             ASSERT_EQ(f.m_state->ExtraPictureCount, 1);
                             clickControl(f.screen("ExtraPics"), "Command1");
                             f.openPictureScreen("Command1", "OpenExtraPics");
                             f.openPicture("OpenExtraPics", bad.file);
                             EXPECT_TRUE(f.shown("OpenExtraPics"));
                             EXPECT_EQ(f.m_state->ExtraPictureCount, 1);
                             EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(1)), QColor(Qt::red));
                             EXPECT_FALSE(f.extraBox(2).isVisible());
                         },
                         {{bad.named}},
                         [](BadInputSweep& f) {
                             f.openPicture("OpenExtraPics", QStringLiteral("blue.png"));
                             EXPECT_TRUE(f.m_desktop.messages().empty());
                             EXPECT_EQ(f.m_state->ExtraPictureCount, 2);
                             EXPECT_TRUE(f.extraBox(2).isVisible());
                             EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(2)), QColor(Qt::blue));
                             EXPECT_FALSE(f.extraBox(3).isVisible());
                         }});
    }

    // Pictures of an extreme shape are no fault: each is fitted as thin as it is, thinner than a
    // pixel, and the next picture is shown as usual.
    struct Thin {
        const char* label;
        QSize pixels;
        QSizeF inTaskArea, inExtraBox;  // twips
    };
    for (const Thin& thin :
         {Thin{"OnePixelWide", QSize(1, 20000), QSizeF(0.27675, 5535), QSizeF(0.27675, 5535)},
          Thin{"OnePixelHigh", QSize(20000, 1), QSizeF(3855, 0.19275), QSizeF(3495, 0.17475)}}) {
        cases.push_back({std::string("TaskPicture_") + thin.label,
                         [thin](BadInputSweep& f) {
                             f.makePicture(QStringLiteral("thin.png"), Qt::darkRed, thin.pixels);
                             f.snapshot();
                             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                             f.openPictureScreen("Command3", "OpenPictureFile");
                             f.openPicture("OpenPictureFile", QStringLiteral("thin.png"));
                             EXPECT_TRUE(f.checklist().taskPictureArea().isVisible());
                             EXPECT_FALSE(f.shown("OpenPictureFile"));
                             EXPECT_NEAR(f.m_state->FitWidth, thin.inTaskArea.width(), 1e-4);
                             EXPECT_NEAR(f.m_state->FitHeight, thin.inTaskArea.height(), 1e-4);
                         },
                         {},
                         [](BadInputSweep& f) {
                             f.openPictureScreen("Command3", "OpenPictureFile");
                             f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
                             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()),
                                       QColor(Qt::blue));
                         }});
        cases.push_back({std::string("ExtraPicture_") + thin.label,
                         [thin](BadInputSweep& f) {
                             f.makePicture(QStringLiteral("thin.png"), Qt::darkRed, thin.pixels);
                             f.snapshot();
                             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                             f.openPictureScreen("Command1", "OpenExtraPics");
                             f.openPicture("OpenExtraPics", QStringLiteral("thin.png"));
                             EXPECT_EQ(f.m_state->ExtraPictureCount, 1);
                             EXPECT_TRUE(f.extraBox(1).isVisible());
                             EXPECT_NEAR(f.m_state->FitWidth, thin.inExtraBox.width(), 1e-4);
                             EXPECT_NEAR(f.m_state->FitHeight, thin.inExtraBox.height(), 1e-4);
                         },
                         {},
                         [](BadInputSweep& f) {
                             clickControl(f.screen("ExtraPics"), "Command1");
                             f.openPictureScreen("Command1", "OpenExtraPics");
                             f.openPicture("OpenExtraPics", QStringLiteral("blue.png"));
                             EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(2)), QColor(Qt::blue));
                         }});
    }

    // Open before any file was chosen in the run.
    cases.push_back(
        {"TaskPicture_OpenWithNoFileChosen",
         [](BadInputSweep& f) {
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             clickControl(f.openPictureScreen("Command3", "OpenPictureFile"), "cmdOpen");
             EXPECT_TRUE(f.shown("OpenPictureFile"));
             EXPECT_FALSE(f.checklist().taskPictureArea().isVisible());
         },
         {{QStringLiteral("chosen")}},
         [](BadInputSweep& f) {
             f.openPicture("OpenPictureFile", QStringLiteral("green.png"));
             EXPECT_TRUE(f.checklist().taskPictureArea().isVisible());
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::green));
         }});
    cases.push_back({"ExtraPicture_OpenWithNoFileChosen",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         clickControl(f.openPictureScreen("Command1", "OpenExtraPics"), "cmdOpen");
                         EXPECT_TRUE(f.shown("OpenExtraPics"));
                         EXPECT_EQ(f.m_state->ExtraPictureCount, 0);
                     },
                     {{QStringLiteral("chosen")}},
                     [](BadInputSweep& f) {
                         f.openPicture("OpenExtraPics", QStringLiteral("green.png"));
                         EXPECT_EQ(f.m_state->ExtraPictureCount, 1);
                         EXPECT_TRUE(f.extraBox(1).isVisible());
                         EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(1)), QColor(Qt::green));
                     }});

    cases.push_back(
        {"TaskPicture_FileRemovedAfterItWasChosen",
         [](BadInputSweep& f) {
             f.makePicture(QStringLiteral("soon-gone.png"), Qt::yellow, QSize(50, 50));
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             QWidget& s = f.openPictureScreen("Command3", "OpenPictureFile");
             openFolder(s, f.pictureFolder());
             chooseFile(s, QStringLiteral("soon-gone.png"));
             ASSERT_TRUE(QFile::remove(f.pictureFolder() + QStringLiteral("/soon-gone.png")));
             f.snapshot();
             clickControl(s, "cmdOpen");
             EXPECT_TRUE(f.shown("OpenPictureFile"));
         },
         {{QStringLiteral("{pictures}/soon-gone.png")}},
         [](BadInputSweep& f) {
             f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::blue));
         }});

    cases.push_back(
        {"PictureScreens_StartingFolderRemoved",
         [](BadInputSweep& f) {
             const QString start = f.dir(QStringLiteral("start"));
             ASSERT_TRUE(QDir().mkpath(start));
             ASSERT_TRUE(QDir::setCurrent(start));
             ASSERT_TRUE(QDir().rmdir(start));
             f.snapshot();
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             f.openPictureScreen("Command3", "OpenPictureFile");
             f.openPictureScreen("Command1", "OpenExtraPics");
             for (const char* name : {"OpenPictureFile", "OpenExtraPics"}) {
                 EXPECT_FALSE(control<FolderList>(f.screen(name), "Dir1")->path().isEmpty())
                     << name << ": the folder list shows no folder";
                 EXPECT_FALSE(control<FileList>(f.screen(name), "File1")->path().isEmpty())
                     << name << ": the file list lists no folder";
             }
         },
         {},
         [](BadInputSweep& f) {
             f.openPicture("OpenExtraPics", QStringLiteral("green.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(1)), QColor(Qt::green));
             f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::blue));
         }});

    cases.push_back({"TaskPicture_FileNameWithQuotesBackslashAndNonAscii",
                     [](BadInputSweep& f) {
#ifdef Q_OS_WIN
                         const QString name = QStringLiteral("Bild 'a' \u00F6 \u4E09.png");
#else
                         const QString name = QStringLiteral("Bild 'a' \"b\" \\ \u00F6 \u4E09.png");
#endif
                         f.makePicture(name, Qt::darkGreen, QSize(40, 30));
                         f.snapshot();
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         f.openPictureScreen("Command3", "OpenPictureFile");
                         f.openPicture("OpenPictureFile", name);
                         EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()),
                                   QColor(Qt::darkGreen));
                     },
                     {},
                     [](BadInputSweep& f) { f.aValidTaskStillGivesItsResult(); }});

#ifndef Q_OS_WIN
    // A backslash is an ordinary character of a folder name here, on the way to a picture too.
    cases.push_back({"TaskPicture_InAFolderNamedWithABackslash",
                     [](BadInputSweep& f) {
                         const QString folder = f.dir(QStringLiteral("a\\b"));
                         ASSERT_TRUE(QDir().mkpath(folder));
                         QImage image(30, 40, QImage::Format_RGB32);
                         image.fill(Qt::magenta);
                         ASSERT_TRUE(image.save(folder + QStringLiteral("/c\\d.png")));
                         f.snapshot();
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         QWidget& s = f.openPictureScreen("Command3", "OpenPictureFile");
                         openFolder(s, folder);
                         chooseFile(s, QStringLiteral("c\\d.png"));
                         EXPECT_EQ(f.m_state->PicturePath, folder + QStringLiteral("/c\\d.png"));
                         clickControl(s, "cmdOpen");
                         EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()),
                                   QColor(Qt::magenta));
                     },
                     {},
                     [](BadInputSweep& f) { f.aValidTaskStillGivesItsResult(); }});
#endif

    cases.push_back(
        {"TaskPicture_ExitWithAnUndecodableFileChosen",
         [](BadInputSweep& f) {
             writeBytes(f.pictureFolder() + QStringLiteral("/x.jpg"), "not a picture\n");
             f.snapshot();
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             f.openPictureScreen("Command3", "OpenPictureFile");
             f.openPicture("OpenPictureFile", QStringLiteral("red.png"));
             f.openPictureScreen("Command3", "OpenPictureFile");
             QWidget& s = f.screen("OpenPictureFile");
             chooseFile(s, QStringLiteral("x.jpg"));
             clickControl(s, "Command1");
             EXPECT_FALSE(f.shown("OpenPictureFile"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::red));
         },
         {{QStringLiteral("{pictures}/x.jpg")}},
         [](BadInputSweep& f) {
             f.openPictureScreen("Command3", "OpenPictureFile");
             f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::blue));
         }});

    cases.push_back(
        {"PictureScreen_FolderRemovedWhileShown",
         [](BadInputSweep& f) {
             const QString sub = f.pictureFolder() + QStringLiteral("/sub");
             ASSERT_TRUE(QDir().mkpath(sub));
             ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
             QWidget& s = f.openPictureScreen("Command3", "OpenPictureFile");
             openFolder(s, f.pictureFolder());
             auto* folders = control<FolderList>(s, "Dir1");
             const auto entries = folders->findItems(QStringLiteral("sub"), Qt::MatchExactly);
             ASSERT_EQ(entries.size(), 1);
             ASSERT_TRUE(QDir().rmdir(sub));
             f.snapshot();
             BadInputSweep::clickEntry(*folders, entries.front(), true);
             EXPECT_TRUE(f.shown("OpenPictureFile"));
         },
         {{QStringLiteral("{pictures}/sub")}},
         [](BadInputSweep& f) {
             f.openPicture("OpenPictureFile", QStringLiteral("red.png"));
             EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::red));
         }});

    cases.push_back({"ExtraPicture_FifthOpen",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         for (int i = 0; i < 4; ++i) {
                             f.openPictureScreen("Command1", "OpenExtraPics");
                             f.openPicture("OpenExtraPics", QStringLiteral("red.png"));
                         }
                         ASSERT_TRUE(f.m_desktop.messages().empty());
                         f.openPictureScreen("Command1", "OpenExtraPics");
                         f.openPicture("OpenExtraPics", QStringLiteral("blue.png"));
                         EXPECT_EQ(f.m_state->ExtraPictureCount, 4);
                         EXPECT_TRUE(f.shown("OpenExtraPics"));
                     },
                     {{QStringLiteral("You have already loaded the maximum 4 pictures")}},
                     [](BadInputSweep& f) {
                         clickControl(f.screen("OpenExtraPics"), "Command1");
                         clickControl(f.checklist(), "Command4");
                         EXPECT_TRUE(f.shown("ExtraPics"));
                         for (int i = 1; i <= 4; ++i)
                             EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(i)), QColor(Qt::red));
                     }});

    cases.push_back({"ExtraPicture_ViewBeforeAnyLoaded",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         clickControl(f.checklist(), "Command4");
                         EXPECT_FALSE(f.shown("ExtraPics"));
                     },
                     {{QStringLiteral("You have not loaded any extra pictures yet")}},
                     [](BadInputSweep& f) { f.aValidTaskStillGivesItsResult(); }});
    return cases;
}

// ---- Help files and the media player ------------------------------------------------------------

std::vector<SweepCase> outsideCases() {
    std::vector<SweepCase> cases;

    cases.push_back({"Help_ReductionMeasuresMissing",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         clickControl(f.screen("OCRAResult"), "Command3");
                         EXPECT_TRUE(f.shown("OCRAResult"));
                     },
                     {{QStringLiteral("{app}/reduction measures/helpfile.hlp")}},
                     [](BadInputSweep& f) {
                         const Captions first = f.captions();
                         ASSERT_NO_FATAL_FAILURE(f.backAndViewAgain());
                         EXPECT_EQ(f.captions(), first);
                     }});

    cases.push_back({"Help_F1OnTheChecklistWithTheFileMissing",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         QTest::keyClick(&f.checklist(), Qt::Key_F1);
                     },
                     {{QStringLiteral("{helpfile}")}},
                     [](BadInputSweep& f) { f.aValidTaskStillGivesItsResult(); }});

    cases.push_back({"Help_F1AfterTheResultsScreenSetTheGeneralHelpFile",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachResults());
                         QTest::mouseMove(&f.screen("OCRAResult"), QPoint(4, 4));
                         ASSERT_EQ(f.m_flow->helpFiles().applicationHelpFile(),
                                   QStringLiteral("\\Helpfile\\helpfile.hlp"));
                         QTest::keyClick(&f.screen("OCRAResult"), Qt::Key_F1);
                     },
                     {{QStringLiteral("{app}/Helpfile/helpfile.hlp")}},
                     [](BadInputSweep& f) {
                         QWidget& save = f.openSave(f.saveFolder());
                         EXPECT_TRUE(save.isVisible());
                         f.aGoodSaveStillWorks();
                     }});

#ifndef Q_OS_WIN
    cases.push_back({"Video_NoMediaPlayerAnywhere",
                     [](BadInputSweep& f) {
                         const QString empty = f.dir(QStringLiteral("emptybin"));
                         ASSERT_TRUE(QDir().mkpath(empty));
                         f.snapshot();
                         f.setPathTo(empty);
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         clickControl(f.checklist(), "Command6");
                         // Every program tried is named in the message.
                         const QStringList tried = f.m_desktop.takeStartedPrograms();
                         EXPECT_TRUE(tried.contains(QStringLiteral("mplayer2.exe")));
                         ASSERT_EQ(f.m_desktop.messages().size(), 1u);
                         for (const QString& program : tried) {
                             EXPECT_TRUE(f.m_desktop.messages().front().text.contains(program))
                                 << program.toStdString();
                         }
                         EXPECT_TRUE(f.shown("Main3"));
                     },
                     {{QStringLiteral("mplayer2.exe")}},
                     [](BadInputSweep& f) {
                         // A player appears: the next click starts it, without a message.
                         f.m_desktop.setStartablePrograms({QStringLiteral("vlc")});
                         clickControl(f.checklist(), "Command6");
                         EXPECT_TRUE(
                             f.m_desktop.takeStartedPrograms().contains(QStringLiteral("vlc")));
                         EXPECT_TRUE(f.m_desktop.messages().empty());
                         f.aValidTaskStillGivesItsResult();
                     }});

#endif
    return cases;
}

// ---- Closing every screen by its frame, and Exit on every screen --------------------------------

// Brings the run to a screen: the steps an assessor takes to see it.
using Reach = std::function<void(BadInputSweep&)>;

struct ScreenToLeave {
    const char* label;
    const char* screen;
    Reach reach;
    const char* exitButton;  // nullptr: the screen has none
    bool endsTheProgram;
    // What is still on view after the screen went, and works.
    std::function<void(BadInputSweep&)> stillUsable;
};

std::vector<ScreenToLeave> screensToLeave() {
    const Reach caution = [](BadInputSweep&) {};
    const Reach employee = [](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(f.acceptCaution()); };
    const Reach taskCount = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.acceptCaution());
        ASSERT_NO_FATAL_FAILURE(f.enterEmployee("Ann", "7", "Hall 1"));
    };
    const Reach checklist = [](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1)); };
    const Reach cautionBeforeResults = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
        ASSERT_NO_FATAL_FAILURE(f.enterTask());
        clickControl(f.checklist(), "Command2");
        ASSERT_TRUE(f.shown("CautionStatement"));
    };
    const Reach results = [](BadInputSweep& f) { ASSERT_NO_FATAL_FAILURE(f.reachResults()); };
    const Reach save = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachResults());
        f.openSave(f.saveFolder());
        ASSERT_NO_FATAL_FAILURE(BadInputSweep::retype(f.nameBox(), QStringLiteral("As left")));
    };
    const Reach overwrite = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachResults());
        f.openSave(f.saveFolder());
        ASSERT_NO_FATAL_FAILURE(f.saveAs(QStringLiteral("Other")));
        ASSERT_TRUE(f.shown("OverwriteFile"));
    };
    const Reach openPicture = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
        f.openPictureScreen("Command3", "OpenPictureFile");
    };
    const Reach openExtra = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
        f.openPictureScreen("Command1", "OpenExtraPics");
    };
    const Reach viewer = [](BadInputSweep& f) {
        ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
        f.openPictureScreen("Command1", "OpenExtraPics");
        f.openPicture("OpenExtraPics", QStringLiteral("red.png"));
        ASSERT_TRUE(f.shown("ExtraPics"));
    };

    const auto saveAgain = [](BadInputSweep& f) {
        EXPECT_TRUE(f.shown("OCRAResult"));
        clickControl(f.screen("OCRAResult"), "Command7");
        ASSERT_TRUE(f.shown("Save"));
        EXPECT_EQ(f.nameBox()->text(), QStringLiteral("As left"));
        f.aGoodSaveStillWorks();
    };
    const auto saveUnderAnotherName = [](BadInputSweep& f) {
        EXPECT_TRUE(f.shown("Save"));
        f.aGoodSaveStillWorks(QStringLiteral("Fresh"));
    };
    const auto pictureAgain = [](BadInputSweep& f) {
        EXPECT_TRUE(f.shown("Main3"));
        f.openPictureScreen("Command3", "OpenPictureFile");
        f.openPicture("OpenPictureFile", QStringLiteral("blue.png"));
        EXPECT_EQ(BadInputSweep::centreOf(f.checklist().taskPictureArea()), QColor(Qt::blue));
        f.aValidTaskStillGivesItsResult();
    };
    const auto extraAgain = [](BadInputSweep& f) {
        EXPECT_TRUE(f.shown("Main3"));
        f.openPictureScreen("Command1", "OpenExtraPics");
        f.openPicture("OpenExtraPics", QStringLiteral("blue.png"));
        EXPECT_TRUE(f.shown("ExtraPics"));
        EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(f.m_state->ExtraPictureCount)),
                  QColor(Qt::blue));
    };
    const auto viewerAgain = [](BadInputSweep& f) {
        EXPECT_TRUE(f.shown("Main3"));
        clickControl(f.checklist(), "Command4");
        EXPECT_TRUE(f.shown("ExtraPics"));
        EXPECT_EQ(BadInputSweep::centreOf(f.extraBox(1)), QColor(Qt::red));
    };

    return {
        {"CautionStatement", "CautionStatement", caution, "Command2", true, nullptr},
        {"EmployeeDetails", "EmployeeDetails", employee, "Command2", true, nullptr},
        {"OCRATaskNo", "OCRATaskNo", taskCount, "Command1", true, nullptr},
        {"Main3", "Main3", checklist, "Command8", true, nullptr},
        {"CautionBeforeResults", "CautionStatement", cautionBeforeResults, "Command2", true,
         nullptr},
        {"OCRAResult", "OCRAResult", results, "Command1", true, nullptr},
        {"Save", "Save", save, "Command2", false, saveAgain},
        {"OverwriteFile", "OverwriteFile", overwrite, nullptr, false, saveUnderAnotherName},
        {"OpenPictureFile", "OpenPictureFile", openPicture, "Command1", false, pictureAgain},
        {"OpenExtraPics", "OpenExtraPics", openExtra, "Command1", false, extraAgain},
        {"ExtraPics", "ExtraPics", viewer, "Command1", false, viewerAgain},
    };
}

std::vector<SweepCase> leavingCases() {
    std::vector<SweepCase> cases;
    for (const ScreenToLeave& s : screensToLeave()) {
        cases.push_back({std::string("ClosedByFrame_") + s.label,
                         [s](BadInputSweep& f) {
                             ASSERT_NO_FATAL_FAILURE(s.reach(f));
                             f.snapshot();
                             QWidget& w = f.screen(s.screen);
                             ASSERT_TRUE(w.isVisible());
                             w.close();
                             EXPECT_FALSE(w.isVisible());
                         },
                         {{}, -1, s.endsTheProgram, false},
                         s.stillUsable});
        if (s.exitButton == nullptr) continue;
        cases.push_back({std::string("Exit_") + s.label,
                         [s](BadInputSweep& f) {
                             ASSERT_NO_FATAL_FAILURE(s.reach(f));
                             f.snapshot();
                             QWidget& w = f.screen(s.screen);
                             ASSERT_TRUE(w.isVisible());
                             clickControl(w, s.exitButton);
                             EXPECT_FALSE(w.isVisible());
                         },
                         {{}, -1, s.endsTheProgram, false},
                         s.stillUsable});
    }
    return cases;
}

// Exit while other screens are open: everything goes.
std::vector<SweepCase> exitAnyMomentCases() {
    std::vector<SweepCase> cases;
    cases.push_back({"Exit_ChecklistWithBothPictureScreensOpen",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(f.reachChecklist(1));
                         f.openPictureScreen("Command3", "OpenPictureFile");
                         f.openPictureScreen("Command1", "OpenExtraPics");
                         f.snapshot();
                         clickControl(f.checklist(), "Command8");
                     },
                     {{}, -1, true, false},
                     {}});
    cases.push_back({"Exit_ResultsWithTheOverwriteQuestionOpen",
                     [](BadInputSweep& f) {
                         ASSERT_NO_FATAL_FAILURE(saveFromResults(f, QStringLiteral("Other")));
                         ASSERT_TRUE(f.shown("OverwriteFile"));
                         clickControl(f.screen("OCRAResult"), "Command1");
                     },
                     {{}, -1, true, false},
                     {}});
    return cases;
}

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> all;
    for (auto part : {listTextCases(), checklistCases(), employeeCases(), saveCases(), driveCases(),
                      pictureCases(), outsideCases(), leavingCases(), exitAnyMomentCases()}) {
        for (SweepCase& c : part) all.push_back(std::move(c));
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Sweep, BadInputSweep, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return info.param.name;
                         });

}  // namespace

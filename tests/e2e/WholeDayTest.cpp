// A whole working day entered the way an assessor enters it: the real screens, driven by the
// names of their controls with mouse and key events, from the caution statement to the saved
// files. The expected scores are worked out here from the task values with a small table of
// multipliers of the test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "flow/Flow.h"
#include "flow/Main3.h"
#include "flow/toolkit/widgets/TabControl.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "pictures/Pictures.h"
#include "tests/e2e/ScreenDriver.h"

namespace {

using namespace e2e;

// ---- The test's own model of the checklist ----------------------------------------------------

const char* const kForce[] = {"Nothing at all",
                              "Very Very Weak",
                              "Very Weak",
                              "Quite Weak",
                              "Weak",
                              "Weak - Moderate",
                              "Moderate",
                              "Moderate - Somewhat Strong",
                              "Somewhat Strong - Very Strong",
                              "Strong"};
const double kForceFactor[] = {1, 0.85, 0.75, 0.65, 0.55, 0.45, 0.35, 0.2, 0.1, 0.01};
const double kRecoveryFactor[] = {1, 0.9, 0.8, 0.7, 0.6, 0.45, 0.25, 0.1, 0, 0, 0};
// Grip base per grip (Tight, Pinch, Palmar, Hook, Keying, Wide) and fraction (1/3, 2/3, 3/3).
const int kGripBase[6][3] = {{2, 4, 6}, {3, 6, 9}, {4, 8, 12}, {4, 8, 12}, {4, 8, 12}, {1, 2, 3}};

double postureFactor(int score) {
    if (score <= 3) return 1;
    if (score <= 7) return 0.7;
    if (score <= 11) return 0.6;
    if (score <= 15) return 0.5;
    return 0.3;
}

struct Side {
    int frequency = 0;
    int hours = 0;  // 0..10
    bool typedHours = false;
    int force = 0;     // index into kForce
    int shoulder = 0;  // 0 none, 1..3 thirds
    bool shoulderStereo = false;
    bool armRaised = false;
    int angle = 0;  // 0 none, 1 60°, 2 40°, 3 20°
    int elbow = 0;
    bool elbowStereo = false;
    int wrist = 0;
    bool wristStereo = false, wristBent = false;
    int grip = 1;  // 1..6
    int gripFraction = 0;
    bool fingerStereo = false, gripHeld = false;

    int postureScore() const {
        const int sh =
            std::min(16, 4 * shoulder + 4 * shoulderStereo + 4 * armRaised + 4 * (angle != 0));
        const int el = std::min(16, 4 * elbow + 4 * elbowStereo);
        const int wr = std::min(16, 4 * wrist + 4 * wristStereo + 4 * wristBent);
        const int gr = std::min(16, (gripFraction ? kGripBase[grip - 1][gripFraction - 1] : 0) +
                                        4 * fingerStereo + 4 * gripHeld);
        return std::max({sh, el, wr, gr});
    }
    // Multiplied in the order the checklist's formula gives.
    double reference(int duration) const {
        return double(frequency) * kForceFactor[force] * postureFactor(postureScore()) * 1.0 *
               duration * kRecoveryFactor[hours];
    }
};

struct Task {
    int duration = 0;  // a multiple of 10
    int cycle = 0;
    Side left, right;
};

Task dayTask(int i) {  // i = 1..15, every task different, both sides different
    Task t;
    t.duration = 10 * (i + 2);
    t.cycle = i + 3;
    t.left.frequency = 10 + i;
    t.right.frequency = 20 + 2 * i;
    t.left.hours = i % 8;
    t.right.hours = (i * 3) % 8;
    t.right.typedHours = (i % 4 == 0);
    t.left.force = i % 10;
    t.right.force = (i + 3) % 10;
    t.left.shoulder = i % 4;
    t.left.shoulderStereo = i % 2;
    t.left.armRaised = i % 3 == 0;
    t.left.angle = i % 4;
    t.left.elbow = (i + 1) % 4;
    t.left.elbowStereo = i % 5 == 0;
    t.left.wrist = (i + 2) % 4;
    t.left.wristStereo = i % 3 == 1;
    t.left.wristBent = i % 2 == 0;
    t.left.grip = i % 6 + 1;
    t.left.gripFraction = (i + 1) % 4;
    t.left.fingerStereo = i % 4 == 1;
    t.left.gripHeld = i % 5 == 2;
    t.right.shoulder = (i + 1) % 4;
    t.right.shoulderStereo = i % 3 == 2;
    t.right.armRaised = i % 2 == 1;
    t.right.angle = (i + 2) % 4;
    t.right.elbow = i % 4;
    t.right.elbowStereo = i % 2 == 0;
    t.right.wrist = (i + 3) % 4;
    t.right.wristStereo = i % 4 == 3;
    t.right.wristBent = i % 3 == 0;
    t.right.grip = (i + 2) % 6 + 1;
    t.right.gripFraction = i % 4;
    t.right.fingerStereo = i % 2 == 1;
    t.right.gripHeld = i % 3 == 1;
    return t;
}

std::string shown(double score) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", score);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string area(double score) {
    if (score <= 0.75) return "Green Area - The condition examined is fully acceptable";
    if (score >= 4)
        return "Red Area - Definitely Significant - the higher the value the higher the risk. "
               "Actions should be "
               "undertaken to improve working conditions, as well as close monitoring for induced "
               "effects";
    return "Yellow Area - Borderline (Uncertain) - though exposure is not substantial, it may be "
           "significant and "
           "therefore careful monitoring for induced health effects should be introduced.";
}

// ---- Entering a task on the checklist screen ----------------------------------------------------

const char* const kLeftShoulder[] = {"Option1(3)", "Option1(4)", "Option1(5)"};
const char* const kRightShoulder[] = {"Option1(0)", "Option1(1)", "Option1(2)"};
const char* const kLeftElbow[] = {"Option2(3)", "Option2(4)", "Option2(5)"};
const char* const kRightElbow[] = {"Option2(0)", "Option2(1)", "Option2(2)"};
const char* const kLeftWrist[] = {"Option3(3)", "Option3(4)", "Option3(5)"};
const char* const kRightWrist[] = {"Option3(8)", "Option3(7)", "Option3(6)"};
const char* const kLeftGripFraction[] = {"Option3(2)", "Option3(1)", "Option3(0)"};
const char* const kRightGripFraction[] = {"Option3(9)", "Option3(10)", "Option3(11)"};
const char* const kLeftAngle[] = {"Option9", "Option8", "Option7"};
const char* const kRightAngle[] = {"Option4", "Option5", "Option6"};
const char* const kLeftGrip[] = {"Option15", "Option14", "Option13",
                                 "Option12", "Option11", "Option10"};
const char* const kRightGrip[] = {"Option16", "Option17", "Option18",
                                  "Option19", "Option20", "Option21"};

void enterSide(Main3& screen, const Side& s, bool right) {
    TabControl& tabs = screen.tabControl();
    clickTab(tabs, right ? 1 : 0);
    pressUp(screen, right ? "VScroll4" : "VScroll3", s.frequency);
    const QString hours =
        s.typedHours ? QStringLiteral(" %1 ").arg(s.hours) : QString::number(s.hours);
    typeInList(screen, right ? "Combo2" : "Combo3", hours);
    typeInList(screen, right ? "Combo4" : "Combo1", QString::fromLatin1(kForce[s.force]));

    clickTab(tabs, right ? 3 : 2);
    if (s.shoulder) clickControl(screen, (right ? kRightShoulder : kLeftShoulder)[s.shoulder - 1]);
    if (s.shoulderStereo) clickControl(screen, right ? "Check1" : "Check6");
    if (s.armRaised) clickControl(screen, right ? "Check3" : "Check4");
    if (s.angle) clickControl(screen, (right ? kRightAngle : kLeftAngle)[s.angle - 1]);
    if (s.elbow) clickControl(screen, (right ? kRightElbow : kLeftElbow)[s.elbow - 1]);
    if (s.elbowStereo) clickControl(screen, right ? "Check2" : "Check5");

    clickTab(tabs, right ? 5 : 4);
    if (s.wrist) clickControl(screen, (right ? kRightWrist : kLeftWrist)[s.wrist - 1]);
    if (s.wristStereo) clickControl(screen, right ? "Check9" : "Check7");
    if (s.wristBent) clickControl(screen, right ? "Check10" : "Check8");
    clickControl(screen, (right ? kRightGrip : kLeftGrip)[s.grip - 1]);
    if (s.gripFraction)
        clickControl(screen, (right ? kRightGripFraction : kLeftGripFraction)[s.gripFraction - 1]);
    if (s.fingerStereo) clickControl(screen, right ? "Check13" : "Check11");
    if (s.gripHeld) clickControl(screen, right ? "Check14" : "Check12");
}

void enterTask(Main3& screen, const Task& t) {
    clickTab(screen.tabControl(), 0);
    pressUp(screen, "VScroll2", t.duration / 10);  // arrow step 10
    pressUp(screen, "VScroll1", t.cycle);
    enterSide(screen, t.left, false);
    enterSide(screen, t.right, true);
}

class WholeDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::Recorder::start();
        ASSERT_TRUE(m_dir.isValid());
    }
    QTemporaryDir m_dir;
};

TEST_F(WholeDayTest, FifteenTasksFromTheCautionStatementToTheSavedFiles) {
    // Pictures for the task picture and the four extra pictures.
    const QString pictures = m_dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (int i = 0; i < 2; ++i) {
        QImage image(i ? 300 : 400, i ? 400 : 300, QImage::Format_RGB32);
        image.fill(i ? Qt::darkGreen : Qt::darkBlue);
        ASSERT_TRUE(image.save(pictures + QStringLiteral("/photo%1.png").arg(i)));
    }
    const QString saveFolder = m_dir.filePath(QStringLiteral("results"));
    QDir().mkpath(saveFolder);
    const QString base = saveFolder + QStringLiteral("/Ann O'Brien OCRA Analysis");
    {
        QFile old(base + QStringLiteral(".txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier save\r\n");
    }

    AssessmentState state;
    AssessmentFlow flow(state);
    flow.start();

    // Caution statement, employee, task count.
    clickControl(screen("CautionStatement"), "Command1");
    QWidget& employee = screen("EmployeeDetails");
    typeInto(employee, "Text1", QStringLiteral("Ann O'Brien"));
    typeInto(employee, "Text2", QStringLiteral("E-1'2"));
    typeInto(employee, "Text3", QStringLiteral("Hall 3, line 2"));
    QTest::keyClick(control<QLineEdit>(employee, "Text3"), Qt::Key_Return);
    QWidget& taskNo = screen("OCRATaskNo");
    pressUp(taskNo, "VScroll1", 20);  // stops at 15
    QTest::keyClick(control<Spinner>(taskNo, "VScroll1"), Qt::Key_Return);
    ASSERT_EQ(state.TaskCount, 15);

    auto& main3 = static_cast<Main3&>(screen("Main3"));
    ASSERT_TRUE(main3.isVisible());

    // A task picture and four extra pictures beside the checklist.
    clickControl(main3, "Command3");
    QWidget& openPicture = screen("OpenPictureFile");
    openFolder(openPicture, pictures);
    chooseFile(openPicture, QStringLiteral("photo0.png"));
    clickControl(openPicture, "cmdOpen");
    EXPECT_TRUE(main3.taskPictureArea().isVisible());
    EXPECT_FALSE(openPicture.isVisible());
    for (int i = 0; i < 4; ++i) {
        clickControl(main3, "Command1");
        QWidget& openExtra = screen("OpenExtraPics");
        openFolder(openExtra, pictures);
        chooseFile(openExtra, QStringLiteral("photo%1.png").arg(i % 2));
        clickControl(openExtra, "cmdOpen");
    }
    QWidget& viewer = screen("ExtraPics");
    EXPECT_TRUE(viewer.isVisible());
    for (const char* box : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
        EXPECT_TRUE(control<QWidget>(viewer, box)->isVisible()) << box;
    }
    EXPECT_EQ(state.ExtraPictureCount, 4);
    clickControl(viewer, "Command1");

    // Fifteen tasks.
    double actualLeft = 0, actualRight = 0, referenceLeft = 0, referenceRight = 0;
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(control<QLabel>(main3, "Label19")->text(), QStringLiteral("Task %1").arg(i));
        const Task t = dayTask(i);
        enterTask(main3, t);
        ASSERT_TRUE(toolkit::Recorder::messages().empty());
        actualLeft += double(t.left.frequency) * t.duration;
        actualRight += double(t.right.frequency) * t.duration;
        referenceLeft += t.left.reference(t.duration);
        referenceRight += t.right.reference(t.duration);
        clickControl(main3, i < 15 ? "Command5" : "Command2");
        ASSERT_TRUE(toolkit::Recorder::messages().empty())
            << toolkit::Recorder::messages().front().text.toStdString();
    }
    const std::string leftScore = shown(actualLeft / referenceLeft);
    const std::string rightScore = shown(actualRight / referenceRight);

    // Results through the caution statement.
    QWidget& caution = screen("CautionStatement");
    ASSERT_TRUE(caution.isVisible());
    EXPECT_FALSE(main3.isVisible());
    clickControl(caution, "Command1");
    QWidget& results = screen("OCRAResult");
    ASSERT_TRUE(results.isVisible());
    EXPECT_EQ(control<QLabel>(results, "Label2")->text().toStdString(), leftScore);
    EXPECT_EQ(control<QLabel>(results, "Label3")->text().toStdString(), rightScore);
    EXPECT_EQ(control<QLabel>(results, "Label9")->text().toStdString(),
              area(actualLeft / referenceLeft));
    EXPECT_EQ(control<QLabel>(results, "Label8")->text().toStdString(),
              area(actualRight / referenceRight));

    // Back, a changed entry, and View Results again: the same result.
    clickControl(results, "Command2");
    ASSERT_TRUE(main3.isVisible());
    clickTab(main3.tabControl(), 1);
    pressUp(main3, "VScroll4", 7);
    clickControl(main3, "Command2");
    ASSERT_TRUE(toolkit::Recorder::messages().empty());
    clickControl(caution, "Command1");
    EXPECT_EQ(control<QLabel>(results, "Label2")->text().toStdString(), leftScore);
    EXPECT_EQ(control<QLabel>(results, "Label3")->text().toStdString(), rightScore);

    // Save into the results folder: the text file exists, so the question comes; Overwrite.
    clickControl(results, "Command7");
    QWidget& save = screen("Save");
    EXPECT_EQ(control<QLineEdit>(save, "Text1")->text(), QStringLiteral("Ann O'Brien"));
    openFolder(save, saveFolder);
    clickControl(save, "Command1");
    QWidget& question = screen("OverwriteFile");
    ASSERT_TRUE(question.isVisible());
    EXPECT_TRUE(control<QLineEdit>(save, "Text1")->text().isEmpty());
    EXPECT_FALSE(toolkit::Recorder::programEnded());
    clickControl(question, "Command3");
    const auto messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("File Saved"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("QUELVAR"));
    EXPECT_TRUE(toolkit::Recorder::programEnded());

    // The text file, byte for byte.
    const std::string lines[14] = {"OCRA Score - Left Arm",
                                   leftScore,
                                   "Recommendation - Left Arm",
                                   area(actualLeft / referenceLeft),
                                   "OCRA Score - Right Arm",
                                   rightScore,
                                   "Recommendation Level - Right Arm",
                                   area(actualRight / referenceRight),
                                   "Employee Name:",
                                   "Ann OBrien",
                                   "Employee ID:",
                                   "E-12",
                                   "Employee Location",
                                   "Hall 3, line 2"};
    std::string expected;
    for (const auto& line : lines) expected += "\"" + line + "\"\r\n";
    QFile text(base + QStringLiteral(".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().toStdString(), expected);

    // The database file: both tables, their columns in order, one row each.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wholeday"));
        db.setDatabaseName(base + QStringLiteral(".mdb"));
        ASSERT_TRUE(db.open());
        struct TableCase {
            const char* table;
            std::vector<std::string> columns;
            std::vector<std::string> row;
        };
        const TableCase tables[] = {
            {"EmployeeDetails",
             {"Employee Name", "Employee Number", "Employee Location"},
             {"Ann OBrien", "E-12", "Hall 3, line 2"}},
            {"OCRAResult",
             {"OCRA Score - Left Arm", "Recommendation - Left Arm", "OCRA Score - Right Arm",
              "Recommendation Level - Right Arm"},
             {leftScore, area(actualLeft / referenceLeft), rightScore,
              area(actualRight / referenceRight)}},
        };
        for (const auto& t : tables) {
            SCOPED_TRACE(t.table);
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(t.table))));
            const QSqlRecord record = q.record();
            ASSERT_EQ(record.count(), int(t.columns.size()));
            for (int c = 0; c < record.count(); ++c)
                EXPECT_EQ(record.fieldName(c).toStdString(), t.columns[c]);
            ASSERT_TRUE(q.next());
            for (int c = 0; c < record.count(); ++c)
                EXPECT_EQ(q.value(c).toString().toStdString(), t.row[c]);
            EXPECT_FALSE(q.next());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wholeday"));
}

}  // namespace

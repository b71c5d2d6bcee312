// SPDX-License-Identifier: GPL-3.0-or-later
// A task's video played and marked through the real screens, by keyboard: the checklist filled
// from the marks, the marks saved with the day and opened again with it, and a video that is no
// longer there named once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "Driver.h"
#include "RecordingDesktop.h"
#include "Steps.h"
#include "flow/Main3.h"
#include "results/SavedAssessment.h"
#include "tests/support/FixedDriveSource.h"
#include "tests/support/FolderWaitBox.h"
#include "tests/support/SavedFiles.h"
#include "tests/video/VideoClips.h"
#include "toolkit/AssessmentState.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"

namespace {

using namespace testkit;

const QString kChecklist = QStringLiteral("Main3");
const QString kPlayer = QStringLiteral("VideoPlayer");
constexpr int kWidth = 320;
constexpr int kHeight = 240;

Main3& checklist() {
    return static_cast<Main3&>(screen(kChecklist));
}
VideoPlayer& player() {
    return static_cast<VideoPlayer&>(screen(kPlayer));
}

// Waits until the player shows the frame, by its number drawn in the picture.
void expectFrame(std::int64_t frame) {
    VideoView& view = player().view();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view.isOpen() && view.frame() == frame &&
                   numberShown(view.picture(), kWidth, kHeight) == frame;
        },
        20000))
        << "wanted frame " << frame << ", the player is at " << view.frame();
}

// Steps to the frame by the arrow keys, as the assessor does, and presses the mark's key.
void markAt(std::int64_t frame, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    VideoView& view = player().view();
    while (view.frame() != frame) {
        const std::int64_t from = view.frame();
        QTest::keyClick(&player(), from < frame ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_NO_FATAL_FAILURE(expectFrame(from < frame ? from + 1 : from - 1));
    }
    QTest::keyClick(&player(), key, modifiers);
}

class VideoDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
        m_clip = m_videos.filePath(QStringLiteral("station 1.mp4"));
        ASSERT_TRUE(makeNumberedClip(m_clip, kWidth, kHeight, 25, 4.0));
    }

    // Play Video on the checklist, the clip chosen in the desktop's dialog when it asks.
    void playVideo() {
        ASSERT_NO_FATAL_FAILURE(click(kChecklist, QStringLiteral("Command6")));
        ASSERT_TRUE(shown(kPlayer));
        QApplication::setActiveWindow(&player());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&player()));
        ASSERT_NO_FATAL_FAILURE(expectFrame(0));
    }

    ProgramRun m_run{ProgramRun::Start::Later};
    QTemporaryDir m_videos;
    QTemporaryDir m_saved;
    QString m_clip;
};

TEST_F(VideoDayTest, MarksFillTheChecklistAndComeBackWithTheSavedDay) {
    m_run.restart();
    ASSERT_NO_FATAL_FAILURE(reachChecklist(1));
    m_run.desktop().queueChosenFiles({m_clip});
    ASSERT_NO_FATAL_FAILURE(playVideo());
    ASSERT_EQ(m_run.desktop().fileDialogs().size(), 1u);
    EXPECT_EQ(player().windowTitle(), QStringLiteral("Video - Task 1"));

    // The two cycles of kTwoCycles, the left wrist bent in the posture region.
    control<QComboBox>(kPlayer, QStringLiteral("postureJoint"))->setCurrentIndex(2);
    for (const KeyedMark& mark : kTwoCycles) {
        ASSERT_NO_FATAL_FAILURE(markAt(mark.frame, mark.key, mark.modifiers));
    }
    const std::vector<scoring::VideoMark> marks = player().marks().marks();
    ASSERT_EQ(marks.size(), 9u);
    EXPECT_EQ(m_run.record().TaskVideos.at(0).Marks, marks);
    EXPECT_EQ(m_run.record().TaskVideos.at(0).FramesPerSecond, 25.0);

    // Nothing reaches the checklist before Use for this task; the fractions wait for the answer.
    const bool decimal = Main3::kFrequencyTakesDecimal;
    const scoring::TaskChecklist untouched = checklist().readTask();
    m_run.desktop().queueAnswer(true);
    QTest::keyClick(&player(), Qt::Key_U, Qt::ControlModifier);
    const scoring::TaskChecklist filled = checklist().readTask();
    EXPECT_EQ(filled.Left.CycleTime, "2");
    EXPECT_EQ(filled.Right.CycleTime, "2");
    EXPECT_EQ(filled.Left.ActionFrequency, decimal ? "56.3" : "56");
    EXPECT_EQ(filled.Right.ActionFrequency, decimal ? "18.8" : "19");
    EXPECT_EQ(untouched.Left.WristFraction, scoring::CycleFraction::None);
    EXPECT_EQ(filled.Left.WristFraction, scoring::CycleFraction::TwoThirds);
    ASSERT_EQ(m_run.desktop().questions().size(), 1);
    EXPECT_TRUE(m_run.desktop().questions().front().contains(
        QStringLiteral("Left wrist: 2/3 of cycle time (50% of the cycle)")))
        << m_run.desktop().questions().front().toStdString();

    // The rest of the task, the results and a save.
    scoring::TaskChecklist task = filled;
    for (scoring::SideChecklist* side : {&task.Left, &task.Right}) {
        side->TaskDuration = "10";
        side->RecoveryHours = "0";
        side->ForceLevel = "Nothing at all";
        side->GripType = scoring::GripKind::WideGrip;
    }
    checklist().showTask(task);
    ASSERT_NO_FATAL_FAILURE(viewResultsAndAccept());
    EXPECT_TRUE(m_run.takeMessageTexts().empty());
    ASSERT_NO_FATAL_FAILURE(openSave(m_saved.path()));
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("Day")));
    ASSERT_TRUE(m_run.desktop().programEnded());

    const QString file = m_saved.filePath(QStringLiteral("Day OCRA Analysis.mdb"));
    const saved::OpenOutcome outcome = saved::ReadSavedAssessment(file);
    ASSERT_TRUE(outcome.assessment.has_value()) << outcome.message.toStdString();
    ASSERT_EQ(outcome.assessment->Videos.size(), 1u);
    const saved::SavedVideo& video = outcome.assessment->Videos.front();
    EXPECT_EQ(video.Task, 1);
    EXPECT_EQ(video.File, QFile::encodeName(m_clip));
    EXPECT_EQ(video.FramesPerSecond, 25.0);
    EXPECT_EQ(video.Marks, marks);
    const auto rows = savedfiles::readDatabase(file).content[QStringLiteral("VideoMarks")].rows;
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[3],
              (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("Left action"),
                           QStringLiteral("10"), QString(), QStringLiteral("0.4")}));

    // Opened again: the player shows the same video with the same marks, without asking.
    m_run.restart(file);
    ASSERT_NO_FATAL_FAILURE(acceptCaution());
    EXPECT_TRUE(m_run.takeMessageTexts().empty());
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("EmployeeDetails"), QStringLiteral("Command1")));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("OCRATaskNo"), QStringLiteral("Command2")));
    ASSERT_NO_FATAL_FAILURE(playVideo());
    EXPECT_TRUE(m_run.desktop().fileDialogs().empty());
    EXPECT_EQ(player().marks().marks(), marks);
    EXPECT_EQ(player().figures().Cycles, 2);

    // The video moved away: named once on opening; Play Video asks for it and keeps the marks.
    const QString moved = m_videos.filePath(QStringLiteral("moved.mp4"));
    ASSERT_TRUE(QFile::rename(m_clip, moved));
    m_run.restart(file);
    ASSERT_NO_FATAL_FAILURE(acceptCaution());
    const std::vector<QString> messages = m_run.takeMessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(m_clip)))
        << messages.front().toStdString();
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("EmployeeDetails"), QStringLiteral("Command1")));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("OCRATaskNo"), QStringLiteral("Command2")));
    m_run.desktop().queueChosenFiles({moved});
    ASSERT_NO_FATAL_FAILURE(playVideo());
    ASSERT_EQ(m_run.desktop().fileDialogs().size(), 1u);
    EXPECT_EQ(m_run.desktop().fileDialogs().front().folder, m_videos.path());
    EXPECT_EQ(player().view().path(), moved);
    EXPECT_EQ(player().marks().marks(), marks);
    EXPECT_TRUE(m_run.takeMessageTexts().empty());
    EXPECT_TRUE(m_run.desktop().questions().empty());
}

// A task whose entries pass, for Next Task.
scoring::TaskChecklist plainTask() {
    scoring::TaskChecklist task;
    for (scoring::SideChecklist* side : {&task.Left, &task.Right}) {
        side->TaskDuration = "10";
        side->CycleTime = "2";
        side->ActionFrequency = "10";
        side->RecoveryHours = "0";
        side->ForceLevel = "Nothing at all";
        side->GripType = scoring::GripKind::WideGrip;
    }
    return task;
}

TEST_F(VideoDayTest, EachTaskKeepsItsOwnVideoAndMarks) {
    m_run.restart();
    ASSERT_NO_FATAL_FAILURE(reachChecklist(2));
    m_run.desktop().queueChosenFiles({m_clip});
    ASSERT_NO_FATAL_FAILURE(playVideo());
    ASSERT_NO_FATAL_FAILURE(markAt(0, Qt::Key_C));
    ASSERT_NO_FATAL_FAILURE(markAt(2, Qt::Key_C));

    // Next Task: the player, still on view, shows the second task without a video or marks.
    checklist().showTask(plainTask());
    ASSERT_NO_FATAL_FAILURE(click(kChecklist, QStringLiteral("Command5")));
    EXPECT_TRUE(m_run.takeMessageTexts().empty());
    EXPECT_EQ(player().windowTitle(), QStringLiteral("Video - Task 2"));
    EXPECT_FALSE(player().view().isOpen());
    EXPECT_TRUE(player().marks().marks().empty());
    EXPECT_EQ(caption(kPlayer, QStringLiteral("timeShown")), QStringLiteral("No video open"));
    ASSERT_EQ(m_run.record().TaskVideos.size(), 2u);
    EXPECT_EQ(m_run.record().TaskVideos[0].File, m_clip);
    EXPECT_EQ(m_run.record().TaskVideos[0].Marks.size(), 2u);
    EXPECT_TRUE(m_run.record().TaskVideos[1].empty());

    // Play Video for the second task asks for its own video; the dialog starts where the first
    // was chosen.
    const QString second = m_videos.filePath(QStringLiteral("station 2.mp4"));
    ASSERT_TRUE(QFile::copy(m_clip, second));
    m_run.desktop().queueChosenFiles({second});
    ASSERT_NO_FATAL_FAILURE(playVideo());
    ASSERT_EQ(m_run.desktop().fileDialogs().size(), 2u);
    EXPECT_EQ(m_run.desktop().fileDialogs().back().folder, m_videos.path());
    EXPECT_EQ(player().view().path(), second);
    ASSERT_NO_FATAL_FAILURE(markAt(1, Qt::Key_R));
    EXPECT_EQ(m_run.record().TaskVideos[1].Marks,
              (std::vector<scoring::VideoMark>{{scoring::MarkKind::RightAction, 1}}));
    EXPECT_EQ(m_run.record().TaskVideos[0].Marks.size(), 2u);
}

// A task's video in a folder that does not answer (a hung mount) when Play Video is pressed again:
// the window keeps answering, the box names the video's folder, and after Cancel the marks stay
// with the task and its video, the player asking for the file.
TEST_F(VideoDayTest, PlayVideoOnAFolderThatDoesNotAnswerCanBeLeft) {
    auto drives = std::make_shared<FixedDriveSource>(QStringList{QStringLiteral("/")});
    m_run.setDrives(drives);
    m_run.restart();
    ASSERT_NO_FATAL_FAILURE(reachChecklist(1));
    m_run.desktop().queueChosenFiles({m_clip});
    ASSERT_NO_FATAL_FAILURE(playVideo());
    ASSERT_NO_FATAL_FAILURE(markAt(0, Qt::Key_C));
    ASSERT_NO_FATAL_FAILURE(markAt(2, Qt::Key_C));
    const std::vector<scoring::VideoMark> marks = player().marks().marks();
    player().hide();

    drives->setNotAnswering(m_videos.path());
    const WaitSeen seen = cancelTheWait(
        [&] { ASSERT_NO_FATAL_FAILURE(click(kChecklist, QStringLiteral("Command6"))); });
    EXPECT_TRUE(seen.busy);
    EXPECT_GT(seen.ticks, 20);
    EXPECT_TRUE(seen.boxText.contains(QDir::toNativeSeparators(m_videos.path())))
        << seen.boxText.toStdString();
    ASSERT_TRUE(shown(kPlayer));
    EXPECT_EQ(player().marks().marks(), marks);
    EXPECT_EQ(m_run.desktop().fileDialogs().size(), 2u);
    ASSERT_EQ(m_run.record().TaskVideos.size(), 1u);
    EXPECT_EQ(m_run.record().TaskVideos[0].File, m_clip);
    EXPECT_EQ(m_run.record().TaskVideos[0].Marks, marks);
    EXPECT_TRUE(m_run.takeMessageTexts().empty());
    // The call the program left behind stays waiting on the folder: released now, it would run on
    // while the test program ends and its libraries are taken down under them.
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RecordingDesktop.h"
#include "tests/video/VideoClips.h"
#include "toolkit/AssessmentState.h"
#include "toolkit/Toolkit.h"
#include "video/VideoController.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFps = 25;
// Four seconds: frames 0 to 99, a key frame every 12.
constexpr int kFrames = 100;

// A clip the tests open: its size, the number its first frame shows, and its frames.
struct Clip {
    int width;
    int height;
    int firstNumber;
    int frames;
};
constexpr Clip kNumbered{kWidth, kHeight, 0, kFrames};
// Another clip, of another size, numbered from 500, two seconds long.
constexpr Clip kOther{480, 270, 500, 50};

class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        if (!testkit::haveFfmpeg()) return;
        s_clip = s_dir->filePath(QStringLiteral("numbered.mp4"));
        if (!testkit::makeNumberedClip(s_clip, kWidth, kHeight, kFps, kFrames / double(kFps))) {
            s_clip.clear();
        }
        s_other = s_dir->filePath(QStringLiteral("other.mp4"));
        if (!testkit::makeNumberedClip(s_other, kOther.width, kOther.height, kFps,
                                       kOther.frames / double(kFps), 12, kOther.firstNumber)) {
            s_other.clear();
        }
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        if (!testkit::haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_FALSE(s_clip.isEmpty() || s_other.isEmpty()) << "ffmpeg could not make the clips";
        m_player = std::make_unique<VideoPlayer>();
        ASSERT_TRUE(m_player->view().available())
            << m_player->view().unavailableReason().toStdString();
        toolkit::showModeless(m_player.get());
        QApplication::setActiveWindow(m_player.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_player.get()));
    }

    // Opens the clip and waits for its first frame.
    void openClip() {
        m_player->showVideo(QStringLiteral("Task 1"), s_clip, 0, {});
        ASSERT_NO_FATAL_FAILURE(expectFrame(0));
    }

    // The frame a picture of the clip shows, by its number.
    static std::int64_t frameIn(const QImage& picture, const Clip& clip = kNumbered) {
        const std::int64_t number = testkit::numberShown(picture, clip.width, clip.height);
        return number < 0 ? number : number - clip.firstNumber;
    }

    // True when the frame is on view this moment: the player says so and the picture on view
    // shows its number.
    bool onView(std::int64_t frame, const Clip& clip = kNumbered) {
        const VideoView& view = m_player->view();
        return view.isOpen() && view.frame() == frame && frameIn(view.picture(), clip) == frame;
    }

    // Waits until the frame is on view: the picture drawn shows its number, and the player and
    // its time line say so. With `atRest`, also until libmpv has come to rest there.
    void expectFrame(std::int64_t frame, const Clip& clip = kNumbered, bool atRest = false) {
        VideoView& view = m_player->view();
        const bool reached = QTest::qWaitFor(
            [&] { return onView(frame, clip) && (!atRest || view.atRest()); }, 20000);
        ASSERT_TRUE(reached) << "wanted frame " << frame << ", the player says " << view.frame()
                             << ", the picture shows " << frameIn(view.picture(), clip)
                             << (view.atRest() ? "" : ", libmpv not at rest");
        const QString shown = m_player->findChild<QLabel*>(QStringLiteral("timeShown"))->text();
        EXPECT_TRUE(shown.contains(QStringLiteral("frame %1 of %2").arg(frame).arg(clip.frames)))
            << shown.toStdString();
    }

    // Every picture kept shows the frame it is kept for, at the size of the picture on view.
    void expectKeptPicturesTrue(const Clip& clip = kNumbered) {
        const VideoView& view = m_player->view();
        for (const std::int64_t frame : view.kept().frames()) {
            const QImage* kept = view.kept().find(frame, view.picture().size());
            ASSERT_NE(kept, nullptr) << "frame " << frame << " is kept at another size";
            EXPECT_EQ(frameIn(*kept, clip), frame);
        }
    }

    // Shows the frame with libmpv at rest on it, then steps forward to the frame given, each
    // step at rest, so that the frames after the first are kept.
    void keepFrames(std::int64_t first, std::int64_t last) {
        m_player->view().seekToFrame(first);
        ASSERT_NO_FATAL_FAILURE(expectFrame(first, kNumbered, true));
        for (std::int64_t frame = first + 1; frame <= last; ++frame) {
            key(Qt::Key_Right);
            ASSERT_NO_FATAL_FAILURE(expectFrame(frame, kNumbered, true));
        }
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : m_player.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }

    // Shows the frame, then presses the key there.
    void markAt(std::int64_t frame, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_player->view().seekToFrame(frame);
        ASSERT_NO_FATAL_FAILURE(expectFrame(frame));
        this->key(key, modifiers);
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_clip;
    static inline QString s_other;
    std::unique_ptr<VideoPlayer> m_player;
};

TEST_F(VideoPlayerTest, StepsAndJumpsLandOnTheFrame) {
    ASSERT_NO_FATAL_FAILURE(openClip());
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t frame;
    } steps[] = {
        {"a frame forward", Qt::Key_Right, Qt::NoModifier, 1},
        {"and another", Qt::Key_Right, Qt::NoModifier, 2},
        {"a frame back", Qt::Key_Left, Qt::NoModifier, 1},
        {"a second forward", Qt::Key_Right, Qt::ShiftModifier, 26},
        {"a frame forward after the jump", Qt::Key_Right, Qt::NoModifier, 27},
        {"a frame back", Qt::Key_Left, Qt::NoModifier, 26},
        {"back onto a key frame", Qt::Key_Left, Qt::NoModifier, 25},
        {"back onto the frame before a key frame", Qt::Key_Left, Qt::NoModifier, 24},
        {"and again", Qt::Key_Left, Qt::NoModifier, 23},
        {"five seconds forward, past the end", Qt::Key_Right, Qt::ControlModifier, kFrames - 1},
        {"back from the last frame", Qt::Key_Left, Qt::NoModifier, kFrames - 2},
        {"a second back", Qt::Key_Left, Qt::ShiftModifier, kFrames - 27},
        {"five seconds back, past the start", Qt::Key_Left, Qt::ControlModifier, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        key(step.key, step.modifiers);
        ASSERT_NO_FATAL_FAILURE(expectFrame(step.frame));
    }
    // A step forward from a key frame reached by a jump.
    m_player->view().seekToFrame(36);
    ASSERT_NO_FATAL_FAILURE(expectFrame(36));
    key(Qt::Key_Right);
    ASSERT_NO_FATAL_FAILURE(expectFrame(37));
    // The buttons do the same as their keys.
    QTest::mouseClick(m_player->findChild<QPushButton*>(QStringLiteral("stepForward")),
                      Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(expectFrame(38));
}

// Steps and seeks given one after the other, some before libmpv has shown the last: a step onto a
// kept frame is on view at once, one onto a frame not kept waits for libmpv, steps go on from
// where the last step or seek went (libmpv showing the frame it was on its way to first, when
// that is not kept), and libmpv comes to rest on the frame on view without showing another.
TEST_F(VideoPlayerTest, StepsOntoKeptFramesAreShownAtOnceAndStayFrameExact) {
    VideoView& view = m_player->view();
    // Only the frames the steps and seeks show are kept here.
    view.setFetchedBehind(0);
    ASSERT_NO_FATAL_FAILURE(openClip());
    std::vector<std::int64_t> shown;
    QObject::connect(&view, &VideoView::frameShown, m_player.get(),
                     [&](std::int64_t frame) { shown.push_back(frame); });
    enum class Do { Seek, Forward, Back, PlayAndPause, Nothing };
    enum class Then {
        AtOnce,   // the frame is on view as the call returns
        Later,    // the frame on view has not changed as the call returns
        Passing,  // as Later, and libmpv shows the frame on its way to the steps given next
        AtRest,   // the frame comes on view, and libmpv rests on it
        Paused,   // playback has stopped with a frame on view
    };
    const struct {
        const char* what;
        Do does;
        std::int64_t to;  // the frame sought, or played to (at least)
        Then then;
        std::int64_t frame;  // the frame then on view, or after a pause (its offset from it)
    } steps[] = {
        {"a seek", Do::Seek, 10, Then::AtRest, 10},
        {"a step forward", Do::Forward, 0, Then::AtRest, 11},
        {"another", Do::Forward, 0, Then::AtRest, 12},
        {"another", Do::Forward, 0, Then::AtRest, 13},
        {"back onto a kept frame", Do::Back, 0, Then::AtOnce, 12},
        {"back again before libmpv is there", Do::Back, 0, Then::AtOnce, 11},
        {"forward onto a kept frame while libmpv seeks", Do::Forward, 0, Then::AtOnce, 12},
        {"libmpv comes to rest on the frame on view", Do::Nothing, 0, Then::AtRest, 12},
        {"back onto a kept frame", Do::Back, 0, Then::AtOnce, 11},
        {"back onto the frame sought after opening, not kept", Do::Back, 0, Then::Later, 11},
        {"libmpv shows it", Do::Nothing, 0, Then::AtRest, 10},
        {"a seek away", Do::Seek, 40, Then::Passing, 40},
        {"a step back before libmpv is there goes on from the seek", Do::Back, 0, Then::Later, 10},
        {"and another", Do::Back, 0, Then::Later, 10},
        {"libmpv lands where the steps went", Do::Nothing, 0, Then::AtRest, 38},
        {"a step forward", Do::Forward, 0, Then::AtRest, 39},
        {"back onto the frame the steps went to, kept", Do::Back, 0, Then::AtOnce, 38},
        {"libmpv comes to rest on it", Do::Nothing, 0, Then::AtRest, 38},
        {"forward onto the frame kept from the step", Do::Forward, 0, Then::AtOnce, 39},
        {"play to frame 60 and pause", Do::PlayAndPause, 60, Then::Paused, 0},
        {"a step back goes from the frame playback stopped on", Do::Back, 0, Then::AtRest, -1},
        {"forward onto the frame played, not kept", Do::Forward, 0, Then::AtRest, 0},
        {"back onto the frame sought from playback, not kept", Do::Back, 0, Then::AtRest, -1},
        {"forward onto the frame kept from the step", Do::Forward, 0, Then::AtOnce, 0},
    };
    std::vector<std::int64_t> expected;
    std::int64_t paused = -1;  // the frame playback stopped on
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::int64_t before = view.frame();
        switch (step.does) {
            case Do::Seek:
                view.seekToFrame(step.to);
                break;
            case Do::Forward:
                key(Qt::Key_Right);
                break;
            case Do::Back:
                key(Qt::Key_Left);
                break;
            case Do::PlayAndPause:
                key(Qt::Key_K);
                ASSERT_TRUE(QTest::qWaitFor([&] { return view.frame() >= step.to; }, 20000));
                key(Qt::Key_K);
                break;
            case Do::Nothing:
                break;
        }
        const std::int64_t frame = paused < 0 ? step.frame : paused + step.frame;
        switch (step.then) {
            case Then::AtOnce:
                ASSERT_TRUE(onView(frame)) << "the player says " << view.frame()
                                           << ", the picture shows " << frameIn(view.picture());
                break;
            case Then::Later:
                ASSERT_EQ(before, frame);
                ASSERT_EQ(view.frame(), before);
                break;
            case Then::Passing:
                ASSERT_EQ(view.frame(), before);
                break;
            case Then::AtRest:
                ASSERT_NO_FATAL_FAILURE(expectFrame(frame, kNumbered, true));
                ASSERT_NO_FATAL_FAILURE(expectKeptPicturesTrue());
                break;
            case Then::Paused:
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return view.paused() && onView(view.frame()); }, 20000));
                paused = view.frame();
                // What playback showed is not followed frame by frame here.
                shown.clear();
                expected.clear();
                break;
        }
        if (step.then != Then::Later && step.then != Then::Paused &&
            (expected.empty() || expected.back() != frame)) {
            expected.push_back(frame);
        }
    }
    // Each frame put on view was announced once, and no other.
    EXPECT_EQ(shown, expected);
}

// A step key held down: steps come faster than libmpv seeks, none is lost, the frames shown go
// one way only, and libmpv comes to rest on the last one asked for.
TEST_F(VideoPlayerTest, AHeldStepKeyStepsOnToTheLastFrameAskedFor) {
    VideoView& view = m_player->view();
    view.setFetchedBehind(0);
    ASSERT_NO_FATAL_FAILURE(openClip());
    const struct {
        const char* what;
        int key;
        int direction;
    } keys[] = {{"back", Qt::Key_Left, -1}, {"forward", Qt::Key_Right, 1}};
    constexpr int kPresses = 15;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        view.seekToFrame(40);
        ASSERT_NO_FATAL_FAILURE(expectFrame(40, kNumbered, true));
        std::vector<std::int64_t> shown;
        const auto connection =
            QObject::connect(&view, &VideoView::frameShown, m_player.get(),
                             [&](std::int64_t frame) { shown.push_back(frame); });
        for (int i = 0; i < kPresses; ++i) {
            key(k.key);
            // About the pace of a key's repeat.
            QTest::qWait(30);
        }
        const std::int64_t last = 40 + k.direction * kPresses;
        ASSERT_NO_FATAL_FAILURE(expectFrame(last, kNumbered, true));
        QObject::disconnect(connection);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), last);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GT((shown[i] - shown[i - 1]) * k.direction, 0)
                << "frame " << shown[i] << " after " << shown[i - 1];
        }
        ASSERT_NO_FATAL_FAILURE(expectKeptPicturesTrue());
    }
}

// The kept pictures belong to the file and the size on view: another file, another size or none
// gives them up, and a step back then waits for libmpv to show the frame.
TEST_F(VideoPlayerTest, KeptPicturesAreGivenUpWithTheFileAndTheSize) {
    enum class Change { OpenOther, Resize, Close };
    const struct {
        const char* what;
        Change change;
        const Clip& clip;  // the clip on view after the change
    } cases[] = {
        {"another file opened", Change::OpenOther, kOther},
        {"the window made smaller", Change::Resize, kNumbered},
        {"the file closed and opened again", Change::Close, kNumbered},
    };
    VideoView& view = m_player->view();
    view.setFetchedBehind(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (view.path() != s_clip) {
            ASSERT_NO_FATAL_FAILURE(openClip());
        }
        ASSERT_NO_FATAL_FAILURE(keepFrames(20, 22));
        ASSERT_NE(view.kept().find(21, view.picture().size()), nullptr);
        switch (c.change) {
            case Change::OpenOther:
                m_player->showVideo(QStringLiteral("Task 1"), s_other, 0, {});
                ASSERT_NO_FATAL_FAILURE(expectFrame(0, kOther));
                break;
            case Change::Resize: {
                const QSize smaller = m_player->size() - QSize(200, 100);
                m_player->resize(smaller);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        return view.picture().size() ==
                               (QSizeF(view.size()) * view.devicePixelRatioF()).toSize();
                    },
                    20000));
                break;
            }
            case Change::Close:
                m_player->showVideo(QStringLiteral("Task 1"), QString(), 0, {});
                EXPECT_FALSE(view.isOpen());
                EXPECT_TRUE(view.kept().frames().empty());
                ASSERT_NO_FATAL_FAILURE(openClip());
                break;
        }
        EXPECT_TRUE(view.kept().frames().empty());
        view.seekToFrame(22);
        ASSERT_NO_FATAL_FAILURE(expectFrame(22, c.clip, true));
        key(Qt::Key_Left);
        EXPECT_EQ(view.frame(), 22) << "a step back shown from a picture given up";
        ASSERT_NO_FATAL_FAILURE(expectFrame(21, c.clip, true));
        ASSERT_NO_FATAL_FAILURE(expectKeptPicturesTrue(c.clip));
    }
}

// At rest, the frames just behind the one on view are drawn ahead by a libmpv of their own: a step
// back after a seek is then shown from memory, each picture the very one libmpv draws of the
// frame when it comes to rest there.
TEST_F(VideoPlayerTest, FramesBehindARestAreDrawnAheadAndStepsBackShownFromThem) {
    VideoView& view = m_player->view();
    view.setFetchedBehind(10);
    ASSERT_NO_FATAL_FAILURE(openClip());
    const struct {
        const char* what;
        std::int64_t seekTo;
    } cases[] = {
        {"a seek into the clip", 40},
        {"one across key frames", 73},
        {"one near the start, fewer frames behind", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.seekToFrame(c.seekTo);
        ASSERT_NO_FATAL_FAILURE(expectFrame(c.seekTo, kNumbered, true));
        const std::int64_t first = std::max<std::int64_t>(0, c.seekTo - 10);
        const auto allDrawn = [&] {
            for (std::int64_t frame = first; frame < c.seekTo; ++frame) {
                if (view.kept().find(frame, view.picture().size()) == nullptr) return false;
            }
            return true;
        };
        ASSERT_TRUE(QTest::qWaitFor(allDrawn, 20000));
        ASSERT_NO_FATAL_FAILURE(expectKeptPicturesTrue());
        for (std::int64_t frame = c.seekTo - 1; frame >= first; --frame) {
            const QImage drawnAhead = *view.kept().find(frame, view.picture().size());
            key(Qt::Key_Left);
            ASSERT_TRUE(onView(frame)) << "frame " << frame << ": the player says " << view.frame();
            ASSERT_NO_FATAL_FAILURE(expectFrame(frame, kNumbered, true));
            EXPECT_EQ(view.picture(), drawnAhead) << "frame " << frame;
        }
    }
    // Another file: what is drawn ahead from then on is of that one (the run goes forward from
    // frame 20 to 29).
    m_player->showVideo(QStringLiteral("Task 1"), s_other, 0, {});
    ASSERT_NO_FATAL_FAILURE(expectFrame(0, kOther));
    view.seekToFrame(30);
    ASSERT_NO_FATAL_FAILURE(expectFrame(30, kOther, true));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.kept().find(29, view.picture().size()) != nullptr; }, 20000));
    ASSERT_NO_FATAL_FAILURE(expectKeptPicturesTrue(kOther));
    key(Qt::Key_Left);
    EXPECT_TRUE(onView(29, kOther)) << "the player says " << view.frame();
}

// A mark made at once after steps shown from the kept pictures is on the frame on view.
TEST_F(VideoPlayerTest, MarksAfterStepsFromKeptPicturesLandOnTheirFrames) {
    m_player->view().setFetchedBehind(0);
    ASSERT_NO_FATAL_FAILURE(openClip());
    ASSERT_NO_FATAL_FAILURE(keepFrames(10, 14));
    const struct {
        const char* what;
        int steps;  // back, or forward for a negative number, each at once after the last
        int key;
        scoring::MarkKind kind;
    } marks[] = {
        {"a left action one step back", 1, Qt::Key_L, scoring::MarkKind::LeftAction},
        {"a right action two more back", 2, Qt::Key_R, scoring::MarkKind::RightAction},
        {"a cycle start two forward", -2, Qt::Key_C, scoring::MarkKind::CycleStart},
        {"a right action one back", 1, Qt::Key_R, scoring::MarkKind::RightAction},
    };
    VideoView& view = m_player->view();
    std::vector<scoring::VideoMark> expected;
    std::int64_t frame = 14;
    for (const auto& m : marks) {
        SCOPED_TRACE(m.what);
        for (int i = 0; i < std::abs(m.steps); ++i) key(m.steps > 0 ? Qt::Key_Left : Qt::Key_Right);
        frame -= m.steps;
        ASSERT_TRUE(onView(frame)) << "the player says " << view.frame();
        key(m.key);
        expected.push_back({m.kind, frame});
    }
    ASSERT_NO_FATAL_FAILURE(expectFrame(frame, kNumbered, true));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.Frame < b.Frame; });
    EXPECT_EQ(m_player->marks().marks(), expected);
}

TEST_F(VideoPlayerTest, SlowMotionAndPlayByKey) {
    ASSERT_NO_FATAL_FAILURE(openClip());
    auto* speed = m_player->findChild<QComboBox*>(QStringLiteral("speed"));
    const struct {
        int key;
        double speed;
        const char* shown;
    } speeds[] = {{Qt::Key_8, 0.125, "1/8"},
                  {Qt::Key_4, 0.25, "1/4"},
                  {Qt::Key_2, 0.5, "1/2"},
                  {Qt::Key_1, 1.0, "1"}};
    for (const auto& s : speeds) {
        key(s.key);
        EXPECT_EQ(m_player->view().speed(), s.speed);
        EXPECT_EQ(speed->currentText(), QString::fromLatin1(s.shown));
    }
    key(Qt::Key_K);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_player->view().frame() > 3; }, 20000));
    key(Qt::Key_K);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_player->view().paused(); }, 20000));
    EXPECT_EQ(m_player->findChild<QPushButton*>(QStringLiteral("playPause"))->text(),
              QStringLiteral("&Play"));
}

TEST_F(VideoPlayerTest, MarksByKeyGiveTheFiguresAndAreUndoneAndMoved) {
    ASSERT_NO_FATAL_FAILURE(openClip());
    m_player->findChild<QComboBox*>(QStringLiteral("postureJoint"))->setCurrentIndex(2);  // wrist
    for (const testkit::KeyedMark& mark : testkit::kTwoCycles) {
        ASSERT_NO_FATAL_FAILURE(markAt(mark.frame, mark.key, mark.modifiers));
    }

    // Two cycles of 1.6 s; 3 left actions in 3.2 s, 1 right; the left wrist half of the time.
    const QString figures = m_player->figuresText();
    for (const char* line : {"Cycles marked: 2", "Mean cycle time: 1.6 s",
                             "Left arm: 1.5 actions per cycle, 56.3 actions a minute",
                             "Right arm: 0.5 actions per cycle, 18.8 actions a minute",
                             "Left wrist posture: 50% of the cycle, nearest 2/3 of cycle time"}) {
        EXPECT_TRUE(figures.contains(QString::fromLatin1(line))) << line << "\n"
                                                                 << figures.toStdString();
    }
    EXPECT_EQ(m_player->findChild<QLabel*>(QStringLiteral("figures"))->text(), figures);
    EXPECT_EQ(m_player->marksText(),
              QStringLiteral("0:00:00.00 (frame 0)  Cycle start\n"
                             "0:00:00.00 (frame 0)  Left posture start, Wrist\n"
                             "0:00:00.05 (frame 5)  Left action\n"
                             "0:00:00.10 (frame 10)  Left action\n"
                             "0:00:00.12 (frame 12)  Right action\n"
                             "0:00:01.15 (frame 40)  Cycle start\n"
                             "0:00:01.15 (frame 40)  Left posture end, Wrist\n"
                             "0:00:01.20 (frame 45)  Left action\n"
                             "0:00:03.05 (frame 80)  Cycle start"));

    // Undo takes back the last cycle start, redo makes it again.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_player->figures().Cycles, 1);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_player->figures().Cycles, 2);

    // The right action, chosen in the list, moves to frame 20; Delete removes a left action.
    auto* list = m_player->findChild<QListWidget*>(QStringLiteral("marksList"));
    list->setCurrentRow(4);
    ASSERT_NO_FATAL_FAILURE(markAt(20, Qt::Key_M));
    EXPECT_EQ(list->item(4)->text(), QStringLiteral("0:00:00.20 (frame 20)  Right action"));
    list->setFocus();
    list->setCurrentRow(2);
    key(Qt::Key_Delete);
    EXPECT_EQ(m_player->figures().Left.Actions, 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_player->figures().Left.Actions, 3);
}

TEST_F(VideoPlayerTest, EveryControlIsNamedAndReachedByTab) {
    const QList<QWidget*> controls = m_player->findChildren<QWidget*>();
    int reachable = 0;
    for (QWidget* w : controls) {
        if ((w->focusPolicy() & Qt::TabFocus) == 0 || w->objectName().isEmpty()) continue;
        if (!w->isVisibleTo(m_player.get())) continue;
        ++reachable;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_GE(reachable, 20);
    // The keys are listed on the panel.
    const QString keys = m_player->findChild<QLabel*>(QStringLiteral("keys"))->text();
    for (const char* line : {"C: marks the start of a cycle", "Ctrl+Z: takes back"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(line))) << keys.toStdString();
    }
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoIsReportedAndTheOutsidePlayerOffered) {
    const QString bad = s_dir->filePath(QStringLiteral("not a video.mp4"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, not a video\n");
    file.close();

    AssessmentState state;
    state.CurrentTask = 1;
    testkit::RecordingDesktop desktop;
    desktop.setStartablePrograms({QStringLiteral("vlc")});
    desktop.queueChosenFiles({bad});
    desktop.queueAnswer(true);
    VideoController controller(state, desktop);
    QObject::connect(m_player.get(), &VideoPlayer::videoFailed, &controller,
                     [&](const QString& reason) { controller.reportFailure(*m_player, reason); });
    controller.playVideo(*m_player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.questions().isEmpty(); }, 20000));
    EXPECT_TRUE(desktop.questions().front().contains(QStringLiteral("not a video.mp4")))
        << desktop.questions().front().toStdString();
    EXPECT_TRUE(desktop.questions().front().contains(QStringLiteral("outside media player")));
    EXPECT_TRUE(desktop.takeStartedPrograms().contains(QStringLiteral("vlc")));
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(state.LastVideoFolder, s_dir->path());
}

}  // namespace

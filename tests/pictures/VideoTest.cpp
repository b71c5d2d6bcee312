#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "flow/toolkit/Toolkit.h"
#include "pictures/Video.h"

namespace {

// Puts a folder of fake players first on PATH; each fake notes its start in a log and exits.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::Recorder::start();
        ASSERT_TRUE(m_bin.isValid());
        m_oldPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    void fakePlayer(const QString& name) {
        const QString path = m_bin.filePath(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho \"%1 $#\" >> '%2'\n").arg(name, log()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void usePath(bool keepSystemPath) {
        QByteArray path = QFile::encodeName(m_bin.path());
        if (keepSystemPath) path += ':' + m_oldPath;
        qputenv("PATH", path);
    }
    QString log() const { return m_bin.filePath(QStringLiteral("started.log")); }
    QStringList logged() const {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};

TEST_F(VideoTest, EachClickStartsOneMorePlayerWithoutArguments) {
    struct Case {
        const char* name;
        QStringList fakes;
        QString started;
    };
    const Case cases[] = {
        {"the named player", {"mplayer2.exe", "vlc"}, "mplayer2.exe"},
        {"the first of the others", {"vlc", "totem"}, "vlc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_bin.path()).removeRecursively();
        QDir().mkpath(m_bin.path());
        for (const QString& fake : c.fakes) fakePlayer(fake);
        usePath(true);
        toolkit::Recorder::takeStartedPrograms();

        PlayVideo();
        PlayVideo();
        const QStringList expected{c.started + QStringLiteral(" 0"),
                                   c.started + QStringLiteral(" 0")};
        EXPECT_TRUE(QTest::qWaitFor([&] { return logged().size() >= 2; }, 10000));
        EXPECT_EQ(logged(), expected);
        EXPECT_EQ(toolkit::Recorder::takeStartedPrograms().first(), QStringLiteral("mplayer2.exe"));
        EXPECT_TRUE(toolkit::Recorder::messages().empty());
    }
}

TEST_F(VideoTest, NoPlayerToStartIsReportedByName) {
    usePath(false);
    PlayVideo();
    const auto messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    for (const QString& name : MediaPlayerNames()) {
        EXPECT_TRUE(messages[0].text.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(toolkit::Recorder::takeStartedPrograms(), MediaPlayerNames());
    EXPECT_FALSE(toolkit::Recorder::programEnded());
}

}  // namespace

// A save in a folder others can write to, with odd names, modes and a crash at any moment: it
// replaces names and never follows them, gives its files the modes an editor would, always
// finds room for its temporaries, and leaves each name holding a complete file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "RecordingDesktop.h"
#include "flow/toolkit/AssessmentState.h"
#include "results/AtomicSave.h"
#include "results/Module1.h"
#include "tests/support/SavedFiles.h"

namespace {

const QString kName = QStringLiteral("Ann OCRA Analysis");
const QStringList kNewTables = {QStringLiteral("EmployeeDetails"), QStringLiteral("OCRAResult")};
const QByteArray kEarlierText = "\"earlier\"\r\n";

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(local(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode;
}

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_elsewhere.isValid());
        fill("1.5");
        m_state.SaveFolder = m_dir.path();
        m_state.SaveName = kName;
    }
    void fill(const char* score) {
        for (const int entry :
             {summary::LeftRecommendation, summary::RightScore, summary::RightRecommendation,
              summary::EmployeeId, summary::EmployeeLocation}) {
            m_state.ResultSummary[entry] = scoring::Value(std::string("v"));
        }
        m_state.ResultSummary[summary::LeftScore] = scoring::Value(std::string(score));
        m_state.ResultSummary[summary::EmployeeName] = scoring::Value(std::string("Ann"));
    }
    QString file(const char* extension) const {
        return m_state.SaveFolder + QLatin1Char('/') + m_state.SaveName + QLatin1String(extension);
    }
    bool save() {
        m_desktop.reset();
        return SaveResults(m_state, m_desktop);
    }
    QString onlyMessage() {
        const auto messages = m_desktop.takeMessages();
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? QString() : messages.front().text;
    }
    void expectSavedHere() {
        EXPECT_TRUE(S_ISREG(modeOf(file(".txt"))));
        EXPECT_TRUE(S_ISREG(modeOf(file(".mdb"))));
        EXPECT_TRUE(savedfiles::readBytes(file(".txt")).startsWith("\"OCRA Score - Left Arm\""));
        EXPECT_EQ(savedfiles::readDatabase(file(".mdb")).tables, savedfiles::kSavedTables);
    }

    testkit::RecordingDesktop m_desktop;
    QTemporaryDir m_dir;
    QTemporaryDir m_elsewhere;
    AssessmentState m_state;
};

TEST_F(SaveSafetyTest, LinksAtTheNamesAreReplacedAndTheirTargetsNeverTouched) {
    struct Case {
        const char* label;
        bool textLink;
        bool databaseLink;
        bool dangling;
    };
    const Case cases[] = {
        {"text name links to a file", true, false, false},
        {"database name links to a file", false, true, false},
        {"both names link to files", true, true, false},
        {"text name links nowhere", true, false, true},
        {"both names link nowhere", true, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_state.SaveName = QStringLiteral("Case%1 OCRA Analysis").arg(++n);
        m_state.TextFilePath.clear();
        const QString textTarget = m_elsewhere.filePath(QStringLiteral("victim%1.txt").arg(n));
        const QString databaseTarget = m_elsewhere.filePath(QStringLiteral("victim%1.db").arg(n));
        if (!c.dangling) {
            savedfiles::writeBytes(textTarget, "precious text");
            savedfiles::writeBytes(databaseTarget, "precious data");
        }
        if (c.textLink) {
            ASSERT_TRUE(QFile::link(textTarget, file(".txt")));
        }
        if (c.databaseLink) {
            ASSERT_TRUE(QFile::link(databaseTarget, file(".mdb")));
        }
        const auto elsewhere = savedfiles::snapshot(m_elsewhere.path());

        // The name itself counts, even where the link leads nowhere.
        EXPECT_TRUE(saving::NameExists(file(".txt")) == c.textLink);
        ASSERT_TRUE(save());
        EXPECT_EQ(onlyMessage(), QStringLiteral("File Saved"));
        expectSavedHere();
        EXPECT_EQ(savedfiles::snapshot(m_elsewhere.path()), elsewhere);
        EXPECT_EQ(m_state.TextFilePath.isEmpty(), !c.textLink);
    }
}

TEST_F(SaveSafetyTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirModes) {
    struct Case {
        const char* label;
        mode_t umask;
        int earlierText;  // -1: no earlier file
        int earlierDatabase;
        mode_t text;
        mode_t database;
    };
    const Case cases[] = {
        {"new, umask 022", 022, -1, -1, 0644, 0644},
        {"new, umask 002", 002, -1, -1, 0664, 0664},
        {"new, umask 077", 077, -1, -1, 0600, 0600},
        {"replaced 0664 pair", 022, 0664, 0664, 0664, 0664},
        {"replaced files of different modes", 077, 0640, 0604, 0640, 0604},
        {"only the database replaced", 022, -1, 0660, 0644, 0660},
    };
    const mode_t before = ::umask(0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_state.SaveName = QStringLiteral("Mode%1 OCRA Analysis").arg(++n);
        ::umask(0);
        if (c.earlierText >= 0) {
            savedfiles::writeBytes(file(".txt"), kEarlierText);
            ASSERT_EQ(::chmod(local(file(".txt")).constData(), mode_t(c.earlierText)), 0);
        }
        if (c.earlierDatabase >= 0) {
            savedfiles::writeEarlierDatabase(file(".mdb"));
            ASSERT_EQ(::chmod(local(file(".mdb")).constData(), mode_t(c.earlierDatabase)), 0);
        }
        ::umask(c.umask);
        const bool saved = save();
        ::umask(0);
        ASSERT_TRUE(saved) << onlyMessage().toStdString();
        EXPECT_EQ(modeOf(file(".txt")) & 07777, c.text);
        EXPECT_EQ(modeOf(file(".mdb")) & 07777, c.database);
    }
    ::umask(before);
}

TEST_F(SaveSafetyTest, EveryNameTheFileSystemTakesSavesAndOverwritesLongerOnesAreRefused) {
    const long limit = ::pathconf(local(m_dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 40);
    // The final names are the typed name, " OCRA Analysis" and ".txt" or ".mdb".
    const int fixed = int(QByteArray(" OCRA Analysis.txt").size());
    struct Case {
        const char* label;
        QString typed;
        bool fits;
    };
    const QString eAcute = QString(QChar(0xE9));  // two bytes in UTF-8
    const Case cases[] = {
        {"short", QStringLiteral("a"), true},
        {"the limit less 24 bytes", QString(int(limit) - fixed - 24, QLatin1Char('a')), true},
        {"the limit less 7 bytes", QString(int(limit) - fixed - 7, QLatin1Char('b')), true},
        {"the limit less 1 byte", QString(int(limit) - fixed - 1, QLatin1Char('c')), true},
        {"the limit", QString(int(limit) - fixed, QLatin1Char('d')), true},
        {"one byte past the limit", QString(int(limit) - fixed + 1, QLatin1Char('e')), false},
        {"past the limit in bytes, not in characters",
         eAcute.repeated((int(limit) - fixed) / 2 + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_state.SaveName = c.typed + QStringLiteral(" OCRA Analysis");
        if (!c.fits) {
            EXPECT_FALSE(save());
            const QString message = onlyMessage();
            EXPECT_TRUE(message.contains(QStringLiteral("at most %1 bytes").arg(limit)))
                << message.toStdString();
            EXPECT_TRUE(savedfiles::entries(m_dir.path()).filter(c.typed).isEmpty());
            continue;
        }
        // The first save, and an overwrite of it.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(save()) << m_desktop.messages().front().text.toStdString();
            expectSavedHere();
        }
    }
    // Nothing but the saved pairs stayed behind.
    for (const QString& entry : savedfiles::entries(m_dir.path())) {
        EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
    }
}

TEST_F(SaveSafetyTest, ASaveRemovesOnlyItsOwnEarlierLeftovers) {
    struct Entry {
        const char* name;
        bool leftover;  // made by an earlier, interrupted save of this program
    };
    const Entry entries[] = {
        {".quelvar-Ab3dE9", true},
        {".quelvar-Ab3dE9-journal", true},
        {".quelvar-save-x1Y2z3.mdb", true},
        {".quelvar-save-x1Y2z3.old", true},
        {".quelvar-notes", false},
        {".quelvar-Ab3dE9x", false},
        {".quelvar-Ab3d", false},
        {"x.quelvar-Ab3dE9", false},
        {"Ann OCRA Analysis.txt.Ab3dE9", false},
    };
    for (const Entry& e : entries) {
        savedfiles::writeBytes(m_dir.filePath(QLatin1String(e.name)), "left");
        // Written a minute ago.
        const struct utimbuf earlier { time(nullptr) - 60, time(nullptr) - 60 };
        ASSERT_EQ(::utime(local(m_dir.filePath(QLatin1String(e.name))).constData(), &earlier), 0);
    }
    // A temporary of a save that began after this one, and a folder of a matching name.
    const QString newer = m_dir.filePath(QStringLiteral(".quelvar-Newer1"));
    savedfiles::writeBytes(newer, "another save at work");
    const struct utimbuf later { time(nullptr) + 3600, time(nullptr) + 3600 };
    ASSERT_EQ(::utime(local(newer).constData(), &later), 0);
    ASSERT_TRUE(QDir().mkdir(m_dir.filePath(QStringLiteral(".quelvar-Folder"))));

    ASSERT_TRUE(save());
    for (const Entry& e : entries) {
        EXPECT_EQ(QFile::exists(m_dir.filePath(QLatin1String(e.name))), !e.leftover) << e.name;
    }
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral(".quelvar-Folder"))).isDir());
}

// What each final name holds after a save stopped at some step.
enum class Holds { Nothing, Earlier, New, Other };

Holds textHolds(const QString& path, const QByteArray& newText) {
    if (!saving::NameExists(path)) return Holds::Nothing;
    const QByteArray bytes = savedfiles::readBytes(path);
    if (bytes == kEarlierText) return Holds::Earlier;
    return bytes == newText ? Holds::New : Holds::Other;
}

Holds databaseHolds(const QString& path) {
    if (!saving::NameExists(path)) return Holds::Nothing;
    const savedfiles::DatabaseContent db = savedfiles::readDatabase(path);
    if (!db.opened) return Holds::Other;
    if (db.tables == QStringList{QStringLiteral("Earlier")}) return Holds::Earlier;
    // A crash leaves the summary's save; the save after it writes the whole assessment.
    return db.tables == kNewTables || db.tables == savedfiles::kSavedTables ? Holds::New
                                                                            : Holds::Other;
}

TEST_F(SaveSafetyTest, ACrashAtAnyStepLeavesCompleteFilesAndTheNextSaveCleansUp) {
    for (const bool earlier : {true, false}) {
        for (int stop = 0; stop < saving::StepCount; ++stop) {
            SCOPED_TRACE(testing::Message()
                         << (earlier ? "replacing, " : "new, ") << "stop after " << stop);
            QTemporaryDir folder;
            m_state.SaveFolder = folder.path();
            m_state.SaveName = kName;
            if (earlier) {
                savedfiles::writeBytes(file(".txt"), kEarlierText);
                savedfiles::writeEarlierDatabase(file(".mdb"));
            }
            // The text a completed save writes, to tell it from anything else.
            QByteArray newText;
            {
                QTemporaryDir probe;
                ASSERT_EQ(WriteResultFiles(probe.path(), kName, m_state.ResultSummary).kind,
                          saving::PairOutcome::Kind::Saved);
                newText = savedfiles::readBytes(probe.filePath(kName + QStringLiteral(".txt")));
                ASSERT_EQ(newText.count('\n'), 14);
            }

            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                WriteResultFiles(folder.path(), kName, m_state.ResultSummary,
                                 [stop](saving::Step step) {
                                     if (static_cast<int>(step) == stop) ::_exit(0);
                                 });
                ::_exit(1);  // the step was never reached
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));

            const Holds text = textHolds(file(".txt"), newText);
            const Holds database = databaseHolds(file(".mdb"));
            const Holds before = earlier ? Holds::Earlier : Holds::Nothing;
            EXPECT_TRUE(text == before || text == Holds::New) << int(text);
            EXPECT_TRUE(database == before || database == Holds::New) << int(database);
            // The one mixed state: the new database beside the earlier text.
            EXPECT_FALSE(text == Holds::New && database != Holds::New);

            // The next save puts both in place and removes what the stopped one left.
            fill("2.5");
            ASSERT_TRUE(save()) << m_desktop.messages().front().text.toStdString();
            EXPECT_EQ(
                savedfiles::entries(folder.path()),
                (QStringList{kName + QStringLiteral(".mdb"), kName + QStringLiteral(".txt")}));
            EXPECT_EQ(databaseHolds(file(".mdb")), Holds::New);
            fill("1.5");
        }
    }
}

TEST_F(SaveSafetyTest, ATextNameThatCannotBeTakenPutsTheEarlierDatabaseBackOrSaysWhereItIs) {
    struct Case {
        const char* label;
        bool earlier;
        bool rollbackFails;
    };
    const Case cases[] = {
        {"earlier database put back", true, false},
        {"new database taken away", false, false},
        {"earlier database cannot be put back", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        m_state.SaveFolder = folder.path();
        if (c.earlier) {
            savedfiles::writeBytes(file(".txt"), kEarlierText);
            savedfiles::writeEarlierDatabase(file(".mdb"));
        }
        const auto before = savedfiles::snapshot(folder.path());
        const QString databasePath = file(".mdb");
        const QString textPath = file(".txt");
        // Once the new database is in place, something takes the text's name for a folder.
        const saving::PairOutcome outcome =
            WriteResultFiles(folder.path(), kName, m_state.ResultSummary, [&](saving::Step step) {
                if (step != saving::Step::DatabaseInPlace) return;
                QFile::remove(textPath);
                QDir().mkpath(textPath + QStringLiteral("/inner"));
                if (c.rollbackFails) {
                    // The folder stops taking changes (a stick pulled out, say).
                    ::chmod(local(folder.path()).constData(), 0500);
                }
            });
        ::chmod(local(folder.path()).constData(), 0700);
        if (c.rollbackFails && outcome.kind == saving::PairOutcome::Kind::NothingChanged &&
            ::geteuid() == 0) {
            GTEST_SKIP() << "permissions do not bind this user";
        }
        EXPECT_TRUE(outcome.reason.contains(QStringLiteral("text file could not be put in place")))
            << outcome.reason.toStdString();
        QDir(textPath).removeRecursively();
        if (c.earlier) savedfiles::writeBytes(textPath, kEarlierText);
        if (!c.rollbackFails) {
            EXPECT_EQ(outcome.kind, saving::PairOutcome::Kind::NothingChanged);
            EXPECT_EQ(savedfiles::snapshot(folder.path()), before);
            continue;
        }
        // What the detail says is where, is there.
        ASSERT_EQ(outcome.kind, saving::PairOutcome::Kind::Mixed);
        EXPECT_EQ(databaseHolds(databasePath), Holds::New);
        EXPECT_TRUE(outcome.detail.contains(databasePath)) << outcome.detail.toStdString();
        QStringList named;
        for (const QString& entry : savedfiles::entries(folder.path())) {
            if (!entry.startsWith(QLatin1Char('.'))) continue;
            EXPECT_TRUE(outcome.detail.contains(folder.filePath(entry)))
                << entry.toStdString() << " is not named in\n"
                << outcome.detail.toStdString();
            named << entry;
        }
        ASSERT_EQ(named.size(), 2);  // the new text and the earlier database
        for (const QString& entry : named) {
            const Holds holds = databaseHolds(folder.filePath(entry));
            const QByteArray bytes = savedfiles::readBytes(folder.filePath(entry));
            EXPECT_TRUE(holds == Holds::Earlier ||
                        (bytes.count("\"\r\n") == 14 && bytes.endsWith("\"\r\n")))
                << entry.toStdString();
        }
    }
}

// A save that replaces both files, run as it is and again under injected system call failures
// (inject_faults.sh: a full disk, an I/O error on a flush, a rename or a removal, a file system
// without hard links). Whatever fails, the message is true: "File Saved" only with both new files
// in place, "Every earlier file was kept" only when they are, and otherwise each name holds a
// complete file and the message names the paths of the rest. Under the script the folder is
// prepared by a run of its own (QUELVAR_FAULT_FOLDER, QUELVAR_FAULT_PHASE=prepare), so that only
// the save meets the failures.
TEST(SaveUnderFaults, EveryMessageIsTrue) {
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QByteArray given = qgetenv("QUELVAR_FAULT_FOLDER");
    const QByteArray phase = qgetenv("QUELVAR_FAULT_PHASE");
    const QString folder = given.isEmpty() ? own.path() : QFile::decodeName(given);
    const QString textPath = folder + QLatin1Char('/') + kName + QStringLiteral(".txt");
    const QString databasePath = folder + QLatin1Char('/') + kName + QStringLiteral(".mdb");
    if (phase != "save") {
        savedfiles::writeBytes(textPath, kEarlierText);
        savedfiles::writeEarlierDatabase(databasePath);
        if (phase == "prepare") return;
    }

    AssessmentState state;
    state.SaveFolder = folder;
    state.SaveName = kName;
    state.ResultSummary[summary::EmployeeName] = scoring::Value(std::string("Ann"));
    testkit::RecordingDesktop desktop;
    const bool saved = SaveResults(state, desktop);
    const auto messages = desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const QString& message = messages.front().text;
    std::printf("[ message  ] %s\n", qPrintable(QString(message).replace('\n', ' ')));
    const QByteArray text = savedfiles::readBytes(textPath);
    const Holds database = databaseHolds(databasePath);
    if (saved) {
        EXPECT_EQ(message, QStringLiteral("File Saved"));
        EXPECT_TRUE(text.startsWith("\"OCRA Score - Left Arm\"\r\n"));
        EXPECT_EQ(database, Holds::New);
        return;
    }
    if (message.contains(QStringLiteral("Every earlier file was kept"))) {
        EXPECT_EQ(text, kEarlierText);
        EXPECT_EQ(database, Holds::Earlier);
        return;
    }
    EXPECT_TRUE(text == kEarlierText || text.startsWith("\"OCRA Score - Left Arm\"\r\n"));
    EXPECT_TRUE(database == Holds::Earlier || database == Holds::New);
    // The new text file can only be in place beside the new database.
    EXPECT_FALSE(text != kEarlierText && database != Holds::New);
    for (const QString& entry : savedfiles::entries(folder)) {
        if (entry.startsWith(QLatin1Char('.'))) {
            EXPECT_TRUE(message.contains(folder + QLatin1Char('/') + entry)) << entry.toStdString();
        }
    }
}

}  // namespace

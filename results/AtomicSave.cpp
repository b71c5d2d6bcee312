#include "results/AtomicSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <vector>

#include "flow/toolkit/FileNames.h"

namespace saving {
namespace {

// ".quelvar-" and six letters or digits: 15 bytes, whatever the final name.
constexpr char kTemporaryPrefix[] = ".quelvar-";
constexpr int kRandomLetters = 6;
constexpr int kCreateAttempts = 100;

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes.
class Descriptor final {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    // Closes now and says whether the close reported an error (a late write error on some file
    // systems).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

QByteArray randomTemporaryName() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(kTemporaryPrefix);
    for (int i = 0; i < kRandomLetters; ++i) {
        name += letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
    }
    return name;
}

// Creates a fresh file of a new temporary name in the folder, never through a link; *name gets
// its name. The mode is 0666 less the umask, like any new file.
int createTemporary(int folder, QByteArray* name) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        *name = randomTemporaryName();
        const int fd = ::openat(folder, name->constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A folder flush that the file system does not support is no failure.
bool flushFolder(int folder) {
    if (::fsync(folder) == 0) return true;
    return errno == EINVAL || errno == ENOTSUP || errno == EROFS;
}

// A copy of the earlier database, for file systems without hard links. A link is copied as a
// link, a regular file with its bytes and mode.
bool copyForRollback(int folder, const QByteArray& from, const struct stat& earlier,
                     QByteArray* copyName) {
    if (S_ISLNK(earlier.st_mode)) {
        std::vector<char> target(size_t(earlier.st_size) + 1);
        const ssize_t length = ::readlinkat(folder, from.constData(), target.data(), target.size());
        if (length < 0 || size_t(length) >= target.size()) return false;
        target[size_t(length)] = '\0';
        for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
            *copyName = randomTemporaryName();
            if (::symlinkat(target.data(), folder, copyName->constData()) == 0) return true;
            if (errno != EEXIST) return false;
        }
        return false;
    }
    Descriptor source(::openat(folder, from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!source.valid()) return false;
    Descriptor copy(createTemporary(folder, copyName));
    if (!copy.valid()) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!writeAll(copy.get(), QByteArray::fromRawData(buffer, got))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fchmod(copy.get(), earlier.st_mode & 07777) == 0 && ::fsync(copy.get()) == 0;
    ok = copy.close() && ok;
    if (!ok) ::unlinkat(folder, copyName->constData(), 0);
    return ok;
}

bool olderOrAsOld(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec <= b.tv_nsec);
}

bool isSaveTemporaryName(const QByteArray& name) {
    // This save's names, their database journal, and the names earlier versions of the
    // program used (".quelvar-save-XXXXXX.mdb" and ".old").
    static const QRegularExpression pattern(
        QStringLiteral("^\\.quelvar-(?:[A-Za-z0-9]{6}(?:-journal)?|save-[A-Za-z0-9]{6}\\.(?:mdb|"
                       "old|mdb-journal))$"));
    return pattern.match(QString::fromLatin1(name)).hasMatch();
}

// Removes the regular files and links of the folder that match the temporary pattern and were
// last changed no later than this save began. This save's own are in place or gone by then.
void removeLeftovers(int folder, const struct timespec& saveBegan) {
    const int listed = ::dup(folder);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr) {
        ::close(listed);
        return;
    }
    std::vector<QByteArray> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isSaveTemporaryName(name)) continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
        if (olderOrAsOld(info.st_mtim, saveBegan)) stale.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : stale) ::unlinkat(folder, name.constData(), 0);
}

// Everything one save has made so far, undone when it goes unless it was kept.
class Attempt final {
public:
    Attempt(const QString& folder, const QString& textName, const QString& databaseName,
            const StepObserver& observer)
        : m_folderPath(folder),
          m_textName(toolkit::fileNameBytes(textName)),
          m_databaseName(toolkit::fileNameBytes(databaseName)),
          m_observer(observer) {}
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
    ~Attempt() { discardTemporaries(); }

    PairOutcome run(const QByteArray& textContent, const DatabaseWriter& writeDatabase);

private:
    void step(Step done) {
        if (m_observer) m_observer(done);
    }
    PairOutcome failed(const QString& reason) {
        discardTemporaries();
        return {PairOutcome::Kind::NothingChanged, reason, QString()};
    }
    PairOutcome failedWith(const QString& what, int error) {
        return failed(QStringLiteral("%1 (%2)").arg(what, errorText(error)));
    }
    // A file of the folder as messages name it.
    QString pathOf(const QByteArray& name) const {
        return toolkit::shownFileName(m_folderPath + QLatin1Char('/') +
                                      toolkit::fileNameFromBytes(name));
    }
    // A file of the folder as the database layer opens it. A folder whose name is not valid
    // UTF-8 cannot be spelled to it, so it is reached through the folder this save holds open.
    QString openablePathOf(const QByteArray& name) const {
        if (toolkit::fileNameBytes(m_folderPath) == m_folderPath.toUtf8()) {
            return m_folderPath + QLatin1Char('/') + QString::fromUtf8(name);
        }
        return QStringLiteral("/proc/self/fd/%1/").arg(m_folder.get()) + QString::fromUtf8(name);
    }
    void discardTemporaries() {
        if (!m_folder.valid()) return;
        for (QByteArray* name : {&m_textTemporary, &m_databaseTemporary, &m_earlierKept}) {
            if (name->isEmpty()) continue;
            ::unlinkat(m_folder.get(), name->constData(), 0);
            if (name == &m_databaseTemporary) {
                ::unlinkat(m_folder.get(), (*name + "-journal").constData(), 0);
            }
            name->clear();
        }
    }
    // A final name as it is now: false with a reason when it cannot be replaced.
    bool lookAt(const QByteArray& name, struct stat* info, bool* exists, QString* reason) const;
    PairOutcome putTextInPlace();

    QString m_folderPath;
    QByteArray m_textName;
    QByteArray m_databaseName;
    const StepObserver& m_observer;
    Descriptor m_folder;
    QByteArray m_textTemporary;
    QByteArray m_databaseTemporary;
    QByteArray m_earlierKept;
    bool m_earlierDatabase = false;
};

bool Attempt::lookAt(const QByteArray& name, struct stat* info, bool* exists,
                     QString* reason) const {
    *exists = false;
    if (::fstatat(m_folder.get(), name.constData(), info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return true;
        *reason =
            QStringLiteral("\"%1\" cannot be looked at (%2)").arg(pathOf(name), errorText(errno));
        return false;
    }
    *exists = true;
    if (S_ISDIR(info->st_mode)) {
        *reason = QStringLiteral("\"%1\" is a folder, not a file, so it cannot be replaced")
                      .arg(pathOf(name));
        return false;
    }
    if (!S_ISREG(info->st_mode) && !S_ISLNK(info->st_mode)) {
        *reason = QStringLiteral("\"%1\" is not a regular file, so it cannot be replaced")
                      .arg(pathOf(name));
        return false;
    }
    return true;
}

PairOutcome Attempt::run(const QByteArray& textContent, const DatabaseWriter& writeDatabase) {
    const QByteArray folderBytes = toolkit::fileNameBytes(m_folderPath);
    struct stat folderInfo {};
    if (::stat(folderBytes.constData(), &folderInfo) != 0) {
        if (errno == ENOENT) {
            return failed(QStringLiteral("the folder \"%1\" does not exist")
                              .arg(toolkit::shownFileName(m_folderPath)));
        }
        return failedWith(QStringLiteral("the folder \"%1\" cannot be reached")
                              .arg(toolkit::shownFileName(m_folderPath)),
                          errno);
    }
    if (!S_ISDIR(folderInfo.st_mode)) {
        return failed(QStringLiteral("\"%1\" is a file, not a folder")
                          .arg(toolkit::shownFileName(m_folderPath)));
    }
    m_folder.reset(::open(folderBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_folder.valid()) {
        return failedWith(QStringLiteral("the folder \"%1\" cannot be opened")
                              .arg(toolkit::shownFileName(m_folderPath)),
                          errno);
    }

    // The longest name the folder's file system takes, in bytes.
    long nameMax = ::fpathconf(m_folder.get(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    for (const QByteArray* name : {&m_textName, &m_databaseName}) {
        if (name->size() > nameMax) {
            return failed(QStringLiteral("the file name \"%1\" is %2 bytes long, and this folder's "
                                         "file system allows at most %3 bytes; please type a "
                                         "shorter name")
                              .arg(toolkit::shownFileName(toolkit::fileNameFromBytes(*name)))
                              .arg(name->size())
                              .arg(nameMax));
        }
    }

    struct stat earlierText {};
    struct stat earlierDatabase {};
    bool textExists = false;
    QString reason;
    if (!lookAt(m_textName, &earlierText, &textExists, &reason) ||
        !lookAt(m_databaseName, &earlierDatabase, &m_earlierDatabase, &reason)) {
        return failed(reason);
    }
    step(Step::Checked);

    Descriptor text(createTemporary(m_folder.get(), &m_textTemporary));
    if (!text.valid()) {
        m_textTemporary.clear();
        return failedWith(QStringLiteral("no file can be created in the folder"), errno);
    }
    // Leftovers older than this save's first file are someone else's interrupted save.
    struct stat began {};
    ::fstat(text.get(), &began);
    step(Step::TextTemporaryCreated);
    if (!writeAll(text.get(), textContent)) {
        return failedWith(QStringLiteral("the text file could not be written"), errno);
    }
    step(Step::TextWritten);

    Descriptor database(createTemporary(m_folder.get(), &m_databaseTemporary));
    if (!database.valid()) {
        m_databaseTemporary.clear();
        return failedWith(QStringLiteral("no file can be created in the folder"), errno);
    }
    step(Step::DatabaseTemporaryCreated);
    if (!writeDatabase(openablePathOf(m_databaseTemporary), &reason)) return failed(reason);
    // The database layer wrote by name: the name must still be the file made for it.
    struct stat made {};
    struct stat named {};
    if (::fstat(database.get(), &made) != 0 ||
        ::fstatat(m_folder.get(), m_databaseTemporary.constData(), &named, AT_SYMLINK_NOFOLLOW) !=
            0 ||
        made.st_ino != named.st_ino || made.st_dev != named.st_dev) {
        return failed(
            QStringLiteral("the database file was changed by someone else while it was "
                           "written"));
    }
    step(Step::DatabaseWritten);

    // A replaced file keeps its mode; a link is replaced by a new file.
    if ((textExists && S_ISREG(earlierText.st_mode) &&
         ::fchmod(text.get(), earlierText.st_mode & 07777) != 0) ||
        (m_earlierDatabase && S_ISREG(earlierDatabase.st_mode) &&
         ::fchmod(database.get(), earlierDatabase.st_mode & 07777) != 0)) {
        return failedWith(QStringLiteral("the new files cannot be given the earlier files' modes"),
                          errno);
    }
    step(Step::ModesSet);

    if (::fsync(text.get()) != 0 || !text.close()) {
        return failedWith(QStringLiteral("the text file could not be written"), errno);
    }
    if (::fsync(database.get()) != 0 || !database.close()) {
        return failedWith(QStringLiteral("the database file could not be written"), errno);
    }
    step(Step::TemporariesFlushed);

    if (m_earlierDatabase) {
        bool kept = false;
        for (int attempt = 0; attempt < kCreateAttempts && !kept; ++attempt) {
            m_earlierKept = randomTemporaryName();
            kept = ::linkat(m_folder.get(), m_databaseName.constData(), m_folder.get(),
                            m_earlierKept.constData(), 0) == 0;
            if (!kept && errno != EEXIST) break;
        }
        if (!kept) {
            const int linkError = errno;
            m_earlierKept.clear();
            const bool noLinks = linkError == EPERM || linkError == EXDEV || linkError == EMLINK ||
                                 linkError == ENOTSUP || linkError == EOPNOTSUPP;
            if (!noLinks ||
                !copyForRollback(m_folder.get(), m_databaseName, earlierDatabase, &m_earlierKept)) {
                m_earlierKept.clear();
                return failedWith(QStringLiteral("the earlier database file could not be kept "
                                                 "for a rollback"),
                                  noLinks ? errno : linkError);
            }
        }
        step(Step::EarlierDatabaseKept);
    }

    if (::renameat(m_folder.get(), m_databaseTemporary.constData(), m_folder.get(),
                   m_databaseName.constData()) != 0) {
        return failedWith(QStringLiteral("the database file could not be put in place"), errno);
    }
    m_databaseTemporary.clear();
    step(Step::DatabaseInPlace);

    PairOutcome outcome = putTextInPlace();
    if (outcome.kind != PairOutcome::Kind::Saved) return outcome;

    if (!m_earlierKept.isEmpty()) {
        ::unlinkat(m_folder.get(), m_earlierKept.constData(), 0);
        m_earlierKept.clear();
        step(Step::EarlierDatabaseDropped);
    }
    removeLeftovers(m_folder.get(), began.st_mtim);
    step(Step::LeftoversRemoved);
    return outcome;
}

// The database is in place; now the text, and the folder flush. A failure here puts the earlier
// database back, and says exactly what is where when even that fails.
PairOutcome Attempt::putTextInPlace() {
    const QString textPath = pathOf(m_textName);
    const QString databasePath = pathOf(m_databaseName);
    if (::renameat(m_folder.get(), m_textTemporary.constData(), m_folder.get(),
                   m_textName.constData()) != 0) {
        const int textError = errno;
        const QString reason = QStringLiteral("the text file could not be put in place (%1)")
                                   .arg(errorText(textError));
        const bool undone = m_earlierDatabase
                                ? ::renameat(m_folder.get(), m_earlierKept.constData(),
                                             m_folder.get(), m_databaseName.constData()) == 0
                                : ::unlinkat(m_folder.get(), m_databaseName.constData(), 0) == 0;
        if (undone) {
            m_earlierKept.clear();
            flushFolder(m_folder.get());
            return failed(reason);
        }
        const int undoError = errno;
        const QString textTemporary = pathOf(m_textTemporary);
        m_textTemporary.clear();  // the detail names it: keep it for the user
        QString detail =
            QStringLiteral("The new database file is in place as\n%1\nbut the text file is ")
                .arg(databasePath);
        detail += QStringLiteral("unchanged, and the new text is kept as\n%1\n").arg(textTemporary);
        if (m_earlierDatabase) {
            detail += QStringLiteral(
                          "The earlier database file could not be put back (%1); it is "
                          "kept as\n%2")
                          .arg(errorText(undoError), pathOf(m_earlierKept));
            m_earlierKept.clear();
        } else {
            detail += QStringLiteral("The new database file could not be removed (%1).")
                          .arg(errorText(undoError));
        }
        // Hidden files of these names are what the next save into the folder removes.
        detail += QStringLiteral(
            "\nCopy what you need of these hidden files elsewhere before "
            "saving into this folder again, which removes them.");
        return {PairOutcome::Kind::Mixed, reason, detail};
    }
    m_textTemporary.clear();
    step(Step::TextInPlace);

    if (!flushFolder(m_folder.get())) {
        const int error = errno;
        return {PairOutcome::Kind::Mixed,
                QStringLiteral("the folder could not be flushed to the disk (%1)")
                    .arg(errorText(error)),
                QStringLiteral("Both new files are in place as\n%1\nand\n%2\nbut they may not "
                               "all be on the disk yet.")
                    .arg(textPath, databasePath)};
    }
    step(Step::FolderFlushed);
    return {PairOutcome::Kind::Saved, QString(), QString()};
}

}  // namespace

PairOutcome SavePair(const QString& folder, const QString& textName, const QByteArray& textContent,
                     const QString& databaseName, const DatabaseWriter& writeDatabase,
                     const StepObserver& observer) {
    Attempt attempt(folder, textName, databaseName, observer);
    return attempt.run(textContent, writeDatabase);
}

bool NameExists(const QString& path) {
    struct stat info {};
    return ::lstat(toolkit::fileNameBytes(path).constData(), &info) == 0;
}

}  // namespace saving

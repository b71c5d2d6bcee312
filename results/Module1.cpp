#include "results/Module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>
#include <QTemporaryFile>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "flow/toolkit/Toolkit.h"
#include "results/Database.h"

namespace {

constexpr int kApostropheRounds = 100;
constexpr int kColumnSize = 200;

// The label entries of the summary, at indexes 0, 2, ..., 12.
const std::array<const char*, summary::PairCount> kLabels = {
    "OCRA Score - Left Arm",  "Recommendation - Left Arm",
    "OCRA Score - Right Arm", "Recommendation Level - Right Arm",
    "Employee Name:",         "Employee ID:",
    "Employee Location"};

QString textOf(const scoring::Value& value) {
    return QString::fromStdString(value.toText());
}

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Renames a file, replacing a file already at the new name.
bool renameReplacing(const QString& from, const QString& to, QString* reason) {
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (!error) return true;
    *reason = QString::fromStdString(error.message());
    return false;
}

void removeQuietly(const QString& path) {
    std::error_code ignored;
    std::filesystem::remove(nativePath(path), ignored);
}

// Reserves a fresh, empty file with a short hidden name in the folder; its length does not
// depend on the typed name, so only the final rename can meet a name the folder refuses.
QString reserveFile(const QString& folder, const QString& suffix, QString* reason) {
    QTemporaryFile reserved(folder + QStringLiteral("/.quelvar-save-XXXXXX") + suffix);
    reserved.setAutoRemove(false);
    if (!reserved.open()) {
        *reason = reserved.errorString();
        return QString();
    }
    const QString path = reserved.fileName();
    reserved.close();
    return path;
}

// The 14 entries, one per line between double quotes, each line ended by CR LF, in the
// system's 8-bit encoding.
QByteArray textFileContent(const scoring::Table<14>& summary) {
    QString text;
    for (const scoring::Value& entry : summary) {
        text += QLatin1Char('"') + textOf(entry) + QStringLiteral("\"\r\n");
    }
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool writeDatabase(const QString& path, const scoring::Table<14>& summary, QString* reason) {
    database::Catalog catalog;
    const auto failed = [&] {
        *reason =
            QStringLiteral("the database file could not be written (%1)").arg(catalog.errorText());
        return false;
    };
    if (!catalog.create(DatabaseConnectionText(path))) return failed();

    if (!textOf(summary[9]).isEmpty()) {
        database::Table employee(QStringLiteral("EmployeeDetails"));
        for (const char* column : {"Employee Name", "Employee Number", "Employee Location"}) {
            employee.appendColumn(QString::fromLatin1(column), database::VarWCharType, kColumnSize);
        }
        if (!catalog.appendTable(employee)) return failed();
        if (!catalog.insertRow(employee.name(),
                               {textOf(summary[9]), textOf(summary[11]), textOf(summary[13])})) {
            return failed();
        }
    }

    database::Table result(QStringLiteral("OCRAResult"));
    for (const char* column : {"OCRA Score - Left Arm", "Recommendation - Left Arm",
                               "OCRA Score - Right Arm", "Recommendation Level - Right Arm"}) {
        result.appendColumn(QString::fromLatin1(column), database::VarWCharType, kColumnSize);
    }
    if (!catalog.appendTable(result)) return failed();
    if (!catalog.insertRow(result.name(), {textOf(summary[1]), textOf(summary[3]),
                                           textOf(summary[5]), textOf(summary[7])})) {
        return failed();
    }
    catalog.close();
    return true;
}

// One save: the new files are made under temporary names, and the earlier database file is
// moved aside rather than deleted, so that every step can be undone until both are in place.
class SaveAttempt final {
public:
    SaveAttempt(const QString& folder, const QString& basePath)
        : m_folder(folder),
          m_textPath(basePath + QStringLiteral(".txt")),
          m_databasePath(basePath + QStringLiteral(".mdb")),
          m_textFile(m_textPath) {}
    SaveAttempt(const SaveAttempt&) = delete;
    SaveAttempt& operator=(const SaveAttempt&) = delete;
    ~SaveAttempt() {
        if (!m_done) rollBack();
    }

    const QString& textPath() const { return m_textPath; }
    const QString& databasePath() const { return m_databasePath; }

    bool run(const scoring::Table<14>& summary, QString* reason) {
        const QFileInfo folder(m_folder);
        if (!folder.exists()) {
            *reason = QStringLiteral("the folder \"%1\" does not exist").arg(m_folder);
            return false;
        }
        if (!folder.isDir()) {
            *reason = QStringLiteral("\"%1\" is a file, not a folder").arg(m_folder);
            return false;
        }

        QString why;
        m_newDatabase = reserveFile(m_folder, QStringLiteral(".mdb"), &why);
        if (m_newDatabase.isEmpty()) {
            *reason = QStringLiteral("no file can be created in the folder (%1)").arg(why);
            return false;
        }
        if (!writeDatabase(m_newDatabase, summary, reason)) return false;

        m_textFile.setDirectWriteFallback(false);
        if (!m_textFile.open(QIODevice::WriteOnly)) {
            *reason = QStringLiteral("the text file could not be created (%1)")
                          .arg(m_textFile.errorString());
            return false;
        }
        const QByteArray content = textFileContent(summary);
        if (m_textFile.write(content) != content.size()) {
            *reason = QStringLiteral("the text file could not be written (%1)")
                          .arg(m_textFile.errorString());
            return false;
        }

        // Both files are complete: now the renames.
        if (QFileInfo::exists(m_databasePath)) {
            m_oldDatabase = reserveFile(m_folder, QStringLiteral(".old"), &why);
            if (m_oldDatabase.isEmpty() || !renameReplacing(m_databasePath, m_oldDatabase, &why)) {
                *reason =
                    QStringLiteral("the earlier database file could not be replaced (%1)").arg(why);
                return false;
            }
            m_oldDatabaseMoved = true;
        }
        if (!renameReplacing(m_newDatabase, m_databasePath, &why)) {
            *reason = QStringLiteral("the database file could not be put in place (%1)").arg(why);
            return false;
        }
        m_newDatabase.clear();
        m_databaseInPlace = true;
        if (!m_textFile.commit()) {
            *reason = QStringLiteral("the text file could not be written (%1)")
                          .arg(m_textFile.errorString());
            return false;
        }
        m_done = true;
        if (!m_oldDatabase.isEmpty()) removeQuietly(m_oldDatabase);
        return true;
    }

private:
    void rollBack() {
        // An uncommitted text file is discarded when m_textFile goes.
        if (m_textFile.isOpen()) m_textFile.cancelWriting();
        if (m_databaseInPlace) removeQuietly(m_databasePath);
        if (m_oldDatabaseMoved) {
            QString ignored;
            renameReplacing(m_oldDatabase, m_databasePath, &ignored);
        } else if (!m_oldDatabase.isEmpty()) {
            removeQuietly(m_oldDatabase);
        }
        if (!m_newDatabase.isEmpty()) {
            removeQuietly(m_newDatabase);
            removeQuietly(m_newDatabase + QStringLiteral("-journal"));
        }
    }

    QString m_folder;
    QString m_textPath;
    QString m_databasePath;
    QSaveFile m_textFile;
    QString m_newDatabase;
    QString m_oldDatabase;
    bool m_oldDatabaseMoved = false;
    bool m_databaseInPlace = false;
    bool m_done = false;
};

}  // namespace

QString StripApostrophes(const QString& text) {
    QString result = text;
    for (int round = 0; round < kApostropheRounds; ++round) {
        const qsizetype at = result.indexOf(QLatin1Char('\''));
        if (at >= 0) result.remove(at, 1);
    }
    return result;
}

scoring::Value StripApostrophes(const scoring::Value& value) {
    return scoring::Value(StripApostrophes(QString::fromStdString(value.toText())).toStdString());
}

QString SaveNameProblem(const QString& name) {
    const QString advice = QStringLiteral(
        " The files are always saved in the folder chosen above; please type a "
        "name without it.");
    if (name.contains(QLatin1Char('/'))) {
        return QStringLiteral("The name \"%1\" may not contain \"/\".").arg(name) + advice;
    }
    if (name.contains(QChar(u'\0'))) {
        return QStringLiteral("The name may not contain a NUL character.") + advice;
    }
#ifdef Q_OS_WIN
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("\\<>:\"|?*").contains(c)) {
            return QStringLiteral(
                       "The name may not contain \"%1\", which no file name can "
                       "hold.")
                       .arg(c.unicode() < 32 ? QStringLiteral("a control character") : QString(c)) +
                   advice;
        }
    }
#endif
    return QString();
}

QString DatabaseConnectionText(const QString& databasePath) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + databasePath +
           QLatin1Char(';');
}

bool SaveResults(AssessmentState& state, toolkit::Desktop& desktop) {
    // Each label stands right before its value.
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        state.ResultSummary[summary::LeftScoreLabel + 2 * i] = scoring::Value(kLabels[i]);
    }

    const QString problem = SaveNameProblem(state.SaveName);
    if (!problem.isEmpty()) {
        desktop.message(problem);
        return false;
    }

    const QString basePath = state.SaveFolder + QLatin1Char('/') + state.SaveName;
    bool saved = false;
    QString reason;
    QString textPath;
    QString databasePath;
    {
        SaveAttempt attempt(state.SaveFolder, basePath);
        textPath = attempt.textPath();
        databasePath = attempt.databasePath();
        if (QFileInfo::exists(textPath)) state.TextFilePath = textPath;
        if (QFileInfo::exists(databasePath)) state.DatabaseFilePath = databasePath;
        saved = attempt.run(state.ResultSummary, &reason);
    }
    if (!saved) {
        desktop.message(
            QStringLiteral("The results could not be saved as\n%1\nand\n%2\n\nReason: %3.\n\n"
                           "Every earlier file was kept. Please choose another folder or name "
                           "and save again.")
                .arg(QDir::toNativeSeparators(textPath), QDir::toNativeSeparators(databasePath),
                     reason));
        return false;
    }

    desktop.message(QStringLiteral("File Saved"));
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/SavedAssessment.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "results/AssessmentTables.h"

namespace saved {

namespace {

namespace tables = assessment_tables;

constexpr int kLargestNumber = 32767;

// The bytes of a path in the program's spelling of file names: valid text is UTF-8, and each
// lone surrogate U+DC80..U+DCFF stands for the byte it keeps.
QByteArray pathBytes(const QString& path) {
    QByteArray bytes;
    QString run;
    for (const QChar c : path) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            bytes += run.toUtf8();
            run.clear();
            bytes += static_cast<char>(c.unicode() - 0xDC00);
        } else {
            run += c;
        }
    }
    return bytes + run.toUtf8();
}

// Why a file cannot be opened, as the one message the assessor sees.
class Problem final {
public:
    explicit Problem(QString what) : m_what(std::move(what)) {}
    const QString& what() const { return m_what; }

private:
    QString m_what;
};

bool isText(const QVariant& value) {
    return !value.isNull() && value.metaType().id() == QMetaType::QString;
}

bool isInteger(const QVariant& value) {
    if (value.isNull()) return false;
    const int type = value.metaType().id();
    return type == QMetaType::LongLong || type == QMetaType::Int;
}

QString shownValue(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("nothing");
    if (value.metaType().id() == QMetaType::QByteArray) return QStringLiteral("a blob");
    QString shown = value.toString();
    if (shown.size() > 40) shown = shown.left(40) + QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(shown);
}

// Where in the file a value stands, for the message about it. Worked out into a text only when
// the value is wrong, since reading a day checks hundreds of values that are right.
class Where final {
public:
    Where(const QString& text) : m_base(&text) {}
    Where(const QString& base, const char* column) : m_base(&base), m_column(column) {}

    QString text() const {
        if (m_column == nullptr) return *m_base;
        return QStringLiteral("%1: %2").arg(*m_base, QString::fromLatin1(m_column));
    }

private:
    const QString* m_base;
    const char* m_column = nullptr;
};

QString checkedText(const QVariant& value, const Where& where) {
    if (!isText(value))
        throw Problem(
            QStringLiteral("%1 holds %2, not a text").arg(where.text(), shownValue(value)));
    const QString text = value.toString();
    if (text.size() > kLongestText) {
        throw Problem(
            QStringLiteral("%1 is longer than %2 characters").arg(where.text()).arg(kLongestText));
    }
    return text;
}

// A whole number from 0 to 32767, stored as an integer or as a text of digits only.
int checkedNumber(const QVariant& value, const Where& where, int smallest = 0,
                  int largest = kLargestNumber) {
    bool whole = false;
    qlonglong number = 0;
    if (isInteger(value)) {
        number = value.toLongLong(&whole);
    } else if (isText(value)) {
        const QString text = value.toString();
        whole = !text.isEmpty() && text.size() <= 6 &&
                std::all_of(text.begin(), text.end(),
                            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (whole) number = text.toLongLong();
    }
    if (!whole || number < smallest || number > largest) {
        throw Problem(QStringLiteral("%1 holds %2, not a whole number from %3 to %4")
                          .arg(where.text(), shownValue(value))
                          .arg(smallest)
                          .arg(largest));
    }
    return static_cast<int>(number);
}

// A number from 0 to 32767 with at most one decimal: an integer (as every file of format 1 or 2
// holds),
// a real number of whole tenths, or a text of digits with at most one decimal.
QString checkedOneDecimal(const QVariant& value, const Where& where) {
    if (isInteger(value) || isText(value)) {
        if (isText(value)) {
            if (const std::optional<double> number = tables::OneDecimalNumber(value.toString())) {
                return tables::OneDecimalText(*number);
            }
        } else {
            return QString::number(checkedNumber(value, where));
        }
    } else if (!value.isNull() && value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        const double tenths = number * 10.0;
        if (std::isfinite(number) && number >= 0 && number <= kLargestNumber &&
            std::abs(tenths - std::round(tenths)) < 1e-6) {
            return tables::OneDecimalText(number);
        }
    }
    throw Problem(QStringLiteral("%1 holds %2, not a number from 0 to %3 with at most one decimal")
                      .arg(where.text(), shownValue(value))
                      .arg(kLargestNumber));
}

QByteArray checkedPath(const QVariant& value, const Where& where) {
    if (value.isNull()) return QByteArray();
    if (value.metaType().id() == QMetaType::QByteArray) return value.toByteArray();
    return pathBytes(checkedText(value, where));
}

// The rows of a table by column name, all of them read; a missing column is a problem unless it
// is one of the optional ones, which then read as NULL.
class Row final {
public:
    Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values)
        : m_columns(std::move(columns)), m_values(std::move(values)) {}

    // The value of a column the rows were read with.
    const QVariant& at(const QString& column) const {
        return m_values.at(static_cast<std::size_t>(m_columns->indexOf(column)));
    }
    // The value of the column at that place in the list the rows were read with.
    const QVariant& value(std::size_t place) const { return m_values.at(place); }

private:
    std::shared_ptr<const QStringList> m_columns;
    std::vector<QVariant> m_values;
};

struct Rows {
    std::vector<Row> rows;
};

// One saved file opened for reading with SQLite itself. A folder of a plant holds a thousand
// files, and a general database layer's costs of a connection, a statement and a value
// weigh more than the reading; here each table is read once, with one statement, and its values
// taken as SQLite holds them: an integer, a real number, a text, a blob or nothing.
class SavedFile final {
public:
    SavedFile() = default;
    ~SavedFile() { sqlite3_close_v2(m_db); }
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    // Opens the file the URI names for reading only; false, with error() saying why, when it
    // cannot be opened.
    bool open(const QByteArray& uri) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        return sqlite3_open_v2(uri.constData(), &m_db, flags, nullptr) == SQLITE_OK;
    }
    QString error() const {
        return m_db == nullptr ? QStringLiteral("out of memory")
                               : QString::fromUtf8(sqlite3_errmsg(m_db)).trimmed();
    }

    // Every row of a statement with its columns' names, or nothing with error() saying why.
    struct Table {
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
    };
    // At most `most` rows are kept: enough for the caller to say a table holds too many.
    std::optional<Table> select(const QByteArray& sql, std::size_t most) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return std::nullopt;
        }
        Table table;
        const int count = sqlite3_column_count(statement);
        for (int c = 0; c < count; ++c) {
            table.columns << QString::fromUtf8(sqlite3_column_name(statement, c));
        }
        int step = SQLITE_ROW;
        while (table.rows.size() < most && (step = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<QVariant> values;
            values.reserve(static_cast<std::size_t>(count));
            for (int c = 0; c < count; ++c) values.push_back(valueAt(statement, c));
            table.rows.push_back(std::move(values));
        }
        sqlite3_finalize(statement);
        if (step != SQLITE_ROW && step != SQLITE_DONE) return std::nullopt;
        return table;
    }

    // Every row of a table, read the first time it is asked for and kept for the next; null,
    // with error() saying why, when it cannot be read.
    const Table* table(const QString& name, std::size_t most) {
        const auto known = m_tables.find(name);
        if (known != m_tables.end()) return &known->second;
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        std::optional<Table> read =
            select(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted).toUtf8(), most);
        if (!read) return nullptr;
        return &m_tables.emplace(name, std::move(*read)).first->second;
    }

private:
    static QVariant valueAt(sqlite3_stmt* statement, int column) {
        switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(statement, column));
            case SQLITE_TEXT: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
            }
            case SQLITE_BLOB: {
                const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
                return QVariant(QByteArray(blob, sqlite3_column_bytes(statement, column)));
            }
            default:
                return QVariant();
        }
    }

    sqlite3* m_db = nullptr;
    std::map<QString, Table> m_tables;
};

// The place of a column among a table's, matched as SQLite matches names: regardless of case.
int placeOf(const QStringList& columns, const QString& column) {
    const int exact = columns.indexOf(column);
    if (exact >= 0) return exact;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// The rows of a table by column name; a missing column is a problem unless it is one of the
// optional ones, which then read as nothing.
// The rows of a table by column name; a missing column is a problem unless it is one of the
// optional ones, which then read as nothing. A table is read from the file once, however many
// times its rows are asked for.
Rows readRows(SavedFile& db, const QString& table, const QStringList& columns,
              const QStringList& optional = {}, std::size_t most = 2 * kMostTasks) {
    const SavedFile::Table* read = db.table(table, most + 2);
    if (read == nullptr) {
        throw Problem(QStringLiteral("the table %1 cannot be read (%2)").arg(table, db.error()));
    }
    std::vector<int> indexes;
    for (const QString& column : columns) {
        const int index = placeOf(read->columns, column);
        if (index < 0 && !optional.contains(column)) {
            throw Problem(QStringLiteral("the table %1 has no column %2").arg(table, column));
        }
        indexes.push_back(index);
    }
    Rows rows;
    rows.rows.reserve(read->rows.size());
    const auto names = std::make_shared<const QStringList>(columns);
    for (const std::vector<QVariant>& all : read->rows) {
        std::vector<QVariant> values;
        values.reserve(indexes.size());
        for (const int index : indexes) {
            values.push_back(index < 0 ? QVariant() : all[static_cast<std::size_t>(index)]);
        }
        rows.rows.emplace_back(names, std::move(values));
    }
    return rows;
}

QStringList tableNames(SavedFile& db) {
    const std::optional<SavedFile::Table> read =
        db.select("SELECT name FROM sqlite_master WHERE type = 'table'",
                  std::numeric_limits<std::size_t>::max());
    if (!read) throw Problem(QStringLiteral("it is damaged (%1)").arg(db.error()));
    QStringList names;
    for (const auto& row : read->rows) names << row.front().toString();
    return names;
}

void checkIntact(SavedFile& db) {
    const std::optional<SavedFile::Table> read = db.select("PRAGMA quick_check", 1);
    if (!read || read->rows.empty()) {
        throw Problem(QStringLiteral("it is damaged (%1)").arg(db.error()));
    }
    const QString verdict = read->rows.front().front().toString();
    if (verdict != QLatin1String("ok")) {
        throw Problem(QStringLiteral("it is damaged (%1)").arg(verdict));
    }
}

QStringList entryColumnNames() {
    QStringList names{QString::fromLatin1(tables::kTaskColumn),
                      QString::fromLatin1(tables::kArmColumn)};
    for (const tables::EntryColumn& column : tables::kEntryColumns) {
        names << QString::fromLatin1(column.name);
    }
    return names;
}

// The entry columns that files of format 1 lack.
QStringList laterEntryColumnNames() {
    QStringList names;
    for (const tables::EntryColumn& column : tables::kEntryColumns) {
        if (column.sinceFormat2) names << QString::fromLatin1(column.name);
    }
    return names;
}

QString armName(bool right) {
    return right ? QStringLiteral("right arm") : QStringLiteral("left arm");
}

void readEntry(const tables::EntryColumn& column, const QVariant& value, const QString& where,
               scoring::SideChecklist& side) {
    const Where field(where, column.name);
    switch (column.kind) {
        case tables::EntryKind::WholeNumber:
            side.*column.text = std::to_string(checkedNumber(value, field));
            return;
        case tables::EntryKind::OneDecimal:
            side.*column.text = checkedOneDecimal(value, field).toStdString();
            return;
        case tables::EntryKind::Text:
            side.*column.text = checkedText(value, field).toStdString();
            return;
        case tables::EntryKind::Flag:
            side.*column.flag = checkedNumber(value, field, 0, 1) == 1;
            return;
        case tables::EntryKind::Choice: {
            const QString chosen = isText(value) ? value.toString() : QString();
            for (int i = 0; i < column.choiceCount; ++i) {
                if (isText(value) && chosen == QLatin1String(column.choices[i])) {
                    column.setChosen(side, i);
                    return;
                }
            }
            QStringList names;
            for (int i = 0; i < column.choiceCount; ++i) {
                names << QString::fromLatin1(column.choices[i]);
            }
            throw Problem(
                QStringLiteral("%1 holds %2, which is none of %3")
                    .arg(field.text(), shownValue(value), names.join(QStringLiteral(", "))));
        }
    }
}

std::vector<scoring::TaskChecklist> readTasks(SavedFile& db, int taskCount, int format) {
    const Rows rows = readRows(db, QString::fromLatin1(tables::kTaskEntry), entryColumnNames(),
                               format < 2 ? laterEntryColumnNames() : QStringList());
    std::vector<scoring::TaskChecklist> tasks(static_cast<std::size_t>(taskCount));
    std::vector<std::array<bool, 2>> seen(static_cast<std::size_t>(taskCount), {false, false});
    // The rows hold Task, Arm and then the entry columns in the table's order.
    constexpr std::size_t kFirstEntry = 2;
    const QString taskWhere = QStringLiteral("a row of TaskEntry: Task");
    for (const auto& row : rows.rows) {
        const QVariant& taskValue = row.value(0);
        const int task = checkedNumber(taskValue, taskWhere, 1, kLargestNumber);
        if (task > taskCount) {
            throw Problem(QStringLiteral("TaskEntry holds task %1 of a day of %2 tasks")
                              .arg(task)
                              .arg(taskCount));
        }
        const QVariant& armValue = row.value(1);
        const QString arm = isText(armValue) ? armValue.toString() : QString();
        if (arm != QLatin1String(tables::kLeftArm) && arm != QLatin1String(tables::kRightArm)) {
            throw Problem(QStringLiteral("TaskEntry: task %1 has the arm %2, neither \"%3\" nor "
                                         "\"%4\"")
                              .arg(task)
                              .arg(shownValue(armValue), QString::fromLatin1(tables::kLeftArm),
                                   QString::fromLatin1(tables::kRightArm)));
        }
        const bool right = arm == QLatin1String(tables::kRightArm);
        const QString where = QStringLiteral("task %1, %2").arg(task).arg(armName(right));
        bool& already = seen[static_cast<std::size_t>(task - 1)][right ? 1 : 0];
        if (already) throw Problem(QStringLiteral("it holds %1 twice").arg(where));
        already = true;
        scoring::TaskChecklist& entries = tasks[static_cast<std::size_t>(task - 1)];
        scoring::SideChecklist& side = right ? entries.Right : entries.Left;
        std::size_t place = kFirstEntry;
        for (const tables::EntryColumn& column : tables::kEntryColumns) {
            const QVariant& value = row.value(place++);
            if (format < 2 && column.sinceFormat2 && value.isNull()) continue;
            readEntry(column, value, where, side);
        }
    }
    for (int task = 1; task <= taskCount; ++task) {
        for (const bool right : {false, true}) {
            if (!seen[static_cast<std::size_t>(task - 1)][right ? 1 : 0]) {
                throw Problem(QStringLiteral("it holds no entries for task %1, %2")
                                  .arg(task)
                                  .arg(armName(right)));
            }
        }
    }
    return tasks;
}

// The study's details at the end of the Assessment row of a file of format 3 or later.
void readStudy(SavedFile& db, StudyDetails& study) {
    QStringList columns;
    for (const tables::StudyColumn& column : tables::kStudyColumns) {
        columns << QString::fromLatin1(column.name);
    }
    columns << QString::fromLatin1(tables::kDateObserved);
    const Rows rows = readRows(db, QString::fromLatin1(tables::kAssessment), columns);
    const auto& row = rows.rows.front();
    for (const tables::StudyColumn& column : tables::kStudyColumns) {
        const QString name = QString::fromLatin1(column.name);
        study.*column.text = checkedText(row.at(name), QStringLiteral("Assessment: ") + name);
    }
    const QVariant date = row.at(QString::fromLatin1(tables::kDateObserved));
    if (date.isNull()) return;
    const QString where = QStringLiteral("Assessment: %1").arg(tables::kDateObserved);
    study.Observed = QDate::fromString(checkedText(date, where), QStringLiteral("yyyy-MM-dd"));
    if (!study.Observed.isValid()) {
        throw Problem(QStringLiteral("%1 holds %2, not a date written yyyy-MM-dd")
                          .arg(where, shownValue(date)));
    }
}

// Each task's name and note from the table TaskTitle: one row per task of the day.
void readTaskTitles(SavedFile& db, std::vector<TaskTitle>& titles) {
    const QString table = QString::fromLatin1(tables::kTaskTitle);
    const QString taskColumn = QString::fromLatin1(tables::kTaskColumn);
    const QString nameColumn = QString::fromLatin1(tables::kTaskName);
    const QString noteColumn = QString::fromLatin1(tables::kTaskNote);
    const Rows rows = readRows(db, table, {taskColumn, nameColumn, noteColumn});
    std::vector<bool> seen(titles.size(), false);
    for (const auto& row : rows.rows) {
        const int task =
            checkedNumber(row.at(taskColumn), QStringLiteral("a row of TaskTitle: Task"), 1,
                          static_cast<int>(titles.size()));
        const auto index = static_cast<std::size_t>(task - 1);
        if (seen[index]) throw Problem(QStringLiteral("TaskTitle holds task %1 twice").arg(task));
        seen[index] = true;
        const QString where = QStringLiteral("TaskTitle: task %1, ").arg(task);
        titles[index] = {checkedText(row.at(nameColumn), where + nameColumn),
                         checkedText(row.at(noteColumn), where + noteColumn)};
    }
}

SavedAssessment readAssessment(SavedFile& db) {
    QStringList columns;
    for (const char* name : {tables::kFormatVersion, tables::kProgramVersion, tables::kSavedAt,
                             tables::kTaskCount, tables::kEmployeeName, tables::kEmployeeId,
                             tables::kEmployeeLocation, tables::kTaskPicture}) {
        columns << QString::fromLatin1(name);
    }
    for (const char* name : tables::kExtraPictures) columns << QString::fromLatin1(name);
    const QStringList shiftColumns{QString::fromLatin1(tables::kShiftRecoveryHours),
                                   QString::fromLatin1(tables::kRotatesLessThanHourly)};
    columns << shiftColumns;
    // The format is looked at first: a newer one may have changed any other column.
    const QString table = QString::fromLatin1(tables::kAssessment);
    const Rows formats = readRows(db, table, {QString::fromLatin1(tables::kFormatVersion)});
    if (formats.rows.size() != 1) {
        throw Problem(QStringLiteral("the table Assessment holds %1 rows instead of one")
                          .arg(formats.rows.size()));
    }
    const int format =
        checkedNumber(formats.rows.front().value(0), QStringLiteral("Assessment: FormatVersion"), 1,
                      kLargestNumber);
    if (format > kFormatVersion) {
        throw Problem(QStringLiteral("it was saved by a newer version of the program (format %1; "
                                     "this version reads format %2)")
                          .arg(format)
                          .arg(kFormatVersion));
    }

    const Rows rows = readRows(db, table, columns, format < 2 ? shiftColumns : QStringList());
    const auto& row = rows.rows.front();
    const auto at = [&row](const char* name) { return row.at(QString::fromLatin1(name)); };
    const auto where = [](const char* name) {
        return QStringLiteral("Assessment: %1").arg(QString::fromLatin1(name));
    };
    SavedAssessment assessment;
    assessment.FormatVersion = format;
    assessment.TaskCount = checkedNumber(at(tables::kTaskCount), where(tables::kTaskCount), 0);
    if (assessment.TaskCount < 1 || assessment.TaskCount > kMostTasks) {
        throw Problem(QStringLiteral("it holds a day of %1 tasks; a day has 1 to %2")
                          .arg(assessment.TaskCount)
                          .arg(kMostTasks));
    }
    assessment.ProgramVersion =
        checkedText(at(tables::kProgramVersion), where(tables::kProgramVersion));
    assessment.SavedAt = QDateTime::fromString(
        checkedText(at(tables::kSavedAt), where(tables::kSavedAt)), Qt::ISODate);
    assessment.EmployeeName = checkedText(at(tables::kEmployeeName), where(tables::kEmployeeName));
    assessment.EmployeeId = checkedText(at(tables::kEmployeeId), where(tables::kEmployeeId));
    assessment.Location =
        checkedText(at(tables::kEmployeeLocation), where(tables::kEmployeeLocation));
    assessment.TaskPicture = checkedPath(at(tables::kTaskPicture), where(tables::kTaskPicture));
    for (const char* name : tables::kExtraPictures) {
        const QByteArray path = checkedPath(at(name), where(name));
        if (!path.isEmpty()) assessment.ExtraPictures.push_back(path);
    }
    if (format >= 2) {
        const QVariant hours = at(tables::kShiftRecoveryHours);
        if (!hours.isNull()) {
            assessment.Shift.RecoveryHours = static_cast<std::int16_t>(
                checkedNumber(hours, where(tables::kShiftRecoveryHours), 0, 8));
        }
        assessment.Shift.RotatesLessThanHourly =
            checkedNumber(at(tables::kRotatesLessThanHourly), where(tables::kRotatesLessThanHourly),
                          0, 1) == 1;
    }
    assessment.Tasks = readTasks(db, assessment.TaskCount, format);
    assessment.TaskTitles.assign(static_cast<std::size_t>(assessment.TaskCount), TaskTitle{});
    // The study's details and the table TaskTitle came with format 3.
    if (format >= 3) {
        readStudy(db, assessment.Study);
        readTaskTitles(db, assessment.TaskTitles);
    }
    return assessment;
}

// A frame number: a whole number from 0 to a billion (more than ten hours at any frame rate).
std::int64_t checkedFrame(const QVariant& value, const QString& where) {
    bool whole = isInteger(value);
    const qlonglong frame = whole ? value.toLongLong(&whole) : -1;
    if (!whole || frame < 0 || frame > 1000000000) {
        throw Problem(
            QStringLiteral("%1 holds %2, not a frame number").arg(where, shownValue(value)));
    }
    return frame;
}

// The videos of the tasks and their marks; none in a file saved before they were kept.
std::vector<SavedVideo> readVideos(SavedFile& db, const QStringList& names, int taskCount) {
    std::vector<SavedVideo> videos;
    const QString videoTable = QString::fromLatin1(tables::kTaskVideo);
    const QString marksTable = QString::fromLatin1(tables::kVideoMarks);
    if (!names.contains(videoTable)) return videos;
    const auto column = [](const char* name) { return QString::fromLatin1(name); };
    const Rows rows = readRows(db, videoTable,
                               {column(tables::kTaskColumn), column(tables::kVideoColumn),
                                column(tables::kFramesPerSecond)});
    std::map<int, std::size_t> byTask;
    for (const auto& row : rows.rows) {
        SavedVideo video;
        video.Task = checkedNumber(row.at(column(tables::kTaskColumn)),
                                   QStringLiteral("a row of TaskVideo: Task"), 1, taskCount);
        const QString where = QStringLiteral("TaskVideo: task %1").arg(video.Task);
        if (byTask.count(video.Task) != 0) {
            throw Problem(QStringLiteral("TaskVideo holds task %1 twice").arg(video.Task));
        }
        video.File = checkedPath(row.at(column(tables::kVideoColumn)), where);
        const QVariant fps = row.at(column(tables::kFramesPerSecond));
        bool number = !fps.isNull() && (fps.metaType().id() == QMetaType::Double || isInteger(fps));
        video.FramesPerSecond = number ? fps.toDouble(&number) : 0;
        if (!number || !(video.FramesPerSecond >= 0 && video.FramesPerSecond <= 1000)) {
            throw Problem(QStringLiteral("%1: FramesPerSecond holds %2, not a frame rate")
                              .arg(where, shownValue(fps)));
        }
        byTask.emplace(video.Task, videos.size());
        videos.push_back(std::move(video));
    }
    if (!names.contains(marksTable)) return videos;
    const Rows marks = readRows(
        db, marksTable,
        {column(tables::kTaskColumn), column(tables::kMarkColumn), column(tables::kKindColumn),
         column(tables::kFrameColumn), column(tables::kJointColumn)},
        {}, kMostMarks);
    if (marks.rows.size() > static_cast<std::size_t>(kMostMarks)) {
        throw Problem(QStringLiteral("VideoMarks holds more than %1 marks").arg(kMostMarks));
    }
    std::map<std::pair<int, int>, scoring::VideoMark> ordered;
    for (const auto& row : marks.rows) {
        const int task = checkedNumber(row.at(column(tables::kTaskColumn)),
                                       QStringLiteral("a row of VideoMarks: Task"), 1, taskCount);
        if (byTask.count(task) == 0) {
            throw Problem(QStringLiteral("VideoMarks holds marks of task %1, which has no row in "
                                         "TaskVideo")
                              .arg(task));
        }
        const QVariant numberValue = row.at(column(tables::kMarkColumn));
        bool whole = isInteger(numberValue);
        const qlonglong number = whole ? numberValue.toLongLong(&whole) : 0;
        const QString where = QStringLiteral("VideoMarks: task %1, mark %2").arg(task).arg(number);
        if (!whole || number < 1 || number > kMostMarks) {
            throw Problem(QStringLiteral("a row of VideoMarks: Mark holds %1, not a number from 1 "
                                         "to %2")
                              .arg(shownValue(numberValue))
                              .arg(kMostMarks));
        }
        scoring::VideoMark mark;
        const QString kind = checkedText(row.at(column(tables::kKindColumn)), where);
        const auto kindOf = scoring::MarkKindOfName(kind.toStdString());
        if (!kindOf) {
            throw Problem(QStringLiteral("%1: Kind holds \"%2\", which is no kind of mark")
                              .arg(where, kind.left(40)));
        }
        mark.Kind = *kindOf;
        mark.Frame = checkedFrame(row.at(column(tables::kFrameColumn)), where);
        if (scoring::IsPostureMark(mark.Kind)) {
            const QString joint = checkedText(row.at(column(tables::kJointColumn)), where);
            const auto jointOf = scoring::JointOfName(joint.toStdString());
            if (!jointOf) {
                throw Problem(QStringLiteral("%1: Joint holds \"%2\", which is none of Shoulder, "
                                             "Elbow, Wrist, Grip")
                                  .arg(where, joint.left(40)));
            }
            mark.Region = *jointOf;
        }
        if (!ordered.emplace(std::pair{task, static_cast<int>(number)}, mark).second) {
            throw Problem(QStringLiteral("it holds %1 twice").arg(where));
        }
    }
    for (const auto& [key, mark] : ordered) videos[byTask.at(key.first)].Marks.push_back(mark);
    for (SavedVideo& video : videos) {
        video.Marks = scoring::VideoMarkList(std::move(video.Marks)).marks();
    }
    return videos;
}

// The employee's details of a file saved before the entries were kept: its EmployeeDetails row
// (apostrophes already gone), or nothing when the row is not there.
SavedAssessment readDetailsOnly(SavedFile& db, const QStringList& names) {
    SavedAssessment details;
    if (!names.contains(QStringLiteral("EmployeeDetails"))) return details;
    const QStringList columns{QStringLiteral("Employee Name"), QStringLiteral("Employee Number"),
                              QStringLiteral("Employee Location")};
    const Rows rows = readRows(db, QStringLiteral("EmployeeDetails"), columns);
    if (rows.rows.size() != 1) {
        throw Problem(QStringLiteral("the table EmployeeDetails holds %1 rows instead of one")
                          .arg(rows.rows.size()));
    }
    const auto& row = rows.rows.front();
    details.EmployeeName = checkedText(row.at(columns[0]), QStringLiteral("EmployeeDetails"));
    details.EmployeeId = checkedText(row.at(columns[1]), QStringLiteral("EmployeeDetails"));
    details.Location = checkedText(row.at(columns[2]), QStringLiteral("EmployeeDetails"));
    return details;
}

OpenOutcome readOpen(SavedFile& db, const QString& shownPath) {
    OpenOutcome outcome;
    checkIntact(db);
    const QStringList names = tableNames(db);
    const bool hasAssessment = names.contains(QString::fromLatin1(tables::kAssessment));
    if (!hasAssessment && names.contains(QStringLiteral("OCRAResult"))) {
        SavedAssessment details = readDetailsOnly(db, names);
        outcome.detailsOnly = true;
        outcome.message = QStringLiteral(
                              "The file \"%1\" was saved by an earlier version of the program and "
                              "holds no entries of the tasks, only the scores and the employee's "
                              "details.")
                              .arg(shownPath);
        outcome.assessment = std::move(details);
        return outcome;
    }
    for (const char* table : {tables::kAssessment, tables::kTaskEntry, tables::kTaskFigures}) {
        if (!names.contains(QString::fromLatin1(table))) {
            throw Problem(QStringLiteral("it holds no saved assessment (the table %1 is missing)")
                              .arg(QString::fromLatin1(table)));
        }
    }
    outcome.assessment = readAssessment(db);
    outcome.assessment->Videos = readVideos(db, names, outcome.assessment->TaskCount);
    return outcome;
}

std::atomic<bool> engineStarted{false};

}  // namespace

bool StartDatabaseEngine() {
    if (engineStarted.load()) return true;
    if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK) return false;
    engineStarted.store(sqlite3_initialize() == SQLITE_OK);
    return engineStarted.load();
}

bool ReadersRunApart() {
    return engineStarted.load();
}

OpenOutcome ReadSavedAssessment(const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto failed = [&shownPath](const QString& what) {
        OpenOutcome outcome;
        outcome.message =
            QStringLiteral("The file \"%1\" cannot be opened: %2.").arg(shownPath, what);
        return outcome;
    };

    // The name is reached by its bytes, so a name that is not valid text opens too.
    const QByteArray bytes = pathBytes(path);
    struct stat info {};
    if (::stat(bytes.constData(), &info) != 0) {
        return failed(errno == ENOENT ? QStringLiteral("there is no such file")
                                      : QStringLiteral("it cannot be read (%1)")
                                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!S_ISREG(info.st_mode)) return failed(QStringLiteral("it is not a file"));
    {
        const int file = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            return failed(QStringLiteral("it cannot be read (%1)")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        char header[16] = {};
        const ssize_t got = ::read(file, header, sizeof header);
        ::close(file);
        if (got != 16 || std::memcmp(header, "SQLite format 3\0", 16) != 0) {
            return failed(QStringLiteral("it is not a database saved by this program"));
        }
    }

    // Opened as immutable: no lock is taken and no journal or write-ahead file is made, so the
    // folder stays as it is even when it may be written.
    const QByteArray absolute =
        bytes.startsWith('/') ? bytes : pathBytes(QDir::currentPath()) + '/' + bytes;
    const QByteArray uri = "file:" + absolute.toPercentEncoding("/") + "?immutable=1";
    OpenOutcome outcome;
    SavedFile db;
    if (!db.open(uri)) {
        outcome = failed(QStringLiteral("it cannot be read (%1)").arg(db.error()));
    } else {
        try {
            outcome = readOpen(db, shownPath);
        } catch (const Problem& problem) {
            outcome = failed(problem.what());
        }
    }
    return outcome;
}

}  // namespace saved

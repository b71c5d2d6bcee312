#include "results/Database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace database {

namespace {

const QString kDataSourceKey = QStringLiteral("Data Source=");

QString errorOf(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

QString declaredType(const Column& column) {
    if (column.type != VarWCharType) return QString();
    if (column.definedSize <= 0) return QStringLiteral("VARCHAR");
    return QStringLiteral("VARCHAR(%1)").arg(column.definedSize);
}

// Every catalog gets a connection name of its own, so two saves never share one.
QString newConnectionName() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("quelvar-catalog-%1").arg(++counter);
}

}  // namespace

QString DataSourceOf(const QString& connectionText) {
    const qsizetype key = connectionText.indexOf(kDataSourceKey);
    if (key < 0) return QString();
    const qsizetype start = key + kDataSourceKey.size();
    const qsizetype end = connectionText.lastIndexOf(QLatin1Char(';'));
    if (end < start) return connectionText.mid(start);
    return connectionText.mid(start, end - start);
}

QString QuoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Table::appendColumn(const QString& name, int type, int definedSize) {
    m_columns.push_back(Column{name, type, definedSize});
}

QString Table::createStatement() const {
    if (m_columns.empty()) return QString();
    QStringList definitions;
    for (const Column& column : m_columns) {
        const QString type = declaredType(column);
        if (type.isEmpty()) return QString();
        definitions << QuoteIdentifier(column.name) + QLatin1Char(' ') + type;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QuoteIdentifier(m_name), definitions.join(QStringLiteral(", ")));
}

Catalog::Catalog() = default;

Catalog::~Catalog() {
    close();
}

bool Catalog::fail(const QString& reason) {
    m_error = reason;
    return false;
}

bool Catalog::create(const QString& connectionText) {
    if (isOpen()) return fail(QStringLiteral("a database is already open"));
    m_dataSource = DataSourceOf(connectionText);
    if (m_dataSource.isEmpty()) return fail(QStringLiteral("the connection text names no file"));
    const QFileInfo existing(m_dataSource);
    if (existing.exists() && (!existing.isFile() || existing.size() > 0)) {
        return fail(QStringLiteral("a file of that name already exists"));
    }

    const QString name = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!db.isValid()) {
            m_error = QStringLiteral("the SQLite driver of Qt SQL is not available");
        } else {
            db.setDatabaseName(m_dataSource);
            if (db.open()) {
                m_connectionName = name;
                m_error.clear();
                return true;
            }
            m_error = errorOf(db.lastError());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return false;
}

bool Catalog::appendTable(const Table& table) {
    if (!isOpen()) return fail(QStringLiteral("no database is open"));
    const QString statement = table.createStatement();
    if (statement.isEmpty()) {
        return fail(QStringLiteral("the table %1 has no columns or a column kind that cannot be "
                                   "declared")
                        .arg(table.name()));
    }
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(statement)) return fail(errorOf(query.lastError()));
    return true;
}

bool Catalog::insertRow(const QString& tableName, const QStringList& values) {
    if (!isOpen()) return fail(QStringLiteral("no database is open"));
    if (values.isEmpty()) return fail(QStringLiteral("a row needs at least one value"));
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    const QString statement =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(QuoteIdentifier(tableName), marks.join(QStringLiteral(", ")));
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(statement)) return fail(errorOf(query.lastError()));
    // An empty text is stored as an empty text, never as NULL.
    for (const QString& value : values) {
        query.addBindValue(value.isNull() ? QStringLiteral("") : value);
    }
    if (!query.exec()) return fail(errorOf(query.lastError()));
    return true;
}

void Catalog::close() {
    if (!isOpen()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    // Only once no handle of the connection is left may it be removed.
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

}  // namespace database

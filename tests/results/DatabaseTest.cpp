// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include "results/Database.h"
#include "results/Module1.h"
#include "tests/support/SavedFiles.h"

namespace {

// Checks the layer that stores results in a SQLite file: the connection text that carries the
// path, the quoting of identifiers, and the Catalog that creates the file and fills it. A Catalog
// is driven in a fixed order: create, appendTable, insertRow, close. A refused step returns false,
// and errorText holds the reason. What was written is read back through savedfiles, not through
// the Catalog, so its own reading cannot hide a writing error. The CatalogTest fixture gives each
// test a temporary folder of its own.
TEST(DatabaseTest, DataSourceComesBackWholeFromTheConnectionText) {
    struct Case {
        QString path;
    };
    // The paths hold the very characters that divide the connection text. Cutting at the first
    // semicolon would turn the second path into "/tmp/a", and searching for the last "Data
    // Source=" would spoil the third.
    const Case cases[] = {
        {QStringLiteral("/tmp/Ann Lee OCRA Analysis.mdb")},
        {QStringLiteral("/tmp/a;b=c;/x=y; OCRA Analysis.mdb")},
        {QStringLiteral("/tmp/Data Source=here;/n.mdb")},
        {QStringLiteral("/tmp/\u00e9t\u00e9 \"q\" 'a' OCRA Analysis.mdb")},
        {QStringLiteral("/tmp/ends with semicolon;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString text = DatabaseConnectionText(c.path);
        // The path goes in unescaped, so only the final semicolon belongs to the text. For the
        // path that ends in a semicolon the text ends in two, and DataSourceOf must drop just one.
        EXPECT_EQ(text, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + c.path +
                            QStringLiteral(";"));
        EXPECT_EQ(database::DataSourceOf(text), c.path);
    }
    EXPECT_EQ(database::DataSourceOf(QStringLiteral("Provider=x;Data Source=/a/b.mdb")),
              QStringLiteral("/a/b.mdb"));
    // QString compares null and empty as equal, so this accepts either for a text without a
    // source.
    EXPECT_EQ(database::DataSourceOf(QStringLiteral("Provider=x;")), QString());
}

TEST(DatabaseTest, IdentifiersAreQuotedWithInnerQuotesDoubled) {
    EXPECT_EQ(database::QuoteIdentifier(QStringLiteral("Employee Name")),
              QStringLiteral("\"Employee Name\""));
    EXPECT_EQ(database::QuoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

class CatalogTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(CatalogTest, TablesKeepTheirOddNamesAndRowsHoldTheirValuesAsData) {
    const QString file = path(QStringLiteral("odd;name=x.mdb"));
    const QString tableName = QStringLiteral("T \"one\"; DROP");
    {
        // The scope ends the catalog before the file is read back below.
        database::Catalog catalog;
        ASSERT_TRUE(catalog.create(DatabaseConnectionText(file)))
            << catalog.errorText().toStdString();
        EXPECT_EQ(catalog.dataSource(), file);
        database::Table table(tableName);
        table.appendColumn(QStringLiteral("a \"b\""), database::VarWCharType, 200);
        table.appendColumn(QStringLiteral("c"), database::VarWCharType, 200);
        ASSERT_TRUE(catalog.appendTable(table)) << catalog.errorText().toStdString();
        // The first value would end the statement if it were pasted into the SQL. The second is a
        // null QString, which Qt would bind as NULL unless it is turned into empty text first.
        ASSERT_TRUE(
            catalog.insertRow(tableName, {QStringLiteral("x'); DROP TABLE t; --"), QString()}));
        // A row must give every column a value.
        EXPECT_FALSE(catalog.insertRow(tableName, {QStringLiteral("only one")}));
        EXPECT_FALSE(catalog.errorText().isEmpty());
        catalog.close();
        EXPECT_FALSE(catalog.isOpen());
    }
    const savedfiles::DatabaseContent db = savedfiles::readDatabase(file);
    ASSERT_TRUE(db.opened);
    // The length is given because the 16th byte of the header is a zero, which a plain C string
    // would lose.
    EXPECT_EQ(db.header, QByteArray("SQLite format 3\0", 16));
    ASSERT_EQ(db.tables, QStringList{tableName});
    const savedfiles::TableContent& t = db.content[tableName];
    EXPECT_EQ(savedfiles::columnNames(t),
              (QStringList{QStringLiteral("a \"b\""), QStringLiteral("c")}));
    EXPECT_EQ(t.columns[0].declaredType, QStringLiteral("VARCHAR(200)"));
    // One row also shows that the refused short row left nothing behind.
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("x'); DROP TABLE t; --"), QString()}));
    // The empty value is an empty text, not NULL.
    EXPECT_FALSE(t.nulls[0][1]);
}

TEST_F(CatalogTest, CreateRefusesAFileWithContentAndAMissingFolder) {
    const QString existing = path(QStringLiteral("old.mdb"));
    testkit::writeBytes(existing, "earlier content");
    database::Catalog catalog;
    EXPECT_FALSE(catalog.create(DatabaseConnectionText(existing)));
    EXPECT_FALSE(catalog.errorText().isEmpty());
    // A refusal must leave the earlier file byte for byte as it was.
    EXPECT_EQ(testkit::readBytes(existing), QByteArray("earlier content"));

    EXPECT_FALSE(catalog.create(DatabaseConnectionText(path(QStringLiteral("no/such/x.mdb")))));
    EXPECT_FALSE(catalog.errorText().isEmpty());
    EXPECT_FALSE(catalog.isOpen());
}

TEST_F(CatalogTest, UnknownColumnKindIsRefused) {
    database::Catalog catalog;
    // The catalog is open, so the refusals below come from the tables and not from a missing
    // connection.
    ASSERT_TRUE(catalog.create(DatabaseConnectionText(path(QStringLiteral("k.mdb")))));
    database::Table table(QStringLiteral("T"));
    table.appendColumn(QStringLiteral("n"), 7, 0);
    EXPECT_FALSE(catalog.appendTable(table));
    EXPECT_FALSE(catalog.appendTable(database::Table(QStringLiteral("NoColumns"))));
}

TEST_F(CatalogTest, EveryCatalogUsesItsOwnConnectionAndRemovesIt) {
    // Qt keeps connection names for the whole process, so the counts are taken relative to those
    // already there.
    const QStringList before = QSqlDatabase::connectionNames();
    {
        database::Catalog first;
        database::Catalog second;
        ASSERT_TRUE(first.create(DatabaseConnectionText(path(QStringLiteral("1.mdb")))));
        ASSERT_TRUE(second.create(DatabaseConnectionText(path(QStringLiteral("2.mdb")))));
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
        // One catalog is closed by hand and the other is left to its destructor; both ways must
        // remove the connection.
        first.close();
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1);
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

}  // namespace

/*
 * Reads display names, variable names and hidden items for tables and fields from up to three
 * dictionary files, dba01.inf to dba03.inf, sought in the library's folder and along PATH. A file
 * answers only for data sources listed in its [Data Sources] section. The Load calls on a table or
 * field ask the files and fall back on the item's own name, while troubles go to the session's
 * notice. Found paths are cached for the whole process, so a changed file set or PATH takes effect
 * after ResetDictionaryCache.
 */
#include "engine/data/recording_notice.h"
#include "engine/platform/string_table.h"
#include "querywizard/catalog_rows.h"
#include "querywizard/dictionary.h"
#include "querywizard/odbc_session.h"
#include "querywizard/vesk_profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The library's folder and two folders of the search path, all private to
// the test, with the path cache forgotten before and after.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    for (const char* name : {"lib", "path1", "path2", "relative"}) QDir(root.path()).mkdir(QLatin1StringView(name));
    SetVeskPathOverride(Folder("lib"));
    savedPath = qgetenv("PATH");
    // The doubled colon puts an empty entry in the middle of the search path; path2 behind it must
    // still be found.
    qputenv("PATH", (Folder("path1") + "::" + Folder("path2")).toUtf8());
    // Comes after both locations are set, so that no path cached by an earlier test is used.
    ResetDictionaryCache();
    session.m_strDataSourceName = QStringLiteral("Sales");
    session.SetNotice(&notice);
  }
  // Runs after a failed test as well, so a PATH changed or removed by a test does not reach the
  // next one.
  void TearDown() override {
    qputenv("PATH", savedPath);
    SetVeskPathOverride(QString());
    ResetDictionaryCache();
  }
  QString Folder(const char* name) const { return QDir(root.path()).filePath(QLatin1StringView(name)); }
  void Write(const char* folder, const char* file, const QByteArray& text) {
    QFile out(QDir(Folder(folder)).filePath(QLatin1StringView(file)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  // A table and its field loaded as the session adds them.
  std::unique_ptr<CSQLTable> Table(const char* name, const char* owner = "") {
    TableCatalogRow row;
    row.tableName = QString::fromUtf8(name);
    row.owner = QString::fromUtf8(owner);
    auto table = std::make_unique<CSQLTable>(row);
    table->SetSession(&session);
    table->LoadAlias();
    table->LoadEnabled();
    return table;
  }
  CSQLField* Field(CSQLTable* table, const char* column, const char* variable = "") {
    ColumnCatalogRow row;
    row.columnName = QString::fromUtf8(column);
    auto* field = new CSQLField(table, row);
    table->AddChild(field);
    field->SetSession(&session);
    // Set before LoadVariableName, because this name remains if no file gives a usable one.
    field->SetVariableName(QString::fromUtf8(variable));
    field->LoadAlias();
    field->LoadEnabled();
    field->LoadVariableName();
    return field;
  }

  QTemporaryDir root;
  QByteArray savedPath;
  CODBCSession session;
  test::RecordingNotice notice;
};

TEST_F(DictionaryTest, WithoutFilesItemsKeepTheirNamesAndEachFileIsSoughtOnce) {
  auto table = Table("Customers", "dbo");
  CSQLField* field = Field(table.get(), "Name", "NAMEVAR");
  EXPECT_EQ(table->GetAlias(), QStringLiteral("dbo.Customers"));
  EXPECT_EQ(table->IsEnabled(), 1);
  EXPECT_EQ(field->GetAlias(), QStringLiteral("Name"));
  EXPECT_EQ(field->IsEnabled(), 1);
  EXPECT_EQ(field->GetVariableName(), QStringLiteral("NAMEVAR"));
  // "New" means that the file was sought and not found. Index 3 is past the last file and gives an
  // empty text instead.
  for (int index = 0; index <= 2; ++index) EXPECT_EQ(FindDictionaryFile(index), QStringLiteral("New"));
  EXPECT_EQ(FindDictionaryFile(3), QString());
  // A file made after the first search is not seen while the cache holds.
  Write("lib", "dba01.inf", "[Data Sources]\nx=Sales\n[DSN=_Sales]\ndbo.Customers=Clients\n");
  // The table is new, but the search result for dba01.inf is not: the cached "New" still stands
  // for it.
  EXPECT_EQ(Table("Customers", "dbo")->GetAlias(), QStringLiteral("dbo.Customers"));
  ResetDictionaryCache();
  EXPECT_EQ(Table("Customers", "dbo")->GetAlias(), QStringLiteral("Clients"));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
}

// Both files list Sales and disagree. Index 2, dba03.inf, is asked before index 0, dba01.inf, so
// the table is "From three" where both have an alias. Hiding works differently, as a No in either
// file is enough: Orders is Yes in the third and No in the first, and ends up disabled.
TEST_F(DictionaryTest, TheLastFileIsAskedFirstAndAnswersOnlyForItsDataSources) {
  Write("lib", "dba01.inf",
        "[Data Sources]\nfirst=Sales\n"
        "[DSN=_Sales]\nCustomers=From one\nOrders=Orders one\n"
        "[DSN=_Sales_Customers]\nName=Label one\nCity=City one\nName_Variable=NAME1\n"
        "[DSN=_Sales_Enable]\nOrders=No\n");
  Write("path2", "dba03.inf",
        "[Data Sources]\nany key=Other\nsecond=Sales\n"
        "[DSN=_Sales]\nCustomers=From three\n"
        "[DSN=_Sales_Customers]\nName=Label three\nCity=\nName_Variable=NAME3\n"
        "[DSN=_Sales_Enable]\nOrders=Yes\nCustomers_City=no\nCustomers_Name=No\n");
  auto customers = Table("Customers");
  EXPECT_EQ(customers->GetAlias(), QStringLiteral("From three"));
  CSQLField* name = Field(customers.get(), "Name");
  EXPECT_EQ(name->GetAlias(), QStringLiteral("Label three"));
  EXPECT_EQ(name->GetVariableName(), QStringLiteral("NAME3"));
  // A field is hidden by the key table_field, here Customers_Name, in the same _Enable section
  // that hides tables by their bare name.
  EXPECT_EQ(name->IsEnabled(), 0);
  // An empty alias falls through to the next file; "no" is not "No".
  CSQLField* city = Field(customers.get(), "City");
  EXPECT_EQ(city->GetAlias(), QStringLiteral("City one"));
  EXPECT_EQ(city->IsEnabled(), 1);
  // A "Yes" in the file asked first does not show what another file hides.
  EXPECT_EQ(Table("Orders")->IsEnabled(), 0);
  // The missing dba02.inf between the two does not stop the search for the others.
  EXPECT_EQ(FindDictionaryFile(1), QStringLiteral("New"));
  EXPECT_EQ(FindDictionaryFile(2), QDir(Folder("path2")).filePath(QStringLiteral("dba03.inf")));

  // A data source named in another case is not listed.
  session.m_strDataSourceName = QStringLiteral("sales");
  EXPECT_EQ(Table("Customers")->GetAlias(), QStringLiteral("Customers"));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
}

// The owner is part of the key in all three kinds of section: dbo.Customers for the alias,
// _Sales_dbo.Customers for the fields and dbo.Customers_Name for hiding. The table without owner
// therefore gets its own alias, and its field Name stays enabled.
TEST_F(DictionaryTest, OwnedTablesAreKnownByOwnerAndName) {
  Write("path1", "dba02.inf",
        "[Data Sources]\nk=Sales\n"
        "[DSN=_Sales]\ndbo.Customers=Owned\nCustomers=Bare\n"
        "[DSN=_Sales_dbo.Customers]\nName=Owned name\n"
        "[DSN=_Sales_Enable]\ndbo.Customers_Name=No\n");
  auto owned = Table("Customers", "dbo");
  EXPECT_EQ(owned->GetAlias(), QStringLiteral("Owned"));
  CSQLField* name = Field(owned.get(), "Name");
  EXPECT_EQ(name->GetAlias(), QStringLiteral("Owned name"));
  EXPECT_EQ(name->IsEnabled(), 0);
  auto bare = Table("Customers");
  EXPECT_EQ(bare->GetAlias(), QStringLiteral("Bare"));
  EXPECT_EQ(Field(bare.get(), "Name")->IsEnabled(), 1);
}

TEST_F(DictionaryTest, TroublesShowTheirMessageAndCountAsAbsent) {
  // Only absolute folders of the search path are searched.
  Write("relative", "dba02.inf", "[Data Sources]\nk=Sales\n[DSN=_Sales]\nT=Relative\n");
  qputenv("PATH", QByteArray("relative:") + Folder("path1").toUtf8());
  const QString current = QDir::currentPath();
  // With the root as current folder, "relative" would lead to the dba02.inf just written, so "New"
  // shows that the entry was passed over and not merely unresolvable.
  ASSERT_TRUE(QDir::setCurrent(root.path()));
  EXPECT_EQ(FindDictionaryFile(1), QStringLiteral("New"));
  // The current folder belongs to the process, so it is put back before the test goes on.
  QDir::setCurrent(current);

  // Malformed lines ahead of the first good section do not hinder reading. Of repeated keys, and
  // of repeated sections, the first counts: T is "First", and U, which stands in the second
  // [DSN=_Sales], is not found.
  Write("lib", "dba01.inf",
        "junk line without equals\n[broken section\n=value without key\n"
        "[Data Sources]\nk=Sales\n"
        "[DSN=_Sales]\nLong=" + QByteArray(2000, 'x') + "\nT=First\nT=Second\n"
        "[DSN=_Sales]\nU=Second section\n"
        "[DSN=_Sales_T]\nA_Variable=ABCDEFGHIJ\nB_Variable=9lives\nC_Variable=ok_1\n"
        "[DSN=_Sales_Enable]\nT=No way out\n");
  ResetDictionaryCache();
  auto t = Table("T");
  EXPECT_EQ(t->GetAlias(), QStringLiteral("First"));
  EXPECT_EQ(t->IsEnabled(), 1);
  // The alias loads without trouble; the message comes from "No way out", which is not taken as No
  // and leaves the table enabled.
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(61469)});
  EXPECT_EQ(Table("U")->GetAlias(), QStringLiteral("U"));
  notice.messages.clear();
  // The alias of 2000 characters is dropped whole rather than cut, and the table's own name is
  // used.
  EXPECT_EQ(Table("Long")->GetAlias(), QStringLiteral("Long"));
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(61469)});

  notice.messages.clear();
  // A variable name that is too long is cut to eight characters, with a message: ABCDEFGHIJ
  // becomes ABCDEFGH.
  EXPECT_EQ(Field(t.get(), "A")->GetVariableName(), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(61546)});
  notice.messages.clear();
  // A name starting with a digit is refused rather than repaired, so the one set beforehand stays
  // and the message quotes the refused text.
  EXPECT_EQ(Field(t.get(), "B", "KEPT")->GetVariableName(), QStringLiteral("KEPT"));
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.value(0).contains(QStringLiteral("9lives")));
  EXPECT_EQ(Field(t.get(), "C")->GetVariableName(), QStringLiteral("ok_1"));

  // Without a search path, or with one too long to read: a message, and no
  // file.
  notice.messages.clear();
  SetVeskPathOverride(QString());
  qunsetenv("PATH");
  ResetDictionaryCache();
  EXPECT_EQ(FindDictionaryFile(0, &notice), QStringLiteral("New"));
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(61545)});
  qputenv("PATH", QByteArray(1200, '/'));
  // Index 1 has not been sought since the reset, so this call reads PATH again; index 0 would be
  // answered from the cache.
  EXPECT_EQ(FindDictionaryFile(1, &notice), QStringLiteral("New"));
}

}  // namespace
}  // namespace vorrel

// Stored database queries: the records of section 35, their reading of
// damaged input, the passwords that never reach the document, default
// names, and the query wizard binding over a stand-in library.

#include "engine/model/stored_query.h"

#include "engine/data/query_wizard_binding.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace vorrel::test {
namespace {

// Records are little-endian whatever the host, so the bytes are built explicitly: Int32(-5) gives
// FB FF FF FF.
QByteArray Int32(qint32 v) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(v, bytes.data());
  return bytes;
}

// The length counts UTF-16 units, not bytes, and two bytes follow for each unit, low byte first,
// with no terminator. "c" becomes 01 00 00 00 63 00, and the 9 characters of "DSN=Sales" take 4 +
// 18 = 22 bytes.
QByteArray Counted(const QString& text) {
  QByteArray bytes = Int32(static_cast<qint32>(text.size()));
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

// No two fields hold the same value, so a writer or reader that swaps two of them fails the
// comparison.
StoredQuery Sample() {
  StoredQuery query;
  query.range[0] = 1;
  query.range[1] = 2;
  query.range[2] = 3;
  query.range[3] = 4;
  query.connection = QStringLiteral("DSN=Sales");
  query.select = QStringLiteral("SELECT a FROM t");
  query.queryFile = QStringLiteral("/q/sales.opq");
  query.name = QStringLiteral("Vorrel Query Name_0");
  return query;
}

class StoredQueryTest : public ::testing::Test {
 protected:
  // The file version is set outside the archive and the list, so a test starts from the current
  // one whatever ran before it.
  void SetUp() override { SetFileVersion(kCurrentFileVersion); }
};

TEST_F(StoredQueryTest, ARecordIsTheRangeThenConnectionSelectNameAndQueryFile) {
  QueryList list;
  const StoredQuery query = Sample();
  list.AddCopy(&query);
  Archive ar;
  ar << list;
  // The first 1 is the number of records, the second is range[0]. The name goes before the query
  // file, although Sample() sets them the other way round.
  const QByteArray expected = Int32(1) + Int32(1) + Int32(2) + Int32(3) + Int32(4) + Counted("DSN=Sales") +
                              Counted("SELECT a FROM t") + Counted("Vorrel Query Name_0") + Counted("/q/sales.opq");
  EXPECT_EQ(ar.Data(), expected);

  Archive in(expected);
  QueryList read;
  in >> read;
  ASSERT_EQ(read.GetCount(), 1);
  const StoredQuery* back = read.GetAt(0);
  EXPECT_EQ(std::vector<int>(back->range, back->range + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(back->connection, query.connection);
  EXPECT_EQ(back->select, query.select);
  EXPECT_EQ(back->name, query.name);
  EXPECT_EQ(back->queryFile, query.queryFile);
  // The reader has to stop exactly at the last byte, or whatever is stored after the section would
  // be read from the wrong place.
  EXPECT_TRUE(in.AtEnd());

  // An empty record and a count of 0 come back as they went.
  QueryList empties;
  StoredQuery blank;
  empties.AddCopy(&blank);
  // Null is passed over, not stored as a blank record: the count read back below is 1, not 2.
  empties.AddCopy(nullptr);
  Archive blankOut;
  blankOut << empties;
  Archive blankIn(blankOut.Data());
  QueryList blankRead;
  blankIn >> blankRead;
  ASSERT_EQ(blankRead.GetCount(), 1);
  EXPECT_FALSE(blankRead.GetAt(0)->IsPlaced());
  Archive zero(Int32(0));
  QueryList none;
  zero >> none;
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(StoredQueryTest, ADamagedSectionIsRefusedAndLeavesTheListAsItWas) {
  // One record whose four strings have one character apiece: 4 + 16 + 4 * 6 = 44 bytes. Taking 2
  // off leaves the last string with a length of 1 and no character to read.
  const QByteArray good =
      Int32(1) + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Counted("c") + Counted("s") + Counted("n") + Counted("f");
  // The damage sits in the count, in the data or in a string's length. 0x7FFFFFFF is a positive
  // length, but doubled to bytes it no longer fits in 32 signed bits.
  const QByteArray cases[] = {
      Int32(-1),
      Int32(1000000),
      good.left(good.size() - 2),
      Int32(1) + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(-5),
      Int32(1) + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0x7FFFFFFF),
  };
  for (const QByteArray& bytes : cases) {
    QueryList list;
    // The list holds a record beforehand, so a reader that cleared or filled it before meeting the
    // damage would fail the checks after the throw.
    const StoredQuery kept = Sample();
    list.AddCopy(&kept);
    Archive ar(bytes);
    EXPECT_THROW(ar >> list, ArchiveError) << bytes.toHex().toStdString();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->name, kept.name);
  }
}

TEST_F(StoredQueryTest, PasswordsNeverReachTheDocument) {
  struct Case {
    const char* connection;
    const char* kept;
  };
  // Keys match without regard to case, and a value in braces goes as a whole, with the semicolon
  // inside it. A password at the end takes the semicolon before it along, one at the front the
  // semicolon after it.
  const Case cases[] = {
      {"DSN=Sales;UID=ann;PWD=secret;", "DSN=Sales;UID=ann;"},
      {"DSN=Sales;pwd={se;cret}", "DSN=Sales"},
      {"Password=x;DSN=Sales", "DSN=Sales"},
      {"DSN=Sales;UID=ann", "DSN=Sales;UID=ann"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemovePasswordKeys(QString::fromLatin1(c.connection)), QString::fromLatin1(c.kept)) << c.connection;
    QueryList list;
    StoredQuery query = Sample();
    query.connection = QString::fromLatin1(c.connection);
    list.AddCopy(&query);
    Archive ar;
    ar << list;
    EXPECT_FALSE(ar.Data().contains("secret")) << c.connection;
  }
  // Kept in memory for the run, and put back for a connection.
  RememberPassword(QStringLiteral("DSN=Mem;UID=u;PWD=hidden"));
  // The lookup gets the connection without its password and appends the remembered one after a
  // semicolon. Nothing was remembered for "DSN=Other", so it comes back unchanged.
  EXPECT_EQ(WithRememberedPassword(QStringLiteral("DSN=Mem;UID=u")), QStringLiteral("DSN=Mem;UID=u;PWD=hidden"));
  EXPECT_EQ(WithRememberedPassword(QStringLiteral("DSN=Other")), QStringLiteral("DSN=Other"));
}

TEST_F(StoredQueryTest, DefaultNamesCountTheQueriesBefore) {
  EXPECT_EQ(MakeDefaultQueryName(0), QStringLiteral("Vorrel Query Name_0"));
  EXPECT_EQ(MakeDefaultQueryName(5), QStringLiteral("Vorrel Query Name_5"));
}

TEST(QueryWizardText, TheConnectionIsWhatStandsInQuotesBeforeTheSelect) {
  struct Case {
    const char* text;
    const char* connection;
  };
  // Quoted pieces are joined with nothing between them, and 'lit' is left out because it stands
  // after /SELECT. A doubled quote just ends one piece and starts the next, so 'DSN=It''s' gives
  // DSN=Its. Line breaks and tabs inside quotes are dropped.
  const Case cases[] = {
      {"GET DATA /TYPE=ODBC /CONNECT='DSN=Sales;UID=a;' /SELECT x FROM t.", "DSN=Sales;UID=a;"},
      {"/CONNECT='DSN=A;'\n'UID=b;' /SELECT 'lit' FROM t.", "DSN=A;UID=b;"},
      {"/CONNECT='DSN=It''s' /SELECT a.", "DSN=Its"},
      {"/CONNECT='DSN=\r\nSales\t' /SELECT a.", "DSN=Sales"},
      {"no quotes /SELECT a.", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QueryWizardBinding::ExtractConnection(QString::fromLatin1(c.text)), QString::fromLatin1(c.connection))
        << c.text;
}

TEST(QueryWizardText, AHiddenPasswordIsPutBackFromTheLibrary) {
  // Plays the library's lookup from number to password. A number it does not know gives a null
  // string.
  const auto passwordOf = [](int number) {
    return number == 49152 ? QStringLiteral("a;b}") : number == 49153 ? QStringLiteral("plain") : QString();
  };
  struct Case {
    const char* connection;
    const char* revealed;
  };
  // A # followed by digits is replaced. The password a;b} holds a separator, so it is put in
  // braces with its own brace doubled: {a;b}}}. The unknown number 7 leaves an empty value behind
  // the key, while typed text and a bare # stay as they are.
  const Case cases[] = {
      {"DSN=S;PWD=#49153;UID=u", "DSN=S;PWD=plain;UID=u"},
      {"DSN=S;UID=u;PWD=#49153", "DSN=S;UID=u;PWD=plain"},
      {"DSN=S;PWD=#49152;", "DSN=S;PWD={a;b}}};"},
      {"DSN=S;PWD=#7;", "DSN=S;PWD=;"},
      {"DSN=S;PWD=typed;", "DSN=S;PWD=typed;"},
      {"DSN=S;PWD=#;", "DSN=S;PWD=#;"},
      {"DSN=S;", "DSN=S;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QueryWizardBinding::RevealPassword(QString::fromLatin1(c.connection), passwordOf),
              QString::fromLatin1(c.revealed))
        << c.connection;
}

TEST(QueryWizardText, TheSelectIsTheStatementUpToItsLastFullStop) {
  struct Case {
    const char* text;
    const char* select;
  };
  // Line breaks go without leaving a space, so "a" and "FROM" run together. Inner full stops
  // survive if another one closes the statement; without a closing one, "SELECT t.a FROM t" is cut
  // at its inner stop to "SELECT t".
  const Case cases[] = {
      {"/CONNECT='x' /SELECT a, b FROM t WHERE c = 1.\nVARIABLE LABELS a 'A'.", "SELECT a, b FROM t WHERE c = 1"},
      {"/SELECT a\r\nFROM t.", "SELECT aFROM t"},
      {"/SELECT a FROM t", "SELECT a FROM t"},
      {"/SELECT t.a FROM t", "SELECT t"},
      {"/SELECT a/2 FROM t.", "SELECT a/2 FROM t"},
      {"/CONNECT='x' no statement.", ""},
      {"/SELECT a. b. c.", "SELECT a. b. c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QueryWizardBinding::ExtractSelect(QString::fromLatin1(c.text)), QString::fromLatin1(c.select)) << c.text;
}

// The binding over the stand-in library: what it answers is set through the
// library's own entry.
class QueryWizardBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(control.Load(QStringLiteral(QUERY_WIZARD_STANDIN)));
    // Nothing checks these signatures against the library, so they have to be changed together
    // with its exported functions.
    set = reinterpret_cast<void (*)(int, const char*)>(control.Resolve("standin_set"));
    live = reinterpret_cast<int (*)()>(control.Resolve("standin_live"));
  }
  // Keeps the library loaded for the whole test, so live() can still be called after the binding
  // is gone.
  SharedLibrary control;
  void (*set)(int, const char*) = nullptr;
  // The number of library objects handed out and not yet released.
  int (*live)() = nullptr;
};

TEST_F(QueryWizardBindingTest, AFinishedWizardGivesBothTextsAndEveryObjectIsReleased) {
  set(0, "/CONNECT='DSN=Sales;PWD=pw' /SELECT a FROM t.");
  {
    // The inner block ends the binding's life before the last check, as its destructor is what
    // releases the objects.
    QueryWizardBinding binding;
    ASSERT_TRUE(binding.Load(QStringLiteral(QUERY_WIZARD_STANDIN)));
    void* wizard = binding.LoadQueryFile(QStringLiteral("/q/saved.opq"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(binding.RunWizard(wizard), 0);
    // The password in the wizard's text is gone from the connection handed out.
    EXPECT_EQ(binding.GetConnection(), QStringLiteral("DSN=Sales"));
    EXPECT_EQ(binding.GetSelect(), QStringLiteral("SELECT a FROM t"));
    EXPECT_EQ(binding.GetQueryFile(), QStringLiteral("/q/saved.opq"));
    EXPECT_EQ(binding.RunWizard(nullptr), 0);
    // Both runs have ended, yet two objects are alive: the binding holds them until it is
    // destroyed.
    EXPECT_EQ(live(), 2);
  }
  EXPECT_EQ(live(), 0);
}

TEST_F(QueryWizardBindingTest, CancelOtherStatusesAndMissingPartsGiveMinusOne) {
  struct Case {
    int status;
    const char* text;
  };
  // Status 0 is not enough for success: the last three cases lack the select, the connection or
  // the whole text.
  const Case cases[] = {{-2, nullptr},
                        {-3, nullptr},
                        {-4, nullptr},
                        {-8, nullptr},
                        {0, "/CONNECT='DSN=x' no select"},
                        {0, "/SELECT a FROM t."},
                        {0, nullptr}};
  for (const Case& c : cases) {
    set(c.status, c.text);
    QueryWizardBinding binding;
    ASSERT_TRUE(binding.Load(QStringLiteral(QUERY_WIZARD_STANDIN)));
    EXPECT_EQ(binding.RunWizard(nullptr), -1) << c.status << (c.text ? c.text : "");
    // No half result is kept: the case with a connection but no select leaves the connection empty
    // too.
    EXPECT_TRUE(binding.GetConnection().isEmpty());
    EXPECT_TRUE(binding.GetSelect().isEmpty());
  }
  EXPECT_EQ(live(), 0);
  // After a failed load the binding can still be called and answers with its failure values.
  QueryWizardBinding unloaded;
  EXPECT_FALSE(unloaded.Load(QStringLiteral("/no/such/library.so")));
  EXPECT_EQ(unloaded.RunWizard(nullptr), -1);
  EXPECT_EQ(unloaded.LoadQueryFile(QStringLiteral("/q.opq")), nullptr);
}

}  // namespace
}  // namespace vorrel::test

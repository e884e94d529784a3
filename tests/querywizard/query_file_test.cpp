// Query files: the string and count forms, the grid cell blocks with their
// class tags, the records of fields, tables, the connection and the joins,
// and a whole file written, read and written again. Damaged bytes of any
// kind end in ArchiveError, never a crash or an allocation beyond the bytes.

#include "../../fuzz/query_file_fuzz_input.h"
#include "engine/platform/archive.h"
#include "querywizard/catalog_rows.h"
#include "querywizard/field_join.h"
#include "querywizard/grid_cell_archive.h"
#include "querywizard/join_set.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_file.h"
#include "querywizard/query_password.h"
#include "querywizard/sql_table.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

// Copies the value as it lies in memory: on a little-endian machine 300 (0x012C) gives the bytes
// 2C 01.
QByteArray Le16(quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }
QByteArray Le32(quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
// The length is spelled out because a plain "\0" literal would convert to an empty array.
const QByteArray kZeroByte(1, '\0');

TEST(QueryArchiveForms, StringsTakeTheirThreeLengthFormsAndCountsTheirTwo) {
  // Lengths up to 254 take one byte. 0xFF is the mark for a longer form, so 300 is FF and a 16-bit
  // length, and 70000, too large for 16 bits, is FF, FFFF and a 32-bit length: seven bytes before
  // the text.
  const struct {
    qsizetype length;
    QByteArray prefix;
  } strings[] = {
      {3, QByteArray("\x03", 1)},
      {254, QByteArray("\xFE", 1)},
      {300, QByteArray("\xFF", 1) + Le16(300)},
      {70000, QByteArray("\xFF", 1) + Le16(0xFFFF) + Le32(70000)},
  };
  for (const auto& c : strings) {
    Archive out;
    QueryArchive ar(out);
    QString text(c.length, u'x');
    ar.String(text);
    EXPECT_EQ(out.Data().left(c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(out.Data().size(), c.prefix.size() + c.length);
    Archive in(out.Data());
    QueryArchive back(in);
    QString read;
    back.String(read);
    EXPECT_EQ(read, text);
  }
  // 0xFFFF marks the long form, so 0xFFFE is the largest count that fits in two bytes and 0xFFFF
  // itself already takes six.
  const struct {
    quint32 count;
    QByteArray bytes;
  } counts[] = {{5, Le16(5)}, {0xFFFE, Le16(0xFFFE)}, {0xFFFF, Le16(0xFFFF) + Le32(0xFFFF)}};
  for (const auto& c : counts) {
    Archive out;
    QueryArchive ar(out);
    quint32 count = c.count;
    ar.Count(count);
    EXPECT_EQ(out.Data(), c.bytes) << c.count;
  }
}

// The mask tells which attributes a style holds, so the bit is set together with the value, even
// for an empty string.
GridCellStyle ValueStyle(const QString& value) {
  GridCellStyle style;
  style.mask = kStyleValueBit;
  style.value = value;
  return style;
}

TEST(GridCellBlock, CellsAreStylesTheFirstNamingItsClassTheOthersItsIndex) {
  GridCellBlock block;
  block.rows = 3;
  block.columns = 5;
  // The modulo keeps every value two characters long, c0 to c9, in cells 10 to 14 as well.
  for (int i = 0; i < 15; ++i) block.cells.append(ValueStyle(QStringLiteral("c%1").arg(i % 10)));
  const QByteArray bytes = WriteGridCellBlock(block);
  // Rows and columns, then the array as a tagged object: 0xFFFF announces a class not seen before,
  // followed by its schema number, the length of its name and the name. After the count of 15 the
  // first style introduces its own class in the same way.
  const QByteArray head = Le32(3) + Le32(5) + Le16(0xFFFF) + Le16(0) + Le16(8) + "CObArray" + Le16(15) +
                          Le16(0xFFFF) + Le16(0) + Le16(8) + "CGXStyle";
  ASSERT_EQ(bytes.left(head.size()), head);
  // Version 3, the value's bit, the value, no borders, no user attributes.
  const QByteArray firstStyle = Le16(3) + Le32(kStyleValueBit) + "\x02" "c0" + Le16(0) + Le16(0);
  EXPECT_EQ(bytes.mid(head.size(), firstStyle.size()), firstStyle);
  // The array is object 2, the style class 3: later styles are 0x8003.
  EXPECT_EQ(bytes.mid(head.size() + firstStyle.size(), 2), Le16(0x8003));
  EXPECT_EQ(bytes.count(QByteArray("CGXStyle")), 1);
  EXPECT_EQ(ReadGridCellBlock(bytes), block);
}

TEST(GridCellBlock, EveryAttributeIsKeptAsReadAndEarlierObjectsCanBeReferredTo) {
  GridCellStyle full;
  // Sets the lower 24 bits except bit 18, so nearly every attribute is present at once.
  full.mask = 0x00FFFFFFu & ~(1u << 18);
  // Scalars are indexed by their mask bit. Odd bits get 1 and even ones 2, so a value that slips
  // to the neighbouring bit shows in the comparison.
  for (int bit : {1, 2, 5, 6, 7, 12, 15, 16, 17, 19, 21, 22, 23}) full.scalars[bit] = bit % 2 ? 1 : 2;
  full.scalars[13] = 0xBEEF;
  full.scalars[0] = 0x12345678;
  full.scalars[3] = quint32(kGridComboControlId);
  full.scalars[20] = 77;
  full.interior = {3, 0x00FF00, 2, 99, -1};
  full.font = {-13, 700, 1, 0, 0x31, QStringLiteral("Arial"), 0x3F};
  full.value = QStringLiteral("Amount");
  full.choices = QStringLiteral("AND\r\nOR");
  // Two of the four borders are absent, so the record must say which sides it holds, not just list
  // them.
  full.borders = {QByteArray("0 1 0 0 0 0"), std::nullopt, QByteArray("2 3 255 128 0 0"), std::nullopt};
  full.baseStyleNumber = 0;
  full.baseStyleName = "Column Header";
  full.userAttributes = QList<QPair<quint32, QByteArray>>{{7, "seven"}, {9, ""}};
  GridCellBlock block;
  block.rows = 2;
  block.columns = 2;
  // A cell without a style and a cell whose style has an empty value are different things, and
  // both must come back as they were.
  block.cells = {full, std::nullopt, ValueStyle(QString()), full};
  const QByteArray bytes = WriteGridCellBlock(block);
  EXPECT_EQ(ReadGridCellBlock(bytes), block);
  // Equal blocks could still be written differently; this also holds the bytes fixed across
  // reading and writing.
  EXPECT_EQ(WriteGridCellBlock(ReadGridCellBlock(bytes)), bytes);

  // Written by hand: a style, then a reference to it (object 4).
  const QByteArray referring = Le32(1) + Le32(2) + Le16(0xFFFF) + Le16(0) + Le16(8) + "CObArray" + Le16(2) +
                               Le16(0xFFFF) + Le16(0) + Le16(8) + "CGXStyle" + Le16(3) + Le32(kStyleValueBit) +
                               "\x01x" + Le16(0) + Le16(0) + Le16(4);
  // Classes and objects share one numbering: 1 is the class CObArray, 2 the array, 3 the class
  // CGXStyle and 4 the first style. The high bit marks a class index, as in 0x8003, so a plain 4
  // refers to the stored style itself.
  const GridCellBlock read = ReadGridCellBlock(referring);
  ASSERT_EQ(read.cells.size(), 2);
  EXPECT_EQ(read.cells[1], read.cells[0]);
  EXPECT_EQ(read.cells[1]->value, QStringLiteral("x"));
}

TEST(GridCellBlock, BlocksOverTheLimitsOrDamagedAreRefused) {
  GridCellBlock huge;
  huge.rows = 40000;
  huge.columns = 1;
  // The writer reports a block over the limit by returning no bytes, while the reader below
  // throws.
  EXPECT_TRUE(WriteGridCellBlock(huge).isEmpty());
  const QByteArray array = Le16(0xFFFF) + Le16(0) + Le16(8) + "CObArray";
  const QByteArray style = Le16(0xFFFF) + Le16(0) + Le16(8) + "CGXStyle";
  // Each entry is well formed up to the one value that must be refused. The count of 4000, for
  // instance, is followed by no cells at all, and the indexes 9 and 0x8009 lie beyond everything
  // stored before them.
  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"rows over the limit", Le32(40000) + Le32(1) + array + Le16(0)},
      {"columns over the limit", Le32(1) + Le32(40000) + array + Le16(0)},
      {"a count past the bytes", Le32(2) + Le32(2) + array + Le16(4000)},
      {"not an array", Le32(1) + Le32(1) + style},
      {"a later style version", Le32(1) + Le32(1) + array + Le16(1) + style + Le16(4) + Le32(0)},
      {"a later font version",
       Le32(1) + Le32(1) + array + Le16(1) + style + Le16(3) + Le32(kStyleFontBit) + Le16(0xFFFF) + Le16(0) +
           Le16(7) + "CGXFont" + Le16(2)},
      {"an object never stored", Le32(1) + Le32(1) + array + Le16(1) + Le16(9)},
      {"a class never stored", Le32(1) + Le32(1) + array + Le16(1) + Le16(0x8009)},
  };
  for (const auto& c : damaged) EXPECT_THROW(ReadGridCellBlock(c.bytes), ArchiveError) << c.what;
}

// A session whose connection settings a test sets.
class StoredQuerySession : public CODBCSession {
 public:
  // Fills the members directly, so these tests need neither a driver nor a connection.
  void SetConnection(const QString& dsn, const QString& uid, const QString& pwd, const QString& connect) {
    m_strDsn = dsn;
    m_strUid = uid;
    m_strPwd = pwd;
    // As after a connection: the driver's completed string in both.
    m_strConnect = m_strFullConnect = connect;
    m_strDatabase = QStringLiteral("sales");
  }
  // Hides the base class's Connect with its three arguments: on this type the name just returns
  // the stored connection string.
  QString Connect() const { return m_strConnect; }
  void Adopt(CSQLTable* table) { m_tables.append(table); }
};

class QueryFileTest : public ::testing::Test {
 protected:
  // Sets by hand what a connected session would have learned from its driver, then builds two
  // tables. Some tests rely on these values, such as 0x41 coming back as the first function mask.
  void SetUp() override {
    m_session.SetConnection(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"),
                            QStringLiteral("DSN=Sales;UID=ann;PWD=s3cret;DATABASE=sales;"));
    m_session.m_strQuoteChar = QStringLiteral("\"");
    m_session.m_nStringFunctions = 0x41;
    m_session.m_nOuterJoinCaps = 0x23;
    m_session.m_nCorrelationName = 2;
    m_orders = AddTable(QStringLiteral("orders"), {QStringLiteral("id"), QStringLiteral("code")});
    m_items = AddTable(QStringLiteral("items"), {QStringLiteral("order_id"), QStringLiteral("qty")});
    m_joins.SetJoinSession(&m_session);
    m_joins.SetOuterJoinCaps(0x23);
  }
  void TearDown() override { ReleaseQueryModel(m_selected, m_session.GetTables()); }

  CSQLTable* AddTable(const QString& name, const QStringList& columns) {
    TableCatalogRow row;
    row.tableName = name;
    row.owner = QStringLiteral("public");
    auto* table = new CSQLTable(row);
    table->SetSession(&m_session);
    // Numbered by the tables adopted so far, so it must come before Adopt: orders is T1 and items
    // is T2. The criteria text of a later test names T1.
    table->SetCorrelationName(QStringLiteral("T%1").arg(m_session.GetTables().size() + 1));
    for (const QString& column : columns) {
      ColumnCatalogRow field;
      field.columnName = column;
      field.dataType = column == QStringLiteral("code") ? kSqlVarchar : 4;
      auto* made = new CSQLField(table, field);
      made->SetSession(&m_session);
      table->AddChild(made);
    }
    m_session.Adopt(table);
    return table;
  }
  // Selects the table's own field object, not a copy.
  void Select(CSQLTable* table, int field) { m_selected.append(table->GetFields().at(field)); }
  // The join gets copies of both fields, so it does not share objects with the tables or the
  // selection.
  void Join(int kind, CSQLField* a, CSQLField* b) {
    m_joins.AddProposedJoin(MakeJoinOfKind(kind, &m_joins, CJoinSet::CopyField(a), CJoinSet::CopyField(b)));
  }
  // SerializeQueryFile both writes and reads; the archive decides which. One made without data
  // takes bytes, one made from bytes gives them back.
  QByteArray Write() {
    Archive out;
    QueryArchive ar(out);
    SerializeQueryFile(ar, m_session, m_selected, m_joins, m_steps);
    return out.Data();
  }

  // Declared before m_joins, which is given its address, so that the session is destroyed after
  // the joins.
  StoredQuerySession m_session;
  CSQLFields m_selected;
  CJoinSet m_joins;
  QueryStepRecords m_steps;
  CSQLTable* m_orders = nullptr;
  CSQLTable* m_items = nullptr;
};

// What one file read into fresh objects holds; whatever a failed read
// made is released with it.
struct ReadQuery {
  StoredQuerySession session;
  CSQLFields selected;
  CJoinSet joins;
  QueryStepRecords steps;
  ReadQuery() { joins.SetJoinSession(&session); }
  // Delegates to the default constructor first. Once that has finished the object counts as
  // constructed, so its destructor runs and releases the partial result even if Read throws.
  explicit ReadQuery(const QByteArray& bytes) : ReadQuery() { Read(bytes); }
  ~ReadQuery() { ReleaseQueryModel(selected, session.GetTables()); }
  void Read(const QByteArray& bytes) {
    Archive in(bytes);
    QueryArchive ar(in);
    SerializeQueryFile(ar, session, selected, joins, steps);
  }
  QByteArray Write() {
    Archive out;
    QueryArchive ar(out);
    SerializeQueryFile(ar, session, selected, joins, steps);
    return out.Data();
  }
};

TEST_F(QueryFileTest, AFieldRecordIsLaidOutAsOlderFilesHaveIt) {
  CSQLField* code = m_orders->GetFields().at(1);
  code->SetAlias(QStringLiteral("Code"));
  code->SetVariableName(QStringLiteral("CODE"));
  Archive out;
  QueryArchive ar(out);
  code->Serialize(ar);
  // The byte after the name is 1 here and 0 in the older record below. With 1, the record goes on
  // after the ownership flag with four more bytes, the alias and the variable name. The literal
  // needs its explicit length of 8, one for the length, four for the name and three more bytes,
  // because it holds zeros.
  const QByteArray expected = QByteArray("\x04" "code" "\x01" "\x00" "\x00", 8) + Le16(kSqlVarchar) + kZeroByte +
                              Le32(0) + Le16(0) + Le16(0) + Le16(0) + kZeroByte + Le32(0) + Le32(1) + "\x04" "Code" +
                              "\x04" "CODE";
  EXPECT_EQ(out.Data(), expected);

  // A record of version 0 ends after the ownership flag.
  const QByteArray older = QByteArray("\x02" "id" "\x00" "\x00" "\x00", 6) + Le16(4) + kZeroByte + Le32(10) +
                           Le16(0) + Le16(10) + Le16(1) + kZeroByte + Le32(0) + "\x7F";
  CSQLField read;
  // Set before reading to show that an older record, which has no alias, leaves the existing one
  // alone.
  read.SetAlias(QStringLiteral("kept"));
  Archive in(older);
  QueryArchive back(in);
  read.Serialize(back);
  EXPECT_EQ(read.GetName(), QStringLiteral("id"));
  EXPECT_EQ(read.GetPrecision(), 10);
  EXPECT_EQ(read.GetAlias(), QStringLiteral("kept"));
  // The 7F stands for whatever follows in a file. One byte left means the reader stopped at the
  // end of the older record and did not look for an alias.
  EXPECT_EQ(in.Remaining(), 1);
}

TEST_F(QueryFileTest, TheFileStartsWithItsSignatureAndCarriesNoPassword) {
  Select(m_orders, 0);
  Select(m_orders, 1);
  Select(m_items, 1);
  const QByteArray bytes = Write();
  // A zero byte, twenty characters of text and 1A make 22; the explicit length keeps the leading
  // zero from ending the literal.
  EXPECT_EQ(bytes.left(22), QByteArray("\0Vesk ODBC Query File\x1A", 22));
  EXPECT_FALSE(bytes.contains("s3cret"));

  ReadQuery read(bytes);
  EXPECT_EQ(read.session.GetDsn(), QStringLiteral("Sales"));
  EXPECT_EQ(read.session.GetPassword(), QString());
  // Only the password's value is dropped; the PWD= key keeps its place in the string.
  EXPECT_EQ(read.session.GetFullConnectString(), QStringLiteral("DSN=Sales;UID=ann;PWD=;DATABASE=sales;"));
  EXPECT_EQ(read.session.Connect(), read.session.GetFullConnectString());
  EXPECT_EQ(read.session.GetReloadFlag(), 0);
  ASSERT_EQ(read.session.GetTables().size(), 2);
  EXPECT_EQ(read.session.GetTables().at(1)->GetFields().size(), 2);
  unsigned masks[5] = {};
  read.session.GetFunctionMasks(masks);
  EXPECT_EQ(masks[0], 0x41u);
  // Two fields of one table share the table read once; the third has its own.
  ASSERT_EQ(read.selected.size(), 3);
  // Compares pointers: both fields must hang on one table object, not on two equal ones.
  EXPECT_EQ(read.selected[0]->GetTable(), read.selected[1]->GetTable());
  EXPECT_EQ(read.selected[1]->GetName(), QStringLiteral("code"));
  EXPECT_EQ(read.selected[2]->GetTable()->GetName(), QStringLiteral("items"));
  EXPECT_EQ(read.selected[0]->GetTable()->GetChildCount(), 2);
  // The selection's tables are objects of their own beside the session's list, and
  // ReleaseQueryModel is given both.
  EXPECT_FALSE(read.session.GetTables().contains(read.selected[0]->GetTable()));
}

TEST_F(QueryFileTest, AQueryWithoutFieldsStoresAZeroCount) {
  m_session.SetConnection(QStringLiteral("S"), QString(), QString(), QStringLiteral("DSN=S;"));
  const QByteArray bytes = Write();
  ReadQuery read(bytes);
  EXPECT_TRUE(read.selected.isEmpty());
  // A string without PWD= comes back unchanged, with no empty key added to it.
  EXPECT_EQ(read.session.GetFullConnectString(), QStringLiteral("DSN=S;"));
  EXPECT_EQ(read.Write(), bytes);
}

TEST_F(QueryFileTest, WrittenReadAndWrittenAgainTheBytesAreTheSameForEveryJoinKind) {
  for (int kind : {kInnerJoinKind, kLeftOuterJoinKind, kRightOuterJoinKind}) {
    // The joins outlast a pass of the loop, and the check below expects exactly one in the file.
    m_joins.RemoveAllJoins();
    Select(m_orders, 0);
    Select(m_items, 1);
    Join(kind, m_orders->GetFields().at(0), m_items->GetFields().at(0));
    m_joins.SetAutoJoin(false);
    m_steps.dataSource = QStringLiteral("Sales");
    m_steps.criteria = QStringLiteral("T1.\"code\" = PROMPT(\"Code?\",\"A\")");
    GridCellBlock cells;
    cells.rows = 2;
    cells.columns = 4;
    for (int i = 0; i < 8; ++i) cells.cells.append(ValueStyle(i == 5 ? QStringLiteral("orders: code") : QString()));
    m_steps.criteriaCells = WriteGridCellBlock(cells);
    // Empty but not null. The two are told apart, and the check after reading expects the
    // difference to survive the file.
    m_steps.variableCells = QByteArray("");
    m_steps.refillVariables = false;
    m_steps.variableNames = {{QStringLiteral("public.orders.id"), QStringLiteral("ORDER_ID")},
                             {QStringLiteral("public.items.qty"), QStringLiteral("QTY")}};
    m_steps.secondNames = {{QStringLiteral("public.items.qty"), QStringLiteral("Q")}};
    m_steps.commandText = QStringLiteral("GET DATA /TYPE=ODBC /CONNECT='DSN=Sales;PWD=#49152;'\r\n/SQL='SELECT 1'.");
    m_steps.outputMode = 1054;
    m_steps.queryFileName = QStringLiteral("/tmp/q.opq");
    const QByteArray bytes = Write();
    ReadQuery read(bytes);
    ASSERT_EQ(read.joins.GetUserJoins().size(), 1) << kind;
    EXPECT_EQ(JoinKindOf(read.joins.GetUserJoins().first()), kind);
    // Looks at the second field, so a reader that swapped the two sides would be caught; for the
    // outer joins that would turn left into right.
    EXPECT_EQ(read.joins.GetUserJoins().first()->GetSecondField()->GetTable()->GetName(), QStringLiteral("items"));
    EXPECT_FALSE(read.joins.GetAutoJoin());
    EXPECT_EQ(read.steps.criteria, m_steps.criteria);
    EXPECT_EQ(read.steps.variableNames, m_steps.variableNames);
    EXPECT_EQ(read.steps.outputMode, 1054);
    EXPECT_FALSE(read.steps.variableCells.isNull());
    // Covers everything not compared singly above: any record lost or altered in reading would
    // change the second file.
    EXPECT_EQ(read.Write(), bytes) << kind;
    // The fuzz target's seeds are these files: VORREL_QUERY_FILE_SEEDS names
    // the folder to write them to.
    if (const QString seeds = qEnvironmentVariable("VORREL_QUERY_FILE_SEEDS"); !seeds.isEmpty()) {
      // The kind is part of the name, so the three passes leave three files instead of overwriting
      // one.
      QFile seed(QDir(seeds).filePath(QStringLiteral("joins_%1.opq").arg(kind)));
      ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
      seed.write(bytes);
    }
    // The next pass uses m_orders and m_items again, so the session's own tables must still exist
    // after this call.
    ReleaseQueryModel(m_selected, m_session.GetTables());
  }
}

// A saved query of the Sales source, kept as a golden file that the Data
// view's test runs as well: VORREL_UPDATE_GOLDEN writes it afresh.
TEST_F(QueryFileTest, TheSalesItemsQueryIsItsGoldenFile) {
  m_session.SetConnection(QStringLiteral("Sales"), QString(), QString(), QStringLiteral("DSN=Sales;"));
  Select(m_items, 1);
  m_steps.dataSource = QStringLiteral("Sales");
  m_steps.commandText = QStringLiteral("GET DATA /TYPE=ODBC /CONNECT='DSN=Sales;' /SELECT cost, price FROM items.");
  m_steps.variableNames = {{QStringLiteral("public.items.qty"), QStringLiteral("QTY")}};
  const QByteArray bytes = Write();
  QFile golden(test::FixturePath(QStringLiteral("querywizard/sales_items.opq")));
  // With the variable set, the file is written first and then compared as usual, so such a run
  // passes and leaves the new bytes behind.
  if (qEnvironmentVariableIsSet("VORREL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
    golden.write(bytes);
    // The same QFile is opened again for reading below, which fails while it is still open.
    golden.close();
  }
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(golden.readAll(), bytes);
}

TEST(QueryFileConnection, AnOlderFilesScrambledPasswordIsReadAndUsed) {
  const QByteArray key = QueryFileKey();
  // The password's second character is the key's: a zero byte in the file.
  const QString password = QStringLiteral("p") + QChar(key.at(1)) + QStringLiteral("w");
  // Where a character equals the key's at the same place, scrambling gives zero. The assertion
  // below makes sure the case arises: a reader that took the zero as the end would return just
  // "p".
  QByteArray scrambled = password.toUtf8();
  ScramblePassword(scrambled, key);
  ASSERT_EQ(scrambled.at(1), '\0');
  Archive out;
  QueryArchive ar(out);
  QString dsn = QStringLiteral("Old"), empty, uid = QStringLiteral("u");
  QString head = QStringLiteral("DSN=Old;PWD="), tail = QStringLiteral(";X=1");
  ar.IgnoredByte();
  ar.String(dsn);
  ar.String(empty);
  ar.String(uid);
  ar.Bytes(scrambled);
  // The first connection string is stored in pieces around its scrambled password. The second,
  // written next, has a head and a tail but no password of its own, and still both strings must
  // come back with the password in place.
  ar.String(head);
  ar.Bytes(scrambled);
  ar.String(tail);
  ar.String(head);
  ar.String(tail);
  ar.String(empty);
  // The rest of the record is zeros and empty strings. Their number and order must match what the
  // session reads, or the check that the archive is at its end fails.
  quint32 zero = 0;
  for (int i = 0; i < 12; ++i) ar.DWord(zero);
  for (int i = 0; i < 3; ++i) ar.String(empty);
  quint16 word = 0;
  ar.Word(word);
  ar.Word(word);
  ASSERT_EQ(out.Data().size(), out.GetPosition());

  StoredQuerySession session;
  Archive in(out.Data());
  QueryArchive back(in);
  session.Serialize(back);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(session.GetPassword(), password);
  EXPECT_EQ(session.GetFullConnectString(), QStringLiteral("DSN=Old;PWD=") + password + QStringLiteral(";X=1"));
  // Both strings hold the readable password after loading, so Connect can use them as they are.
  EXPECT_EQ(session.Connect(), session.GetFullConnectString());
}

TEST_F(QueryFileTest, DamagedFilesAndUnknownJoinKindsAreArchiveErrors) {
  Select(m_orders, 0);
  Select(m_items, 0);
  Join(kInnerJoinKind, m_orders->GetFields().at(0), m_items->GetFields().at(0));
  GridCellBlock cells;
  cells.rows = 1;
  cells.columns = 1;
  cells.cells.append(ValueStyle(QStringLiteral("x")));
  // With fields, a join and grid cells in the file, the cuts below also fall inside those records.
  m_steps.criteriaCells = WriteGridCellBlock(cells);
  const QByteArray bytes = Write();
  // Every shortened file ends in the archive's error.
  for (qsizetype length = 0; length < bytes.size(); ++length) {
    ReadQuery read;
    EXPECT_THROW(read.Read(bytes.left(length)), ArchiveError) << length;
  }

  Archive joins;
  QueryArchive ar(joins);
  // A join record by hand: the ignored byte, three flags, a count of one and then a kind the
  // reader does not know.
  ar.IgnoredByte();
  qint32 flag = 1, count = 1;
  for (int i = 0; i < 3; ++i) ar.DWord(flag);
  ar.DWord(count);
  quint16 kind = 1030;
  ar.Word(kind);
  // The zeros leave plenty to read, so the error comes from the unknown kind and not from the end
  // of the data.
  Archive in(joins.Data() + QByteArray(200, '\0'));
  QueryArchive back(in);
  CJoinSet set;
  bool doubleBuffer = false;
  EXPECT_THROW(set.Serialize(back, doubleBuffer), ArchiveError);
  // The refused record must leave no half-made join in the set.
  EXPECT_EQ(set.GetTotalJoinCount(), 0);
}

TEST(QueryFileSeeds, EverySeedReadsOrIsRefusedWithoutACrash) {
  const QDir corpus(test::FixturePath(QStringLiteral("../../fuzz/corpus/query_file")));
  const QStringList seeds = corpus.entryList(QDir::Files);
  // Without this an empty or misplaced folder would pass unnoticed.
  ASSERT_FALSE(seeds.isEmpty());
  for (const QString& name : seeds) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The result is not looked at: a seed may be refused, it just has to return.
    fuzz::RunQueryFileInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
  }
}

}  // namespace
}  // namespace vorrel

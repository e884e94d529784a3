// dBase tables rewritten as old script: the keyed tree, the field listing,
// the limits of the reader, and data that must stay data.
#include "converter_fixture.h"
#include "scriptlib/dbase_table.h"
#include "scriptlib/message_ids.h"
#include "source_files.h"

namespace scrib::test {

namespace {

// Gives each caller a fresh table with a three-character key field and no records, so a test can
// add rows without affecting another.
DbaseTable KeyedTable() {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("NAME", 'C', 10).Field("COST", 'N', 6, 2);
  return table;
}

}  // namespace

class DbaseConversion : public ConverterFixture {};

// The length of a key sets its level and its leading digits name its parent. Key 1 is followed by
// 11 and 12, so its line ends in a backslash and opens a level. Both children end in a full stop,
// and key 2 forces the \end before its own line. The key itself is not printed.
TEST_F(DbaseConversion, KeyedTableBecomesATreeByKeyLevels) {
  DbaseTable table = KeyedTable();
  // Stored out of key order: the records are sorted by key first.
  table.Record({"2", "Ship", "3.00"}).Record({"11", "Pick", "1.50"}).Record({"1", "Order", "12.00"});
  // This record, passed with true, is converted like the others. The blanks around Pack are
  // dropped, and the blank cost leaves "COST: " with nothing but the closing full stop.
  table.Record({"12", " Pack ", "  "}, true);
  EXPECT_EQ(Convert("orders.dbf", table.Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted(),
            "{*HIDE ALL}NAME: Order | COST: 12.00\\\n"
            "NAME: Pick | COST: 1.50.\n"
            "NAME: Pack | COST: .\n"
            "\\end\n"
            "NAME: Ship | COST: 3.00.\n");
  EXPECT_EQ(g_messages.lastError, 0);
}

// Going from key 111 to key 2 drops from level three to level one, so two \end lines are due
// before "T: d". The key field is named in small letters here and is still found.
TEST_F(DbaseConversion, DeeperKeysCloseEveryLevelTheyLeave) {
  DbaseTable table;
  table.Field("vorrel", 'C', 4).Field("T", 'C', 2);
  table.Record({"1", "a"}).Record({"11", "b"}).Record({"111", "c"}).Record({"2", "d"});
  EXPECT_EQ(Convert("t.dbf", table.Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted(), "{*HIDE ALL}T: a\\\nT: b\\\nT: c.\n\\end\n\\end\nT: d.\n");
}

TEST_F(DbaseConversion, LastRecordClosesTheLevelsStillOpen) {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("T", 'C', 2);
  table.Record({"1", "a"}).Record({"11", "b"});
  Convert("t.dbf", table.Bytes(), kFormatDbase);
  EXPECT_EQ(Converted(), "{*HIDE ALL}T: a\\\nT: b.\n\\end\n");
}

// Without a VORREL field the records are ignored and the field definitions become the leaves under
// a root without text. They are sorted by name, so price moves from first to last, and only the N
// fields show decimals, even when there are 0.
TEST_F(DbaseConversion, TableWithoutKeyListsItsFieldsByName) {
  DbaseTable table;
  table.Field("price", 'N', 8, 2).Field("Amount", 'N', 5).Field("NAME", 'C', 20).Field("DUE", 'D', 8);
  table.Record({"1.00", "2", "x", "20240101"});
  EXPECT_EQ(Convert("spec.dbf", table.Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted(),
            "{*HIDE ALL}\\\n"
            "Field: Amount | Type: N | Size: 5 | Decimals: 0.\n"
            "Field: DUE | Type: D | Size: 8.\n"
            "Field: NAME | Type: C | Size: 20.\n"
            "Field: price | Type: N | Size: 8 | Decimals: 2.\n"
            "\\end\n");
}

TEST_F(DbaseConversion, TableWithoutRecordsGivesTheHideAllCommandAlone) {
  EXPECT_EQ(Convert("empty.dbf", KeyedTable().Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted(), "{*HIDE ALL}");
}

TEST_F(DbaseConversion, RefusesWhatItCannotReadWithMessage53) {
  DbaseTable wide;
  wide.Field("VORREL", 'C', 2);
  // The fields add up to 2 + 16 * 255 = 4082 bytes of data in one record.
  for (int i = 0; i < 16; ++i) wide.Field("F", 'C', 255);  // a record longer than the reader's buffer
  DbaseTable many;
  for (int i = 0; i <= kTableFieldLimit; ++i) many.Field("F", 'C', 1);
  // A dBase header has 32 bytes before its field descriptors of 32 bytes each, so 40 bytes end
  // inside the first descriptor.
  const QByteArray truncated = KeyedTable().Record({"1", "a", "1"}).Bytes().left(40);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"wrong terminator", KeyedTable().Terminator('\n').Bytes()},
      {"record beyond its buffer", wide.Bytes()},
      {"more fields than the tables hold", many.Bytes()},
      {"header cut short", truncated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The message state outlives a call, so without this reset a case could pass on the error left
    // by the one before. The return value is no help, since a refused table gives the format code
    // too.
    g_messages = MessageState{};
    EXPECT_EQ(Convert("bad.dbf", c.bytes, kFormatDbase), kFormatDbase);
    EXPECT_TRUE(ConversionFailed());
    EXPECT_EQ(g_messages.lastError, kMsgCannotConvert);
  }
}

TEST_F(DbaseConversion, ConvertsNoMoreRecordsThanTheListHolds) {
  DbaseTable table;
  table.Field("VORREL", 'C', 5).Field("N", 'C', 5);
  // The keys all have five digits and so share one level: no record nests under another, and each
  // converted one adds exactly one "N: x".
  for (int i = 0; i < kTableRecordLimit + 5; ++i) table.Record({QByteArray::number(10000 + i), "x"});
  EXPECT_EQ(Convert("big.dbf", table.Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted().count("N: x"), kTableRecordLimit);
}

TEST_F(DbaseConversion, RecordsThatTheFileDoesNotHoldAreNotConverted) {
  DbaseTable table = KeyedTable();
  table.Record({"1", "a", "1"}).Record({"2", "b", "2"});
  QByteArray bytes = table.Bytes();
  // Byte 4 is the lowest byte of the record count in a dBase header. The reader has to stop at the
  // two records present instead of trusting the count.
  bytes[4] = 100;  // the header claims 100 records
  EXPECT_EQ(Convert("short.dbf", bytes, kFormatDbase), kFormatDbase);
  EXPECT_EQ(Converted(), "{*HIDE ALL}NAME: a | COST: 1.\nNAME: b | COST: 2.\n");
}

TEST_F(DbaseConversion, OnlyDbfNamesAreTakenAsTables) {
  DbaseTable table = KeyedTable();
  table.Record({"1", "a", "1"});
  EXPECT_EQ(Convert("table.dat", table.Bytes(), kFormatDbase), kFormatDbase);
  EXPECT_TRUE(ConversionFailed());
}

// The command that declares the replacement pair appears only in front of the first value that
// needs it, so the plain record stays unchanged. The braces then become the bytes A9 and AA, and
// the script parser sees no command.
TEST_F(DbaseConversion, QuoteCharactersInValuesAreEscapedAfterDeclaringThePair) {
  DbaseTable table;
  table.Field("VORREL", 'C', 2).Field("NOTE", 'C', 30);
  table.Record({"1", "plain"}).Record({"2", "{*STYLE evil}"});
  Convert("t.dbf", table.Bytes(), kFormatDbase);
  EXPECT_EQ(Converted(), QByteArray("{*HIDE ALL}NOTE: plain.\nNOTE: {*ESCCOMMENT}\xA9*STYLE evil\xAA.\n"));
}

// A form feed goes in front of the hash, because a script line that begins with a hash would be
// read as an include.
TEST_F(DbaseConversion, ALineStartingWithAHashIsGuarded) {
  DbaseTable table;
  table.Field("#INC", 'C', 4).Field("VORREL", 'C', 2);
  table.Record({"x", "1"});
  Convert("t.dbf", table.Bytes(), kFormatDbase);
  EXPECT_EQ(Converted(), QByteArray("{*HIDE ALL}\f#INC: x.\n"));
}

TEST(DbaseTableReader, FindsFieldsWithoutCaseAndCopiesUpToTheLength) {
  TableState table{};
  table.fieldCount = 2;
  table.fields[0] = FieldDescriptor{"KEY", 'C', 4, 0};
  table.fields[1] = FieldDescriptor{"Name", 'C', 7, 0};
  int length = 0;
  // The offset is 1 for the deletion flag that starts each dBase record, plus 4 for the KEY field.
  EXPECT_EQ(FindField(table, "name", &length), 5);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(FindField(table, "other", &length), -1);
  char copy[8];
  // The copy ends at a zero byte or at the given length, whichever comes first, and adds its own
  // terminator, so the target needs length + 1 bytes.
  CopyFieldText(copy, "abc\0def", 6);
  EXPECT_STREQ(copy, "abc");
  CopyFieldText(copy, "abcdefgh", 4);
  EXPECT_STREQ(copy, "abcd");
}

}  // namespace scrib::test

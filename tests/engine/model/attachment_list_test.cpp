/*
 * Checks the list of text triples through its two stored forms and its index handling. The text
 * form is parsed into a fresh list by Parsed, while the binary form goes through an Archive and is
 * read into a list that already holds an entry. The two forms treat the word NONE differently,
 * which the cases pin down.
 */
#include "engine/model/attachment_list.h"
#include "engine/platform/archive.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

std::vector<StringTriple> Parsed(const QString& text) {
  AttachmentList list;
  EXPECT_TRUE(list.LoadFromText(text));
  return list.GetEntries();
}

TEST(AttachmentList, OneTextFormOfOlderDocuments) {
  struct Case {
    const char* text;
    std::vector<StringTriple> entries;
  };
  // Each field ends with &&& and a semicolon parts the entries; NONE becomes an empty text.
  // Missing trailing fields read as empty. An entry with an empty name, or with no &&& at all, is
  // skipped, but an entirely empty entry between two semicolons ends the reading, so b is lost in
  // the third case.
  const Case cases[] = {
      {"Budget.xls&&&NONE&&&Q3 figures&&&;Notepad.exe&&&Readme.txt&&&NONE&&&",
       {{"Budget.xls", "", "Q3 figures"}, {"Notepad.exe", "Readme.txt", ""}}},
      {"a.doc&&&BOOKMARK=x&&&&&&;setup.exe&&&&&&&&&;", {{"a.doc", "BOOKMARK=x", ""}, {"setup.exe", "", ""}}},
      {"a&&&p&&&d&&&;;b&&&p&&&d&&&", {{"a", "p", "d"}}},
      {"&&&p&&&d&&&;b&&&p&&&d&&&", {{"b", "p", "d"}}},
      {"x&&&p&&&", {{"x", "p", ""}}},
      {"x&&&", {{"x", "", ""}}},
      {"plain;y&&&&&&&&&", {{"y", "", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(QString::fromUtf8(c.text)), c.entries) << c.text;
}

TEST(AttachmentList, BinaryFormKeepsEveryText) {
  AttachmentList list;
  list.Insert(QStringLiteral("a.doc"), QString(), QStringLiteral("NONE"));
  list.Insert(QStringLiteral("http://x"), QStringLiteral("p"), QString());
  Archive out;
  list.Write(out);
  Archive in(out.Data());
  AttachmentList read;
  read.Insert(QStringLiteral("kept"), {}, {});
  read.Read(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(read.GetCount(), 3) << "reading appends";
  // Entry 0 is the one inserted before reading, so a.doc sits at 1. Here NONE is ordinary text and
  // must survive.
  EXPECT_EQ(read.GetField(1, AttachmentList::kParametersField), QString());
  EXPECT_EQ(read.GetField(1, AttachmentList::kDescriptionField), QStringLiteral("NONE"));

  // Low byte first this is 2147483647, with no entries behind it. The read must throw and leave
  // the list as it was.
  Archive hostile(QByteArray::fromHex("FFFFFF7F"));
  EXPECT_THROW(read.Read(hostile), ArchiveError);
  EXPECT_EQ(read.GetCount(), 3);
}

TEST(AttachmentList, IndexesOutsideTheListChangeNothing) {
  AttachmentList list;
  // A negative index yields true even on an empty list, so true does not prove that something was
  // removed.
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_FALSE(list.Remove(0));
  list.Insert(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_EQ(list.GetField(0, 3), QString());
  EXPECT_EQ(list.GetField(1, 0), QString());
  StringTriple entry;
  EXPECT_FALSE(list.GetAt(1, entry));
  EXPECT_TRUE(list.GetAt(0, entry));
  EXPECT_EQ(entry.GetThird(), QStringLiteral("c"));
  EXPECT_FALSE(list.SetField(2, QStringLiteral("x"), 0));
  EXPECT_TRUE(list.SetField(0, QStringLiteral("x"), 2));
  EXPECT_EQ(list.GetField(0, 2), QStringLiteral("x"));

  // The list holds one entry, so index 3 first creates empty entries 1 and 2.
  list.Insert(QStringLiteral("z"), {}, {}, 3);
  ASSERT_EQ(list.GetCount(), 4) << "a gap is filled with empty entries";
  EXPECT_EQ(list.GetField(3, 0), QStringLiteral("z"));
  list.Insert(QStringLiteral("first"), {}, {}, 0);
  EXPECT_EQ(list.GetField(0, 0), QStringLiteral("first"));
  list.Insert(QStringLiteral("never"), {}, {}, -2);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_FALSE(list.Remove(5));
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetField(0, 0), QStringLiteral("a"));
}

}  // namespace
}  // namespace vorrel

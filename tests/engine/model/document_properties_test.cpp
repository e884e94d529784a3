/*
 * Checks the list of custom name and value pairs, and the section of a document that stores nine
 * texts followed by that list. The list tests cover lookup by exact name, duplicates and the
 * expansion of bracketed names in a text. The section tests compare written bytes, read them back,
 * and read older layouts by setting the file version around the read. They also check that a
 * failed read leaves its target as it was.
 */
#include "engine/model/document_properties.h"

#include "engine/platform/archive.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

using vorrel::Archive;
using vorrel::ArchiveError;
using vorrel::CustomPropertyList;
using vorrel::DocumentProperties;
using vorrel::test::FileVersionGuard;

namespace {

// Dept has to stay ahead of Owner: the expansion test depends on the list order.
CustomPropertyList DeptAndOwner() {
  CustomPropertyList list;
  list.Set("Dept", "Sales");
  list.Set("Owner", "Ann");
  return list;
}

DocumentProperties Sample() {
  DocumentProperties p;
  p.author = "Ann";
  p.category = "Cat";
  p.comments = "Line one\nline two";
  p.company = "KELMONT, Inc.";
  p.hyperlinkBase = "http://example.com/";
  p.keywords = "k1 k2";
  p.manager = "Bob";
  p.subject = "Subj";
  // The last character has no code in 8-bit Latin-1, so the round trip fails if texts are stored
  // in that form.
  p.title = QStringLiteral("T\u00eftle \u4e2d");
  p.customProperties = DeptAndOwner();
  return p;
}

// Writes a text in the older layout: a 32-bit byte count, then the bytes without the closing null.
void WriteText8(Archive& ar, const char* text) {
  ar.WriteInt32(static_cast<qint32>(qstrlen(text)));
  ar.WriteRaw(text, static_cast<qint64>(qstrlen(text)));
}

}  // namespace

TEST(CustomPropertyList, SetsReplacesAndRemovesByExactName) {
  CustomPropertyList list;
  EXPECT_EQ(list.Find("A"), -1);
  EXPECT_EQ(list.Set("A", "1"), CustomPropertyList::kAdded);
  EXPECT_EQ(list.Set("A", "2"), CustomPropertyList::kReplaced);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetValue("A"), "2");

  // Unlike Set, SetValue does not add a missing name: it returns 0 and the count stays at 1.
  EXPECT_EQ(list.SetValue("B", "x"), 0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.Set("B", "3"), 1);
  EXPECT_EQ(list.SetValue("B", "4"), 1);
  EXPECT_EQ(list.GetValue("B"), "4");
  EXPECT_EQ(list.GetValue("b"), QString());  // names keep their case
  EXPECT_EQ(list.Find("B"), 1);

  // These positions count from 1, while Find and GetAt count from 0: B is position 2 here but
  // index 1. Positions outside the list give "none".
  EXPECT_EQ(list.GetNameOrNone(0), "none");
  EXPECT_EQ(list.GetNameOrNone(1), "A");
  EXPECT_EQ(list.GetNameOrNone(2), "B");
  EXPECT_EQ(list.GetNameOrNone(3), "none");

  EXPECT_EQ(list.Remove("b"), -1);
  EXPECT_EQ(list.Remove("A"), 0);
  // Removing A closes the gap, so the index of B drops from 1 to 0; an index kept across a removal
  // is stale.
  EXPECT_EQ(list.Find("B"), 0);
  EXPECT_EQ(list.Remove("B"), 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Find("B"), -1);
}

TEST(CustomPropertyList, LookupsFindTheFirstOfTwoPropertiesOfOneName) {
  CustomPropertyList list;
  // Append does not look for an equal name, so duplicates can exist; Set then changes just the
  // first one.
  list.Append({"A", "first"});
  list.Append({"A", "second"});
  EXPECT_EQ(list.GetValue("A"), "first");
  EXPECT_EQ(list.Set("A", "new"), CustomPropertyList::kReplaced);
  EXPECT_EQ(list.GetAt(0).value, "new");
  EXPECT_EQ(list.GetAt(1).value, "second");
}

TEST(CustomPropertyList, ExpandsOnlyTheFirstPropertyWhosePlaceholderOccurs) {
  CustomPropertyList list = DeptAndOwner();
  // The value contains its own placeholder, so expanding the result again would never come to an
  // end.
  list.Set("Self", "[Self]!");
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"[Owner] of [Dept]", "[Owner] of Sales"},  // Dept comes first in the list
      {"[Owner] and [Owner]", "Ann and Ann"},
      {"[dept]", ""},  // case differs: nothing to expand
      {"no placeholder", ""},
      {"[Self]", "[Self]!"},  // expanded once, no recursion
      {"[Dept][Dept]", "SalesSales"},
      {"", ""},
  };
  // The list order decides, not the order in the text: Dept is found first, all its occurrences
  // are replaced and [Owner] stays. An empty result means that nothing was expanded, so a caller
  // must keep its own text in that case.
  for (const auto& c : cases) EXPECT_EQ(list.ExpandPlaceholders(c.text), QString(c.expanded)) << c.text;
  EXPECT_EQ(CustomPropertyList().ExpandPlaceholders("[Dept]"), QString());
}

TEST(DocumentProperties, SectionIsTheNineTextsThenTheCountedProperties) {
  DocumentProperties p;
  p.author = "A";
  p.title = "T";
  p.customProperties.Set("N", "V");
  Archive ar;
  WriteDocumentProperties(ar, p);

  Archive expected;
  // Only the first and last texts are filled, which pins author to the start and title to the end.
  const char* texts[] = {"A", "", "", "", "", "", "", "", "T"};
  for (const char* t : texts) expected.WriteCountedString(t);
  expected.WriteInt32(1);
  expected.WriteCountedString("N");
  expected.WriteCountedString("V");
  EXPECT_EQ(ar.Data().toHex(), expected.Data().toHex());
}

TEST(DocumentProperties, RoundTripsThroughTheSection) {
  const DocumentProperties written = Sample();
  Archive out;
  WriteDocumentProperties(out, written);
  Archive in(out.Data());
  DocumentProperties read;
  ReadDocumentProperties(in, read);
  EXPECT_EQ(read, written);
  EXPECT_TRUE(in.AtEnd());
}

TEST(DocumentProperties, ReadsEightBitTextsAndNoPropertiesFromOldFiles) {
  // 6317: nine 8-bit texts and nothing more; 6320: 8-bit texts and the
  // custom properties.
  Archive old;
  // The byte e9 is é in Latin-1, so the old texts must be decoded as such and not as UTF-8.
  for (const char* t : {"Auth\xe9", "", "", "", "", "", "", "", "Title"}) WriteText8(old, t);
  {
    FileVersionGuard version(6317);
    Archive in(old.Data());
    DocumentProperties read;
    ReadDocumentProperties(in, read);
    EXPECT_EQ(read.author, QStringLiteral("Auth\u00e9"));
    EXPECT_EQ(read.title, "Title");
    EXPECT_EQ(read.customProperties.GetCount(), 0);
    EXPECT_TRUE(in.AtEnd());
  }
  Archive tail;
  tail.WriteBytes(old.Data());
  tail.WriteInt32(1);
  WriteText8(tail, "Dept");
  WriteText8(tail, "Sales");
  {
    FileVersionGuard version(6320);
    Archive in(tail.Data());
    DocumentProperties read;
    ReadDocumentProperties(in, read);
    EXPECT_EQ(read.customProperties.GetValue("Dept"), "Sales");
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(DocumentProperties, ReadingAppendsToTheListAndADamagedSectionChangesNothing) {
  Archive out;
  WriteDocumentProperties(out, Sample());
  DocumentProperties target;
  target.customProperties.Set("Kept", "1");
  {
    Archive in(out.Data());
    ReadDocumentProperties(in, target);
  }
  // The target's own property stays in front and the two that were read follow it: 1 + 2 = 3.
  EXPECT_EQ(target.customProperties.GetCount(), 3);
  EXPECT_EQ(target.customProperties.GetNameOrNone(1), "Kept");

  // A count that cannot fit in what is left.
  Archive damaged;
  for (int i = 0; i < 9; ++i) damaged.WriteCountedString("x");
  // The nine texts before this count are readable, so the target stays unchanged only if nothing
  // is assigned until the whole section has been read.
  damaged.WriteInt32(1000000);
  const DocumentProperties before = target;
  Archive in(damaged.Data());
  EXPECT_THROW(ReadDocumentProperties(in, target), ArchiveError);
  EXPECT_EQ(target, before);

  // Cut inside the texts.
  Archive cut(out.Data().left(10));
  EXPECT_THROW(ReadDocumentProperties(cut, target), ArchiveError);
  EXPECT_EQ(target, before);
}

/*
 * Checks the stored text of an attachment list and the calls that open a Word document at a
 * bookmark. In the text, semicolons separate the entries and &&& closes each of an entry's three
 * fields. The same text is read by ParseAttachmentList into three parallel lists and by
 * AttachmentList, and both must find the same entries. The Word calls are expected to report 0
 * throughout.
 */
#include "engine/util/word_attachments.h"

#include "engine/model/attachment_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

struct Parsed {
  QStringList names;
  QStringList seconds;
  QStringList thirds;
};

Parsed Parse(const QString& text) {
  Parsed p;
  ParseAttachmentList(text, &p.names, &p.seconds, &p.thirds);
  return p;
}

TEST(AttachmentListText, ParsesTheStoredFormsOfTheList) {
  struct Case {
    QString text;
    QStringList names;
    QStringList seconds;
    QStringList thirds;
  };
  const QString none = QStringLiteral("NONE");
  // In the first text the marker after a.doc closes the name, the next closes BOOKMARK=x, and the
  // third follows at once, so the third field is empty and reads NONE. The nine ampersands after
  // setup.exe leave both of its later fields empty.
  const Case cases[] = {
      {"a.doc&&&BOOKMARK=x&&&&&&;setup.exe&&&&&&&&&;", {"a.doc", "setup.exe"}, {"BOOKMARK=x", none}, {none, none}},
      {"", {}, {}, {}},
      // An empty piece ends the list.
      {"a.doc&&&p&&&d&&&;;b.doc&&&q&&&e&&&", {"a.doc"}, {"p"}, {"d"}},
      // An empty name is skipped, later entries are still read.
      {"&&&p&&&d&&&;b.doc&&&q&&&e&&&", {"b.doc"}, {"q"}, {"e"}},
      // Without any marker the piece names nothing.
      {"plain;c.txt&&&", {"c.txt"}, {none}, {none}},
      // Missing third marker: the field reads NONE; the text after it is lost.
      {"d.doc&&&p&&&trailing", {"d.doc"}, {"p"}, {none}},
      {"http://x&&&&&&note&&&", {"http://x"}, {none}, {"note"}},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.text);
    EXPECT_EQ(p.names, c.names) << c.text.toStdString();
    EXPECT_EQ(p.seconds, c.seconds) << c.text.toStdString();
    EXPECT_EQ(p.thirds, c.thirds) << c.text.toStdString();
  }
}

TEST(AttachmentListText, TheAttachmentListReadsTheSameEntries) {
  // The second piece has no name and is skipped, and the empty piece after Tool ends the list, so
  // late is never reached and two entries remain, a.doc and setup.exe.
  const QString text = QStringLiteral("a.doc&&&BOOKMARK=x&&&&&&;&&&skip&&&&&&;setup.exe&&&&&&Tool&&&;;late&&&");
  const Parsed p = Parse(text);
  AttachmentList list;
  ASSERT_TRUE(list.LoadFromText(text));
  // This has to stop the test on failure, because the loop uses the list's count to index the
  // parsed lists.
  ASSERT_EQ(list.GetCount(), p.names.size());
  for (int i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(list.GetField(i, AttachmentList::kAttachmentField), p.names[i]);
    // The list keeps empty fields where the parse says NONE.
    const auto none = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NONE") : s; };
    EXPECT_EQ(none(list.GetField(i, AttachmentList::kParametersField)), p.seconds[i]);
    EXPECT_EQ(none(list.GetField(i, AttachmentList::kDescriptionField)), p.thirds[i]);
  }
}

TEST(AttachmentListText, ArbitraryTextsNeverBreakTheParse) {
  QString text;
  // The literal holds five characters before its terminator, so i % 5 also reaches the null
  // character and the newline.
  for (int i = 0; i < 2000; ++i) text += QChar(u"&;a\0\n"[i % 5]);
  const Parsed p = Parse(text);
  // Whatever the text, the three lists stay equally long, since an entry is found by one index in
  // all of them.
  EXPECT_EQ(p.names.size(), p.seconds.size());
  EXPECT_EQ(p.names.size(), p.thirds.size());
}

TEST(WordAttachments, BookmarkParameterMustBeginWithTheMarker) {
  const struct {
    const char* parameter;
    int result;
    const char* bookmark;
  } cases[] = {
      {"bookmark=Intro", 1, "Intro"},
      {"BOOKMARK=Part Two", 1, "Part Two"},
      {"BOOKMARK=", 1, ""},
      {"Page BOOKMARK=Intro", 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    QString bookmark;
    // BOOKMARK= alone gives 1 with an empty bookmark, so the result, not the text, tells whether
    // the marker was there.
    EXPECT_EQ(ParseBookmarkParameter(QString::fromLatin1(c.parameter), &bookmark), c.result) << c.parameter;
    EXPECT_EQ(bookmark, QString::fromLatin1(c.bookmark)) << c.parameter;
  }
}

TEST(WordAttachments, NoDocumentIsOpenedAtABookmarkHere) {
  WordApplication word;
  EXPECT_EQ(IsWordAvailable(), 0);
  // The result is 0 whatever the extension, in lower or upper case.
  EXPECT_EQ(OpenWordAttachmentAtBookmark(QStringLiteral("report.docx"), QStringLiteral("BOOKMARK=x"), word), 0);
  EXPECT_EQ(OpenWordAttachmentAtBookmark(QStringLiteral("setup.exe"), QStringLiteral("BOOKMARK=x"), word), 0);
  EXPECT_EQ(OpenWordAttachmentAtBookmark(QStringLiteral("REPORT.DOC"), QStringLiteral("BOOKMARK=x"), word), 0);
  EXPECT_EQ(OpenWordDocumentAtBookmark(QStringLiteral("a.doc"), QStringLiteral("x"), word), 0);
}

}  // namespace
}  // namespace vorrel

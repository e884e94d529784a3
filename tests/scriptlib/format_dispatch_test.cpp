// The format dispatch and the converters of documents and text.
#include "converter_fixture.h"
#include "scriptlib/converted_text.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/prose_conversion.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_translation.h"
#include "source_files.h"

#include <unistd.h>

#include <cstdlib>

namespace scrib::test {

class FormatDispatch : public ConverterFixture {};

TEST_F(FormatDispatch, AutomaticOrderFindsEachFormat) {
  DbaseTable table;
  // The first field's value does not show up in the expected text, which holds just T and its
  // value.
  table.Field("VORREL", 'C', 2).Field("T", 'C', 2).Record({"1", "a"});
  // Formats are found with no hint but the file itself. The ASCII row expects no converted text,
  // and the eight control bytes of the OTHER row vanish from its result.
  const struct {
    const char* name;
    QByteArray bytes;
    int format;
    const char* formatName;
    QByteArray converted;
  } cases[] = {
      {"text.txt", "Start.\nEnd.\n", kFormatAscii, "ASCII", ""},
      {"bytes.bin", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08Go on.\n", 15), kFormatOther, "OTHER", "Go on.\n"},
      {"doc.wp", WordPerfectDocument("Total\r"), kFormatWordPerfect, "WORDPERFECT", "Total\n"},
      {"doc.doc", WordDocument("Total\r\n"), kFormatWord, "WORD", "Total\n"},
      {"sheet.wk1", LotusSheetFile().Label(0, 0, "Cell").Bytes(), kFormatLotus, "LOTUS", "Cell\n"},
      {"sheet.xls", BiffSheetFile().Label(0, 0, "Cell").Bytes(), kFormatExcel, "EXCEL", " Cell"},
      {"table.dbf", table.Bytes(), kFormatDbase, "DBASE", "{*HIDE ALL}T: a.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_messages = MessageState{};
    EXPECT_EQ(Convert(c.name, c.bytes, kFormatAutomatic), c.format);
    EXPECT_STREQ(FormatName(c.format), c.formatName);
    EXPECT_EQ(Converted(), c.converted);
    EXPECT_EQ(g_messages.lastError, 0);
  }
}

TEST_F(FormatDispatch, NothingConvertibleIsMessage53) {
  // These 901 bytes start with a control byte and hold no line end. The automatic search gives up
  // with -1 and leaves no converted text behind.
  EXPECT_EQ(Convert("long.bin", QByteArray(900, 'x').prepend('\x01'), kFormatAutomatic), -1);
  EXPECT_EQ(g_messages.lastError, kMsgCannotConvert);
  EXPECT_EQ(Converted(), "");
}

TEST_F(FormatDispatch, MissingSourceIsMessage50) {
  g_settings.sourceFormat = kFormatAutomatic;
  EXPECT_EQ(ConvertByFormat(Path("none").c_str(), Path("vrl.tmp").c_str()), -1);
  EXPECT_EQ(g_messages.lastError, kMsgCannotFindSource);
}

TEST_F(FormatDispatch, UnwritableWorkFileIsMessage60) {
  WriteFile("text.txt", "A.\n");
  g_settings.sourceFormat = kFormatAutomatic;
  // The source is readable here; the folders of the work file do not exist, so it is the opening
  // of the output that fails.
  EXPECT_EQ(ConvertByFormat(Path("text.txt").c_str(), Path("no/such/vrl.tmp").c_str()), -1);
  EXPECT_EQ(g_messages.lastError, kMsgFileOpening);
}

TEST_F(FormatDispatch, GivenFormatThatDoesNotFitIsReported) {
  // With a given format the return value is still that format, not -1. The failure shows only in
  // ConversionFailed() and the message, so a caller must not rely on the return value.
  EXPECT_EQ(Convert("text.txt", "Plain text.\n", kFormatWord), kFormatWord);
  EXPECT_TRUE(ConversionFailed());
  EXPECT_EQ(g_messages.lastError, kMsgCannotConvert);
}

TEST_F(FormatDispatch, WordPerfectSkipsFunctionGroupsAndKeepsItsCharacters) {
  // The literal is split where a hex escape is followed by a letter such as C, E or F. Those are
  // hex digits too, and without the split they would be read as part of the escape.
  static const char kText[] =
      "A\xA9Z"                    // hyphen
      "\xD0\x04xx\x04\xD0"        // group with a subfunction, closed after its repetition
      "B\xD0\x09"                 // subfunction above 7: the group ends at once
      "C\xC0\x03\x01\xC0"         // extended character 3: "^"
      "\xC0\x20\x01\xC0"          // beyond the table: nothing
      "\xD8\x01\x00\x00\x02\xD8"  // two indents
      "D\x8C"                     // soft return
      "E\x1D"
      "F\xD4\x0B\xD4"  // soft space, then a line end from its group
      "G\xC1\x00\xC1"
      "H\r";
  // The text holds zero bytes, so its length comes from the array, less the closing zero, and not
  // from a string function.
  const QByteArray text(kText, sizeof kText - 1);
  EXPECT_EQ(Convert("doc.wp", WordPerfectDocument(text), kFormatWordPerfect), kFormatWordPerfect);
  // The two indents become eight blanks, four for each. The soft return and the D4 group each give
  // a line end, and the 1D byte and the C1 group each give one blank.
  EXPECT_EQ(Converted(), "A-ZBC^        D\nE F\nG H\n");
}

TEST_F(FormatDispatch, WordKeepsTextAndLineEndsUpToItsEnd) {
  // Byte 0B becomes a line end, 07 is dropped, and CR LF counts as one line end. Byte 80 ends the
  // text, so "after" must not appear; it is a literal of its own because its a is a hex digit.
  static const char kText[] =
      "Total\r\nNext\x0bLast\x07!\r\x80"
      "after";
  const QByteArray text(kText, sizeof kText - 1);
  EXPECT_EQ(Convert("doc.doc", WordDocument(text), kFormatWord), kFormatWord);
  EXPECT_EQ(Converted(), "Total\nNext\nLast!\n");
}

TEST_F(FormatDispatch, TranslationTableGivesCodesCharactersAndEscapes) {
  // A line starts with a character code or with the character itself, then its text, with the
  // blanks around both ignored. The last line gives code 12 no text, which makes its translation
  // empty.
  WriteFile("xlate.cfg",
            "  65   Alpha  \n"
            "b beta\\t\\\\\n"
            "1 \\c\n"
            "12\n");
  LoadTranslation(Path("xlate.cfg").c_str());
  EXPECT_STREQ(TranslationOf('A'), "Alpha");
  EXPECT_STREQ(TranslationOf('b'), "beta\t\\");
  EXPECT_STREQ(TranslationOf(1), "\r\n");
  EXPECT_STREQ(TranslationOf(12), "");
  // Characters missing from the table differ: the control code 2 gives nothing, while the
  // printable z stands for itself.
  EXPECT_STREQ(TranslationOf(2), "");
  EXPECT_STREQ(TranslationOf('z'), "z");
  // The escapes are replaced in place, so the argument must be a writable array. An unknown escape
  // such as \q loses its backslash and keeps its letter.
  char escapes[] = "\\f\\n\\r\\v\\q";
  ParseEscape(escapes);
  EXPECT_STREQ(escapes, "\f\n\r\vq");

  // Blanks at the start of a line are dropped. That also holds for the three after byte 1, because
  // its translation has just ended a line.
  WriteFile("in.bin", QByteArray("  Ab\x01   Ab", 10));
  std::FILE* in = std::fopen(Path("in.bin").c_str(), "rb");
  std::FILE* out = std::fopen(Path("out.txt").c_str(), "wb");
  BeginConvertedText(out);
  EXPECT_EQ(ConvertOther(in, out, Path("xlate.cfg").c_str()), 0);
  // Both streams are closed before the result is read, since buffered output may not be in the
  // file until then.
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(ReadFile("out.txt"), "Alphabeta\t\\\r\nAlphabeta\t\\");
}

TEST_F(FormatDispatch, TranslationModeWritesTheDescriptionFile) {
  WriteFile("xlate.cfg", "x y\n");
  WriteFile("in.txt", "xax\n");
  // TranslateSource takes only the table as argument; the source path and the open output stream
  // come from the globals. The test owns the stream, so it closes it and clears the pointer
  // afterwards.
  ASSERT_TRUE(CopyPath(g_settings.sourcePath, Path("in.txt").c_str()));
  g_files.description = std::fopen(Path("out.txt").c_str(), "wb");
  TranslateSource(Path("xlate.cfg").c_str());
  std::fclose(g_files.description);
  g_files.description = nullptr;
  EXPECT_EQ(ReadFile("out.txt"), "yay\n");
}

TEST_F(FormatDispatch, TranslationModeTakesTheTableBesideTheProgram) {
  WriteFile("xlate.cfg", "x y\n");
  WriteFile("in.txt", "xax\n");
  const std::string program = Path("zorb");
  const std::string output = "-o" + Path("out.txt");
  const std::string source = "-u" + Path("in.txt");
  // A bare -V names no table, so xlate.cfg is taken from the folder of the program path. The
  // program file itself is not created; only its folder counts.
  const char* arguments[] = {program.c_str(), output.c_str(), "-V", source.c_str(), nullptr};
  EXPECT_EQ(RunConversion(4, arguments), 0);
  EXPECT_EQ(ReadFile("out.txt"), "yay\n");
}

class ProseConversion : public ConverterFixture {
 protected:
  // The current directory belongs to the whole process, so the old one is kept here for TearDown.
  // getcwd with a null buffer allocates the string, which must be freed.
  void SetUp() override {
    ConverterFixture::SetUp();
    m_saved = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(m_dir.path().toLocal8Bit().constData()), 0);
  }
  void TearDown() override {
    // Goes back before the base class cleans up, so that the process is not left standing in the
    // temporary folder. This also runs after a failed SetUp, hence the null check.
    if (m_saved != nullptr && ::chdir(m_saved) != 0) ADD_FAILURE();
    std::free(m_saved);
    ConverterFixture::TearDown();
  }
  char* m_saved = nullptr;
};

TEST_F(ProseConversion, SentencesBecomeStatementsAndQuestionWordsDecisions) {
  // The word list may hold blanks after a word and empty lines: "what" still matches and turns the
  // first sentence's period into a question mark.
  WriteFile("QUESTION.DAT", "what  \n\nWHO\n");
  EXPECT_EQ(Convert("p.txt", "Is this what we want. We ship it.\n", kFormatProse), kFormatProse);
  EXPECT_EQ(Converted(), "Is this what we want?\n\nWe ship it.\n\n");
}

TEST_F(ProseConversion, WithoutQuestionFileNoDecisions) {
  Convert("p.txt", "Is this what we want. We ship it.\n", kFormatProse);
  EXPECT_EQ(Converted(), "Is this what we want.\n\nWe ship it.\n\n");
}

TEST_F(ProseConversion, LongSentenceIsCutAtItsLastBlankBeforeTheLimit) {
  // The sentence has 94 characters and cannot fit on a line of 80. The checks ask for a break at a
  // blank and for no lost character, but do not fix the exact place of the break.
  const QByteArray sentence =
      "Every order that arrives before noon is packed and shipped on the same working day as promised";
  Convert("p.txt", sentence, kFormatProse);
  const QList<QByteArray> lines = Converted().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_LE(lines[0].size(), 80);
  EXPECT_EQ(lines[0] + ' ' + lines[1], sentence);
  EXPECT_EQ(lines[0], sentence.left(lines[0].size()));
  EXPECT_EQ(sentence[lines[0].size()], ' ');
}

TEST_F(ProseConversion, CapitalsLinesAreHeadingsOrStatements) {
  // A capitals line joins the paragraph it continues.
  Convert("p.txt", "INTRODUCTION\n\nWe start here\nTHE END\n", kFormatProse);
  EXPECT_EQ(Converted(), "INTRODUCTION\n\nWe start here THE END\n");
  // A capitals line directly below a finished sentence becomes a statement and gains a period.
  // With a blank line before it, as in the next case, it stays a heading without one.
  Convert("p.txt", "Text first.\nSECOND PART\nMore text.\n", kFormatProse);
  EXPECT_EQ(Converted(), "Text first.\n\nSECOND PART.\nMore text.\n\n");
  Convert("p.txt", "Text first.\n\nSECOND PART\nMore text.\n", kFormatProse);
  EXPECT_EQ(Converted(), "Text first.\n\nSECOND PART\n\nMore text.\n\n");
}

TEST(QuestionWords, MarkTheEndingOfStatementsHoldingThem) {
  // The third word is listed and yet its statement below stays unmarked, because a word of that
  // length is not matched.
  const char* words[] = {"what", "HOW", "averyveryverylongquestionword"};
  SetQuestionWords(words, 3);
  const struct {
    const char* statement;
    const char* marked;
  } cases[] = {
      {"How are you.", "How are you?"},
      {"Ho hum!", "Ho hum?"},  // a word matches the beginning of a listed word
      {"what now", "what now?"},
      {"Is it done?", "Is it done?"},
      {"Ship it.  ", "Ship it."},
      {"averyveryverylongquestionword.", "averyveryverylongquestionword."},
      {"", ""},
  };
  for (const auto& c : cases) {
    // MarkQuestion works in place and may add a character, as "what now" becomes "what now?", so
    // the buffer needs room beyond the statement.
    char text[64];
    std::strcpy(text, c.statement);
    MarkQuestion(text);
    EXPECT_STREQ(text, c.marked) << c.statement;
  }
  EXPECT_TRUE(IsCapitalsLine("PART 2: THE END"));
  EXPECT_FALSE(IsCapitalsLine("PART 2: The end"));
  // A line without any letter is not a capitals line.
  EXPECT_FALSE(IsCapitalsLine("1.2"));
  // The word list stays set after the call, so it is emptied for the tests that follow.
  SetQuestionWords(nullptr, 0);
}

}  // namespace scrib::test

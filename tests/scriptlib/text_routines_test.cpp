/*
 * Runs text, path and bracket routines over small tables of inputs and compares the returned
 * value, the changed text or both. Many of the routines edit the caller's characters in place, so
 * the tests copy literals into writable arrays first, with Apply doing this for those that take
 * just a buffer. The marks to show, the zero padding and the text form reach the routines through
 * g_commands and g_settings, so a test must set them before the call.
 */
#include "scriptlib/text_routines.h"

#include "scriptlib/run_state.h"
#include "scriptlib_fixture.h"

#include <cstring>
#include <string>

namespace scrib::test {

namespace {

std::string Apply(void (*routine)(char*), const char* text) {
  char buffer[256];
  std::strcpy(buffer, text);
  routine(buffer);
  return buffer;
}

}  // namespace

using TextRoutines = RunFixture;

TEST_F(TextRoutines, StripEndingMarkFollowsTheShownSetDropAndTilde) {
  // marks is a bit set in which 1 stands for "." and 2 for "?". "Go on~." loses both characters
  // even though 95 shows the full stop, since the "~" hides it.
  struct Case {
    int marks;
    bool drop;
    const char* text;
    const char* expected;
  } cases[] = {
      {95, false, "Is it ok?", "Is it ok?"},      // start set: every mark shown
      {95 & ~2, false, "Is it ok?", "Is it ok"},  // after {*HIDE ?}
      {95, true, "Is it ok?", "Is it ok"},        // "*DROP" also drops a shown mark
      {95, false, "Go on~", "Go on"},
      {95 & ~1, false, "Go on~.", "Go on"},  // a hidden mark after "~"
      {95, false, "Go on~.", "Go on"},       // "~" hides a shown mark too
      {0, false, "Stop!", "Stop"},
      {0, false, "Tree\\", "Tree"},
      {95, false, "Tree\\", "Tree\\"},
      {95, true, "Tree\\", "Tree"},
      {0, false, "", ""},
      {0, false, "plain", "plain"},
      {0, false, "a-", "a-"},  // "-" and ">" are not ending marks of box texts
  };
  for (const Case& c : cases) {
    g_commands.endingMarks = c.marks;
    g_commands.dropMarks = c.drop;
    EXPECT_EQ(Apply(StripEndingMark, c.text), c.expected) << c.text << " marks " << c.marks;
  }
}

TEST_F(TextRoutines, HiddenTreeMarkLooksAtTheMarkBeforeItOncePerCallAfterTheOutlineDecision) {
  g_commands.endingMarks = 0;
  EXPECT_EQ(Apply(StripEndingMark, "Ask? \\"), "Ask? ");  // not decided: only the tree mark goes
  // The same text gives "Ask? " before this flag is set and "Ask" after it: the blank and the
  // question mark now go along with the backslash.
  g_commands.outlineDecided = true;
  EXPECT_EQ(Apply(StripEndingMark, "Ask? \\"), "Ask");
  EXPECT_EQ(Apply(StripEndingMark, "Ask?\\"), "Ask?");  // only the first time in a call
}

TEST_F(TextRoutines, BracketRuleKeepsTheTextInsideBrackets) {
  // Parts within outermost brackets are joined, so "a [b] c [d]" gives "bd", and inner brackets
  // stay as text. A "]" before the first "[" means nothing, and an unclosed "[" runs to the end.
  struct Case {
    const char* text;
    const char* expected;
    int result;
  } cases[] = {
      {"Ship all goods [Ship]", "Ship", 1},   {"a [b] c [d]", "bd", 1},
      {"no brackets", "no brackets", 0},      {"x[", "", 1},
      {"a [b [c] d] e", "b [c] d", 1},        {"a ]b[ c", " c", 1},
      {"[unclosed text", "unclosed text", 1},
  };
  for (const Case& c : cases) {
    char buffer[64];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(ApplyBracketRule(buffer), c.result) << c.text;
    EXPECT_STREQ(buffer, c.expected) << c.text;
  }
  g_settings.textForm = true;
  char buffer[] = "Ship all goods [Ship]";
  EXPECT_EQ(ApplyBracketRule(buffer), 0);
  EXPECT_STREQ(buffer, "Ship all goods [Ship]");
}

TEST_F(TextRoutines, PadCompareWithAndWithoutZeroPadding) {
  // A positive result counts pads in a, a negative one pads in b. "a00d" and "a11d" first differ,
  // from the end, at position 2; with zeros as pads, positions 2 and 1 count and "a" stops the
  // run, giving 2.
  struct Case {
    bool zeroPad;
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {false, "abc", "abc", 0},                                // agree from the end to position 1: a[0] is no pad
      {false, " bc", " bc", 1},                                // agree, and a[0] is a pad
      {false, "ab", "abcd", 2},                                // b is longer: the positions beyond a count
      {false, "abxd", "abyd", 0},                              // differ at a non-pad in both
      {false, "ab d", "abyd", 1},                              // a pad in a at the difference, counted down to "b"
      {false, "abxd", "a  d", -2},                             // pads in b at the difference
      {false, "a00d", "a11d", 0},  {true, "a00d", "a11d", 2},  // zeros pad while the dBase reader pads with them
      {false, "", "", 0},
  };
  for (const Case& c : cases) {
    g_commands.zeroPad = c.zeroPad;
    EXPECT_EQ(PadCompare(c.a, c.b), c.expected) << '"' << c.a << "\" \"" << c.b << '"';
  }
}

TEST_F(TextRoutines, PathPiecesTakeBackslashColonAndSlash) {
  struct Case {
    const char* path;
    const char* stripped;
    const char* name;
  } cases[] = {
      {"c:\\w\\a.vrl", "c:\\w\\", "a.vrl"},
      {"c:a.vrl", "c:", "a.vrl"},
      {"/tmp/work/a.vrl", "/tmp/work/", "a.vrl"},
      {"a.vrl", "", "a.vrl"},
      {"dir/", "dir/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(StripFileName, c.path), c.stripped) << c.path;
    EXPECT_STREQ(FileNamePart(c.path), c.name) << c.path;
  }
}

TEST_F(TextRoutines, JoinPathAddsTheSeparatorThePathIsWrittenWith) {
  // 0 means joined, -1 that the name was taken alone, because the directory is empty or the name
  // has a path mark already, and -2 that the result does not fit.
  struct Case {
    const char* name;
    const char* directory;
    const char* joined;
    int result;
  } cases[] = {
      {"a.vrl", "c:\\w", "c:\\w\\a.vrl", 0},
      {"a.vrl", "c:\\w\\", "c:\\w\\a.vrl", 0},
      {"a.vrl", "/tmp/w", "/tmp/w/a.vrl", 0},
      {"a.vrl", "/tmp/w/", "/tmp/w/a.vrl", 0},
      {"a.vrl", "", "a.vrl", -1},
      {"sub/a.vrl", "/tmp/w", "sub/a.vrl", -1},
      {"d:a.vrl", "c:\\w", "d:a.vrl", -1},
  };
  for (const Case& c : cases) {
    char target[64];
    EXPECT_EQ(JoinPath(target, sizeof target, c.name, c.directory), c.result) << c.name;
    EXPECT_STREQ(target, c.joined) << c.name;
  }
  // The joined path has 12 characters and needs 13 bytes with its zero; the target is left empty,
  // not cut short.
  char small[8];
  EXPECT_EQ(JoinPath(small, sizeof small, "a.vrl", "/tmp/w"), -2);
  EXPECT_STREQ(small, "");
}

TEST_F(TextRoutines, ExtensionsAreTakenFromTheFileNamePart) {
  // The extension starts at the first dot of the file name, so "a.b.c" becomes "a.bak"; a dot in a
  // folder name does not count.
  struct Case {
    const char* path;
    const char* replaced;
  } cases[] = {
      {"c:\\w.d\\a.vrl", "c:\\w.d\\a.bak"},
      {"/tmp/w.d/a.vrl", "/tmp/w.d/a.bak"},
      {"/tmp/w.d/a", "/tmp/w.d/a.bak"},
      {"a.b.c", "a.bak"},
      {"a.vrlx", "a.bak"},
  };
  for (const Case& c : cases) {
    char path[64];
    std::strcpy(path, c.path);
    EXPECT_TRUE(ReplaceExtension(path, sizeof path, ".bak"));
    EXPECT_STREQ(path, c.replaced);
  }
  char tight[8] = "abcdef";
  EXPECT_FALSE(ReplaceExtension(tight, sizeof tight, ".bak"));
  EXPECT_STREQ(tight, "abcdef");

  // HasExtension also cuts the blanks at the end of its argument, hence an array and not a
  // literal.
  char script[] = "/tmp/W.D/Sales.VRL  ";
  EXPECT_EQ(HasExtension(script, ".vrl"), 1);
  EXPECT_STREQ(script, "/tmp/W.D/Sales.VRL");
  char folderDot[] = "/tmp/x.vrl/sales";
  EXPECT_EQ(HasExtension(folderDot, ".vrl"), 0);
}

TEST_F(TextRoutines, CommandsAreTakenOutOfTheText) {
  // Inner braces are paired, so "{*R {2},3}" goes as one command; "{open" stays.
  char text[] = "Do {*SHAPE 4}it {*R {2},3}now {open";
  ExtractCommands(text);
  EXPECT_STREQ(text, "Do it now {open");
}

TEST_F(TextRoutines, TextHelpers) {
  EXPECT_EQ(Apply(TrimRight, "a \t\r\n\x01"), "a");
  // The literal is split because "\x01a" would be read as the single character 0x1A.
  EXPECT_EQ(Apply(TrimLeft,
                  " \t\x01"
                  "a b"),
            "a b");
  EXPECT_EQ(Apply(TrimLeft, "\xe9t\xe9"), "\xe9t\xe9");  // high bytes are text
  EXPECT_EQ(Apply(RemoveTabs, "\ta\tb\t"), "ab");
  EXPECT_EQ(Apply(TrimLineEnd, "a\r\n\r\n"), "a");
  EXPECT_EQ(Apply(ControlToBlank, "a\tb\x1f"), "a b ");
  EXPECT_EQ(Apply(TrimTrailingBlanks, "a \t\r\n"), "a");
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t\r\n"));
  EXPECT_FALSE(IsBlank(" x"));
  EXPECT_EQ(HasLetterAnyCase("ON", 'n'), 1);
  EXPECT_EQ(HasLetterAnyCase("off", 'N'), 0);
  EXPECT_EQ(FontIndex("courier "), 1);
  EXPECT_EQ(FontIndex("Roman"), 0);
  EXPECT_EQ(FontIndex("Arial"), -1);
  EXPECT_EQ(LeadingBlanks("   x"), 3);

  // 8 bytes hold 7 characters: "12 abc" fits, two more would not, and one blank fills the array.
  // The second AppendBlank succeeds in the full array because it has nothing to add.
  char text[8] = "abc";
  EXPECT_TRUE(InsertFront("12 ", text, sizeof text));
  EXPECT_STREQ(text, "12 abc");
  EXPECT_FALSE(InsertFront("xy", text, sizeof text));
  EXPECT_STREQ(text, "12 abc");
  EXPECT_TRUE(AppendBlank(text, sizeof text));
  EXPECT_STREQ(text, "12 abc ");
  EXPECT_TRUE(AppendBlank(text, sizeof text));  // already ends in a blank

  char dos[16] = "c:\\w";
  char slash[16] = "/w";
  // A colon already ends a folder part, so nothing is added.
  char drive[16] = "c:";
  EXPECT_TRUE(AddPathMark(dos, sizeof dos));
  EXPECT_TRUE(AddPathMark(slash, sizeof slash));
  EXPECT_TRUE(AddPathMark(drive, sizeof drive));
  EXPECT_STREQ(dos, "c:\\w\\");
  EXPECT_STREQ(slash, "/w/");
  EXPECT_STREQ(drive, "c:");
}

}  // namespace scrib::test

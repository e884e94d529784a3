/*
 * Checks how the settings of a run come about: from command line options, environment variables,
 * response files and the guess made from the symbols seen in a script. The calls write their
 * results into globals such as g_settings, g_scan and g_messages, so the tests act first and then
 * compare those globals. Most tests walk a table of cases and put the state they depend on back to
 * a known start before each case. The last test covers what ResetRun clears and what it carries
 * over to the next run.
 */
#include "scriptlib/options.h"

#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/run_state.h"
#include "scriptlib/tracked_memory.h"
#include "scriptlib_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace scrib::test {

namespace {

// Sets or clears an environment variable for one test and restores it.
class EnvironmentValue {
 public:
  // A null value means the variable must be absent during the test. The old value is copied into a
  // string first, because the pointer from getenv may no longer be valid after setenv or unsetenv.
  EnvironmentValue(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Objects in one scope are destroyed in reverse order, so nested changes to the same variable
  // would unwind correctly.
  ~EnvironmentValue() {
    if (m_had)
      ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      ::unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::string m_old;
  // Tells a variable that was unset from one that was set to an empty string; m_old is empty in
  // both cases.
  bool m_had = false;
};

// Drops the outcome of each option, for tests that look at the settings alone.
void Process(std::initializer_list<const char*> options) {
  for (const char* option : options) ProcessOption(option);
}

}  // namespace

using Options = RunFixture;

// Each row runs its options in order on a fresh run. Toggles such as -A return to the start when
// given twice, while of several digits the last one wins. Numbers outside the range are replaced:
// -J0 gives an indent of 3, -WL0 a page length of 32000, and the twenty-digit -F value stops at
// 2147483647. The extension after "-)" is cut to four characters, so ".lst1" becomes ".lst". The
// final row lists arguments that must change neither the type nor the last error.
TEST_F(Options, EachOptionSetsItsSetting) {
  struct Case {
    std::vector<const char*> options;
    // The check reads the globals when it is called, which is after the options of its row have
    // run.
    std::function<bool()> holds;
    const char* what;
  } cases[] = {
      {{"-3"}, [] { return g_settings.diagramType == kTreeChart; }, "digit sets the type"},
      {{"-A"}, [] { return g_settings.autoPeriod; }, "-A toggles auto period on"},
      {{"-A", "-a"}, [] { return !g_settings.autoPeriod; }, "-A twice toggles it off"},
      {{"-B"}, [] { return g_settings.listingEcho; }, "-B"},
      {{"-B", "--"}, [] { return !g_settings.listingEcho; }, "--"},
      {{"-Dy"}, [] { return g_settings.parserTrace; }, "-Dy"},
      {{"-F0"}, [] { return g_settings.sourceFormat == 0; }, "-F"},
      {{"-G"}, [] { return g_settings.bridgeSorting; }, "-G"},
      {{"-J7"}, [] { return g_settings.indentWidth == 7; }, "-J"},
      {{"-J0"}, [] { return g_settings.indentWidth == 3; }, "-J below 1"},
      {{"-N"}, [] { return !g_settings.treeGotoCheck; }, "-N"},
      {{"-N", "-n"}, [] { return g_settings.treeGotoCheck; }, "-N twice"},
      {{"-Q<>"}, [] { return g_settings.openQuote == '<' && g_settings.closeQuote == '>'; }, "-Q pair"},
      {{"-Q|"}, [] { return g_settings.openQuote == '|' && g_settings.closeQuote == '|'; }, "-Q one"},
      {{"-Q"}, [] { return g_settings.openQuote == 0 && g_settings.closeQuote == 0; }, "-Q empty"},
      {{"-Swb"}, [] { return !g_settings.errorLinesInListings && g_settings.dropBlankLines; }, "-S w b"},
      {{"-SW", "-Sw"}, [] { return g_settings.errorLinesInListings; }, "-S toggles"},
      {{"-T"}, [] { return !g_settings.textCheck; }, "-T"},
      {{"-V"},
       [] { return g_settings.diagramType == kTranslation && !std::strcmp(g_settings.translationPath, "xlate.cfg"); },
       "-V default table"},
      {{"-Vmy.cfg"}, [] { return !std::strcmp(g_settings.translationPath, "my.cfg"); }, "-V table"},
      {{"-WL0"}, [] { return g_settings.pageLength == 32000; }, "-WL0"},
      {{"-WL50", "-Ww120", "-WM4"},
       [] { return g_settings.pageLength == 50 && g_settings.pageWidth == 120 && g_settings.leftMargin == 4; },
       "-W"},
      {{"-Z2"}, [] { return g_settings.barStyle == 2; }, "-Z"},
      {{"-(3"}, [] { return g_settings.tabWidth == 3; }, "-("},
      {{"-)"}, [] { return !std::strcmp(g_settings.combineExtension, ".srv"); }, "-) empty"},
      {{"-).lst1"}, [] { return !std::strcmp(g_settings.combineExtension, ".lst"); }, "-) four characters"},
      {{"-["}, [] { return g_settings.typeFixed; }, "-["},
      {{"-]"}, [] { return g_settings.textForm; }, "-]"},
      {{"-3", "-5", "-1"}, [] { return g_settings.diagramType == kProcessChart; }, "last wins"},
      {{"-F99999999999999999999"}, [] { return g_settings.sourceFormat == 2147483647; }, "huge number"},
      {{"x3", "-", "-I2", "-P", "-!", "-C", "-K", "-+", "-?"},
       [] { return g_settings.diagramType == kAutoType && g_messages.lastError == 0; },
       "no effect"},
  };
  for (const Case& c : cases) {
    // ResetRun gives back the work buffers, so they are allocated again, and the work directory is
    // set again as well. It does keep parserTrace, so the value from the -Dy row lives on in later
    // rows; none of them looks at it.
    ResetRun();
    ASSERT_TRUE(AllocateWorkBuffers());
    ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
    for (const char* option : c.options) EXPECT_EQ(ProcessOption(option), OptionOutcome::kGoOn) << c.what;
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

// An output path is joined with the work directory when its option is processed, so the position
// of "-*" in the list matters. The path given to -Y is kept as written.
TEST_F(Options, OutputPathsAreRelativeToTheWorkDirectoryAsSetAtThatMoment) {
  g_settings.workDir[0] = '\0';
  const std::string folder = Path("");
  const std::string work = "-*" + folder.substr(0, folder.size() - 1);  // without its "/"
  // The second -o replaces the first, and its upper case letter makes no difference. Since "-*"
  // came before it, late.1 lands in the folder.
  Process({"-oearly.1", work.c_str(), "-Olate.1", "-xlinks.2", "-Ysub/notes.atc"});
  EXPECT_STREQ(g_settings.workDir, folder.c_str());
  EXPECT_STREQ(g_settings.descriptionPath, (folder + "late.1").c_str());
  EXPECT_STREQ(g_settings.linkPath, (folder + "links.2").c_str());
  EXPECT_STREQ(g_settings.attachmentPath, "sub/notes.atc");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "links.2")));  // created at once

  ResetRun();
  ASSERT_TRUE(AllocateWorkBuffers());
  Process({"-oearly.1"});
  EXPECT_STREQ(g_settings.descriptionPath, "early.1");  // before "-*": the current directory

  // A directory written with backslashes gets a backslash as its closing separator. The -2 comes
  // before -o, so the type is already known when the extension .out is replaced.
  Process({"-*c:\\work", "-2", "-ob.out"});
  EXPECT_STREQ(g_settings.workDir, "c:\\work\\");
  EXPECT_STREQ(g_settings.descriptionPath, "c:\\work\\b.vrl");  // script print writes ".vrl"
}

// With "a" in VORREL the digit 3 leaves the type alone, while 2 takes effect and 4 followed by 5
// ends at the format listing. The variable has to be in place before ReadEnvironment runs.
TEST_F(Options, DigitOptionsUnderTheVorrelRestriction) {
  EnvironmentValue vorrel("VORREL", "a");
  ReadEnvironment();
  Process({"-3"});
  EXPECT_EQ(g_settings.diagramType, kAutoType);
  Process({"-2"});
  EXPECT_EQ(g_settings.diagramType, kScriptPrint);
  Process({"-4", "-5"});
  EXPECT_EQ(g_settings.diagramType, kFormatListing);
}

// Letters in VORREL work in either case, except that an upper case Q takes the characters after it
// as quotes and a lower case q does not. The nineteen letters a to s use up the part that is read,
// so the Y behind them has no effect. COMBINE is cut to five characters, and VORRELCOM overrides
// quotes set through Q.
TEST_F(Options, EnvironmentVariables) {
  struct Case {
    const char* vorrel;
    const char* combine;
    const char* vorrelcom;
    std::function<bool()> holds;
    const char* what;
  } cases[] = {
      {"gy", nullptr, nullptr, [] { return g_settings.bridgeSorting && g_settings.parserTrace; }, "letters any case"},
      {"IRVP", nullptr, nullptr,
       [] {
         return g_settings.characterEcho && g_settings.untranslatedSource && g_settings.passPause &&
                g_settings.choiceEndsAtFirstParen;
       },
       "I R V P"},
      {"xQ<>", nullptr, nullptr, [] { return g_settings.openQuote == '<' && g_settings.closeQuote == '>'; }, "Q pair"},
      {"Q", nullptr, nullptr, [] { return g_settings.openQuote == 0 && g_settings.closeQuote == 0; }, "Q at the end"},
      {"qg", nullptr, nullptr, [] { return g_settings.openQuote == '{' && g_settings.bridgeSorting; },
       "lower q is a letter"},
      {"abcdefghijklmnopqrsY", nullptr, nullptr, [] { return !g_settings.parserTrace; }, "19 characters count"},
      {nullptr, "abcdefg", nullptr, [] { return !std::strcmp(g_settings.combineExtension, "abcde"); }, "COMBINE"},
      {nullptr, nullptr, "[]", [] { return g_settings.openQuote == '[' && g_settings.closeQuote == ']'; }, "VORRELCOM"},
      {nullptr, nullptr, "<", [] { return g_settings.openQuote == '<' && g_settings.closeQuote == '}'; },
       "VORRELCOM one"},
      {nullptr, nullptr, "", [] { return g_settings.openQuote == '{' && g_settings.closeQuote == '}'; }, "empty"},
      {"Q<>", nullptr, "()", [] { return g_settings.openQuote == '(' && g_settings.closeQuote == ')'; },
       "VORRELCOM last"},
  };
  for (const Case& c : cases) {
    // All three variables are set or cleared in every round, so values from the shell that started
    // the tests cannot leak into a case.
    EnvironmentValue vorrel("VORREL", c.vorrel);
    EnvironmentValue combine("COMBINE", c.combine);
    EnvironmentValue vorrelcom("VORRELCOM", c.vorrelcom);
    // The settings are assigned afresh instead of calling ResetRun, which would keep flags such as
    // parserTrace that VORREL letters switch on.
    g_settings = ConversionSettings{};
    ReadEnvironment();
    EXPECT_TRUE(c.holds()) << c.what;
  }
  // Values far longer than any buffer must be cut and not copied whole; the extension still ends
  // up with five characters.
  const std::string huge(100000, 'q');
  EnvironmentValue vorrel("VORREL", (huge + "Q").c_str());
  EnvironmentValue combine("COMBINE", huge.c_str());
  EnvironmentValue vorrelcom("VORRELCOM", huge.c_str());
  ReadEnvironment();
  EXPECT_EQ(std::strlen(g_settings.combineExtension), 5u);
}

// Blanks around an option are trimmed. An overlong line keeps its first 127 characters, "-o" plus
// 125 of the 300 x, and its remainder is dropped instead of being read as another option. A zero
// byte ends the text of its line, so "-3" behind it is lost, yet the next line is still read.
TEST_F(Options, ResponseFileLines) {
  struct Case {
    QByteArray content;
    std::vector<std::string> options;
  } cases[] = {
      {"-9\n  -*/w  \n-ob\n", {"-9", "-*/w", "-ob"}},
      {"\n-9\n-3\n", {"-9", "-3"}},     // an empty first line is skipped
      {"-9\n\n-3\n", {"-9"}},           // a later empty line ends the list
      {"-9\r\n   \r\n-3\r\n", {"-9"}},  // a blank line counts as empty
      {"-9", {"-9"}},                   // no line end at the end of the file
      {"-o" + QByteArray(300, 'x') + "\n-3\n", {"-o" + std::string(125, 'x'), "-3"}},
      {QByteArray("-9\0-3\n-4\n", 9), {"-9", "-4"}},
  };
  for (const Case& c : cases) {
    WriteFile("list.rsp", c.content);
    const char* read[kArgumentLimit];
    const int count = ReadResponseFile(Path("list.rsp").c_str(), read, kArgumentLimit - 1);
    // A wrong count has to stop the test here, because the loop below uses it to index the
    // expected options.
    ASSERT_EQ(count, static_cast<int>(c.options.size())) << c.content.toStdString();
    for (int i = 0; i < count; ++i) EXPECT_EQ(read[i], c.options[i]);
  }
  // Thirty lines are more than the caller allows, so reading stops at the given maximum. A file
  // that cannot be opened is reported as -1, which no count can be.
  QByteArray many;
  for (int i = 0; i < 30; ++i) many += "-A\n";
  WriteFile("many.rsp", many);
  const char* read[kArgumentLimit];
  EXPECT_EQ(ReadResponseFile(Path("many.rsp").c_str(), read, kArgumentLimit - 1), kArgumentLimit - 1);
  EXPECT_EQ(ReadResponseFile(Path("missing.rsp").c_str(), read, kArgumentLimit - 1), -1);
}

// Besides the type, the call sets the symbol mask and the listing flag. The two listing types and
// the automatic type have an empty mask, and the flag tells them apart.
TEST_F(Options, SetDiagramTypeSetsTheSymbolMaskUntilAnErrorIsReported) {
  struct Case {
    int type;
    int mask;
    bool listing;
  } cases[] = {
      {kProcessChart, 0x40, false},  {kScriptPrint, 0, true},   {kTreeChart, 0x19A, false},
      {kDecisionTree, 0x188, false}, {kFormatListing, 0, true}, {kAutoType, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetDiagramType(c.type), 0);
    EXPECT_EQ(g_settings.diagramType, c.type);
    EXPECT_EQ(g_scan.symbolMask, c.mask) << c.type;
    EXPECT_EQ(g_scan.listingFlag, c.listing) << c.type;
  }
  // With an error on record the call fails, and the type stays at kAutoType, where the last case
  // left it.
  g_messages.lastError = kMsgCannotFindSource;
  EXPECT_EQ(SetDiagramType(kTreeChart), -1);
  EXPECT_EQ(g_settings.diagramType, kAutoType);
}

// Heads and ends are bit sets. While no end symbol has been seen the heads decide, and a case head
// needs kChoice to count, just like an if head: 64 + 16 gives 0x103, but 64 + 16 + 512 gives
// 0x504. Once an end symbol is seen the ends decide alone, so a tree head with an if end gives
// 0x401. A loop together with a tree gives 0xC01 and a warning.
TEST_F(Options, GuessDiagramTypeFromTheStructureSymbols) {
  constexpr int kIf = 2, kLoop = 8, kCase = 16, kTree = 64, kLabel = 128, kChoice = 512;
  struct Case {
    int heads;
    int ends;
    bool endSeen;
    int outline;
    int expected;
    bool treeAndFlowWarning;
  } cases[] = {
      {0, 0, false, 0, 0, false},
      {0, 0, false, 2, 3, false},       // uneven indentation
      {kLabel, 0, false, 2, 0, false},  // ... but a label was defined
      {kIf, 0, false, 0, 0, false},     // an if head without a choice is ignored
      {kIf | kChoice, 0, false, 0, 1, false},
      {kTree, 0, false, 0, 0x103, false},
      {kTree | kCase | kChoice, 0, false, 0, 0x504, false},
      {kTree | kCase, 0, false, 0, 0x103, false},
      {kLoop, 0, false, 0, 0xC01, false},
      {kLoop | kTree, 0, false, 0, 0xC01, true},
      {kTree, kIf, true, 0, 0x401, false},  // with end symbols the ends count
      {0, kIf, true, 0, 0x401, false},
      {0, kTree, true, 0, 0x103, false},
      {0, kTree | kIf, true, 0, 0x504, false},
      {0, kLoop | kTree, true, 0, 0xC01, true},
      {0, 0, true, 0, 1, false},
  };
  for (const Case& c : cases) {
    // The warning is recognised by lastNumber, so a number left from the previous case would spoil
    // the comparison.
    g_messages = MessageState{};
    g_scan.headsSeen = c.heads;
    g_scan.endsSeen = c.ends;
    g_scan.endSymbolSeen = c.endSeen;
    g_model.outlineSetting = c.outline;
    EXPECT_EQ(GuessDiagramType(), c.expected) << c.heads << " " << c.ends;
    EXPECT_EQ(g_messages.lastNumber == kMsgTreeAndFlow, c.treeAndFlowWarning) << c.heads << " " << c.ends;
  }
  // A fixed type is returned as it is. The marks of the last case are still set and would
  // otherwise give 1.
  g_settings.typeFixed = true;
  g_settings.diagramType = kDecisionTree;
  EXPECT_EQ(GuessDiagramType(), kDecisionTree);
}

// Many settings are first moved away from their start values, since a field that still held its
// default would prove nothing about the reset.
TEST_F(Options, ResetRunKeepsOnlyThePersistentSettings) {
  Process({"-3", "-[", "-Q<>", "-B", "-Dy", "-F0", "-G", "-J9", "-N", "-Swb", "-T", "-WL10", "-Z1", "-(4", "-)x", "-]",
           "-A"});
  // These flags are set directly, and together with parserTrace from -Dy they form the group that
  // must survive.
  g_settings.characterEcho = true;
  g_settings.passPause = true;
  g_settings.untranslatedSource = true;
  g_settings.outlineNumbersFirst = true;
  g_settings.passNumber = 2;
  g_scan.headsSeen = 2;
  g_commands.dropMarks = true;
  g_messages.lastError = 5;
  ResetRun();

  // Comparing with a default-constructed object keeps the test valid when a default changes.
  static const ConversionSettings start;
  EXPECT_EQ(g_settings.diagramType, start.diagramType);
  EXPECT_EQ(g_settings.typeFixed, start.typeFixed);
  EXPECT_EQ(g_settings.openQuote, start.openQuote);
  EXPECT_EQ(g_settings.closeQuote, start.closeQuote);
  EXPECT_EQ(g_settings.listingEcho, start.listingEcho);
  EXPECT_EQ(g_settings.sourceFormat, start.sourceFormat);
  EXPECT_EQ(g_settings.bridgeSorting, start.bridgeSorting);
  EXPECT_EQ(g_settings.indentWidth, start.indentWidth);
  EXPECT_EQ(g_settings.treeGotoCheck, start.treeGotoCheck);
  EXPECT_EQ(g_settings.errorLinesInListings, start.errorLinesInListings);
  EXPECT_EQ(g_settings.dropBlankLines, start.dropBlankLines);
  EXPECT_EQ(g_settings.textCheck, start.textCheck);
  EXPECT_EQ(g_settings.pageLength, start.pageLength);
  EXPECT_EQ(g_settings.barStyle, start.barStyle);
  EXPECT_EQ(g_settings.tabWidth, start.tabWidth);
  EXPECT_STREQ(g_settings.combineExtension, start.combineExtension);
  EXPECT_EQ(g_settings.textForm, start.textForm);
  EXPECT_EQ(g_settings.autoPeriod, start.autoPeriod);
  EXPECT_EQ(g_settings.passNumber, start.passNumber);
  EXPECT_STREQ(g_settings.workDir, "");
  EXPECT_STREQ(g_settings.productName, "VORREL");
  EXPECT_TRUE(g_settings.parserTrace && g_settings.characterEcho && g_settings.passPause &&
              g_settings.untranslatedSource && g_settings.outlineNumbersFirst);
  EXPECT_EQ(g_scan.headsSeen, 0);
  EXPECT_FALSE(g_commands.dropMarks);
  EXPECT_EQ(g_messages.lastError, 0);
  // The reset must also release the tracked memory of the run, not just clear the values.
  EXPECT_EQ(TrackedBlockCount(), 0);
  // The surviving flags would otherwise carry over into whichever test runs next.
  g_settings = ConversionSettings{};
}

}  // namespace scrib::test

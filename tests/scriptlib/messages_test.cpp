/*
 * Checks how numbered messages are looked up, how a report is worded, and where it ends up:
 * error.dat, the description file or an open listing. Tests set up the globals, call
 * ReportMessage, and close the run files before reading a file back, so that buffered output is on
 * disk. RunResult then condenses the history kept in g_messages into one number. That history also
 * decides what later reports may write, so a test with a second round assigns a fresh MessageState
 * first.
 */
#include "scriptlib/messages.h"

#include "scriptlib/message_ids.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/token_source.h"
#include "scriptlib_fixture.h"

#include <QDir>

#include <cstring>
#include <string>

namespace scrib::test {

using Messages = RunFixture;

// The first three texts are fetched before any is compared. The last argument selects the slot
// holding the result, so pointers from slots 0, 1 and 2 stay valid side by side, while one shared
// slot would make all three read "FORMAT". An unknown number such as 99 gives an empty string, not
// null.
TEST_F(Messages, MessageTextReadsTheThreeGroupsIntoSlots) {
  const char* first = MessageText(50, 0, 0);
  const char* second = MessageText(28, 2, 1);
  const char* third = MessageText(5, 3, 2);
  EXPECT_STREQ(first, "Cannot find source file.");
  EXPECT_STREQ(second, "List file is missing.");
  EXPECT_STREQ(third, "FORMAT");
  EXPECT_STREQ(MessageText(1, 1, 0), "No script symbols found between ? and ?end.");
  EXPECT_STREQ(MessageText(32, 2, 0), "File %s has no errors.\n");
  EXPECT_STREQ(MessageText(20, 3, 0), "Version 4.0.1");
  EXPECT_STREQ(MessageText(0, 0, 0), "None");
  EXPECT_STREQ(MessageText(99, 0, 0), "");
  EXPECT_STREQ(StatementKindNames[12], "GOTO");
  EXPECT_STREQ(StatementKindNames[24], "\\");
  // Numbers 31 to 49 are skipped because this check makes no demand on them.
  for (int id = 1; id <= 80; ++id) {
    if (id <= 30 || id >= 50) {
      EXPECT_STRNE(MessageText(id, 0, 0), "") << id;
    }
  }
  for (int id = 201; id <= 272; ++id) EXPECT_STRNE(MessageText(id, 0, 0), "") << id;
}

// The listed numbers stay silent even with kError, and number 5 stays silent because of kNoReport.
// Neither route may touch the result, the flags or the disk.
TEST_F(Messages, SomeNumbersAndSeverityZeroAreNeverReported) {
  for (int number : {6, 24, 25, 30, 70, 74}) ReportMessage(number, 1, "x", kError);
  ReportMessage(5, 1, "x", kNoReport);
  EXPECT_EQ(RunResult(), 0);
  EXPECT_EQ(g_messages.errorFlags, 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("error.dat"))));
}

// The second report differs from the first by its trailing blanks alone, so it counts as a repeat
// and is dropped. After error 5 nothing more is written, but the state keeps moving: error 2 still
// becomes lastError and adds its flag, while the closing warning changes neither.
TEST_F(Messages, WarningsThenTheFirstErrorReachTheErrorFile) {
  std::strcpy(g_settings.displayName, "a.dbf");
  ReportMessage(kMsgEndOfScriptAdded, 3, "first detail   ", kWarning);
  ReportMessage(kMsgEndOfScriptAdded, 3, "first detail", kWarning);  // duplicate
  ReportMessage(5, 4, "detail two", kError);
  ReportMessage(2, 9, "later", kFileError);
  ReportMessage(1, 9, "warning after", kWarning);
  CloseRunFiles();
  EXPECT_EQ(ReadFile("error.dat"),
            "Line 3, File: a.dbf, AUTO\n"
            "WARNING # 10: END OF SCRIPT added.\n"
            "first detail\n"
            "\n"
            "Line 4, File: a.dbf, AUTO\n"
            "ERROR # 5: Improper language construction.\n"
            "detail two\n");
  EXPECT_EQ(g_messages.lastError, 2);
  EXPECT_EQ(g_messages.errorFlags, kError | kFileError);
  EXPECT_EQ(RunResult(), 2);
}

// The caption depends on the exact severity value, so the combination kError | kWarning matches
// none and leaves just " 5:". Line -1 is printed as "Unknown", and an empty detail adds no line of
// its own.
TEST_F(Messages, CaptionsFollowTheSeverity) {
  struct Case {
    int severity;
    const char* messagePart;
  } cases[] = {
      {kWarning, "WARNING # 5: Improper language construction."},
      {kError, "ERROR # 5: Improper language construction."},
      {kFileError, "ERROR # 5: Improper language construction."},
      {kFatal, "ERROR # 5: Improper language construction."},
      {kError | kWarning, " 5: Improper language construction."},
  };
  for (const Case& c : cases) {
    // Without a fresh state the error of the previous round would keep this one out of the file.
    g_messages = MessageState{};
    CloseRunFiles();
    g_settings.diagramType = kProcessChart;
    ReportMessage(5, -1, "", c.severity);
    CloseRunFiles();
    EXPECT_EQ(ReadFile("error.dat"),
              QByteArray("Line Unknown, File: NO FILE SELECTED, PROCESS CHART\n") + c.messagePart + "\n")
        << c.severity;
  }
  // The last round used kError | kWarning, which counts as an error here, so the result is its
  // number 5.
  EXPECT_EQ(RunResult(), 5);
  g_messages = MessageState{};
  ReportMessage(1, -1, "", kWarning);
  EXPECT_EQ(RunResult(), kWarningsOnlyResult);
}

// A warning does not open the description file. The first error writes its negated number and the
// source path, and the second error, 53, adds nothing.
TEST_F(Messages, FirstErrorLineGoesIntoTheDescriptionFile) {
  ASSERT_TRUE(CopyPath(g_settings.descriptionPath, Path("VRL.1").c_str()));
  std::strcpy(g_settings.sourcePath, "/w/a.dbf");
  ReportMessage(1, 2, "", kWarning);
  EXPECT_EQ(g_files.description, nullptr);
  ReportMessage(50, -1, "", kError);
  ReportMessage(53, -1, "", kError);
  CloseRunFiles();
  EXPECT_EQ(ReadFile("VRL.1"), " -50 /w/a.dbf  \n");
  EXPECT_EQ(g_messages.state, 2);
}

TEST_F(Messages, ListingTypesPutErrorLinesIntoTheListing) {
  g_settings.diagramType = kScriptPrint;
  ASSERT_TRUE(CopyPath(g_settings.descriptionPath, Path("VRL.1").c_str()));
  g_files.listing = std::fopen(Path("listing.txt").c_str(), "wb");
  ReportMessage(5, 7, "help", kError);
  CloseRunFiles();
  EXPECT_EQ(ReadFile("listing.txt"),
            "{ Line 7, File: NO FILE SELECTED, SCRIPT PRINT }\n"
            "{ ERROR # 5: Improper language construction. }\n"
            "{ help }\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("VRL.1"))));

  // The state is reset so that an empty listing can be put down to the setting and not to the
  // earlier error. Opening with "wb" also discards the lines from the first half.
  g_messages = MessageState{};
  g_settings.errorLinesInListings = false;
  g_files.listing = std::fopen(Path("listing.txt").c_str(), "wb");
  ReportMessage(5, 7, "help", kError);
  CloseRunFiles();
  EXPECT_EQ(ReadFile("listing.txt"), "");
}

TEST_F(Messages, FailedWritesTurnIntoProblemAccessingDisk) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("error.dat")));  // cannot be created as a file
  ReportMessage(5, 1, "x", kError);
  EXPECT_EQ(RunResult(), kMsgDiskProblem);
  EXPECT_TRUE(g_messages.stopRun);

  // The blocked name moves from error.dat to VRL.1, which shows that failing to create the
  // description file gives the same result.
  g_messages = MessageState{};
  ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("error.dat")));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("VRL.1")));
  ASSERT_TRUE(CopyPath(g_settings.descriptionPath, Path("VRL.1").c_str()));
  ReportMessage(5, 1, "x", kError);
  EXPECT_EQ(RunResult(), kMsgDiskProblem);
}

TEST_F(Messages, ErrorFileIsOwnerOnlyAndNotWrittenThroughALink) {
  WriteFile("elsewhere", "keep");
  ASSERT_TRUE(QFile::link(QString::fromStdString(Path("elsewhere")), QString::fromStdString(Path("error.dat"))));
  ReportMessage(5, 1, "x", kError);
  CloseRunFiles();
  EXPECT_EQ(ReadFile("elsewhere"), "keep");
  EXPECT_EQ(RunResult(), kMsgDiskProblem);

  g_messages = MessageState{};
  // This removes the link itself and leaves its target, so the next report can create a regular
  // file whose permissions are then checked.
  QFile::remove(QString::fromStdString(Path("error.dat")));
  ReportMessage(5, 1, "x", kError);
  CloseRunFiles();
  EXPECT_EQ(
      QFile::permissions(QString::fromStdString(Path("error.dat"))) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
      0);
}

namespace {

std::string g_tokenText;
int NoScan() { return kTokenEnd; }
const char* CurrentText() { return g_tokenText.c_str(); }
void NoReset() {}

}  // namespace

// The token source is global, so it is saved here and put back at the end for later tests.
TEST_F(Messages, QuoteErrorContextAddsTheRestOfTheLine) {
  const TokenSource saved = CurrentTokenSource();
  SetTokenSource({NoScan, CurrentText, NoReset});
  UseSource("source.txt", "Do it now please   \nnext line\n");
  // Offset 5 lies just behind "Do it", so the quote joins the token with " now please" and drops
  // the trailing blanks. The file position must be back at 5 afterwards, or scanning would lose
  // text.
  std::fseek(g_files.source, 5, SEEK_SET);
  g_tokenText = "Do it";
  EXPECT_STREQ(QuoteErrorContext(), "\"Do it now please\"");
  EXPECT_EQ(std::ftell(g_files.source), 5);

  // A line end inside the token closes the quote, and the rest of the file's line is not added.
  g_tokenText = "whole line\nmore";
  EXPECT_STREQ(QuoteErrorContext(), "\"whole line\"");

  // Of 60 characters 40 are kept, not counting the quotes.
  g_tokenText = std::string(60, 'x');
  EXPECT_STREQ(QuoteErrorContext(), ("\"" + std::string(40, 'x') + "\"").c_str());

  std::fseek(g_files.source, 0, SEEK_END);
  g_tokenText = "last";
  EXPECT_STREQ(QuoteErrorContext(), "\"END OF FILE\"");
  SetTokenSource(saved);
}

}  // namespace scrib::test

/*
 * Checks how CommandLineInfo::Parse turns an argument list into a layer number, a list of files, a
 * shell command and the splash, embedding and automation flags. The cases parse lists whose first
 * entry is the program path and compare fields of the returned value. They share nothing but that
 * constant path, so their order does not matter.
 */
#include "engine/app/command_line_info.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

const QString kProgram = QStringLiteral("/opt/vorrel/zorb");

TEST(CommandLineInfo, TheLastArgumentDecidesTheLayer) {
  const struct {
    QStringList arguments;
    int layer;
  } cases[] = {
      {{}, -1},
      {{"a.vrd"}, -1},
      {{"a.vrd", "/LAYER:3"}, 3},
      {{"/LAYER:3", "a.vrd"}, -1},  // a path after the switch cancels it
      {{"a.vrd", "/layer:2"}, 2},
      {{"a.vrd", "  /Layer:7  "}, 7},
      {{"a.vrd", "/LAYER:12abc"}, 12},
      {{"a.vrd", "/LAYER:junk"}, -1},
      {{"a.vrd", "/LAYER:"}, -1},
      {{"/LAYER:2", "/LAYER:5"}, 5},
      {{"/tmp/Docs2/b.vrd"}, -1},
  };
  for (const auto& c : cases) {
    QStringList arguments = c.arguments;
    // The rows leave out the program path that Parse expects first; even the empty row becomes a
    // list of one entry.
    arguments.prepend(kProgram);
    EXPECT_EQ(CommandLineInfo::Parse(arguments).layer, c.layer) << arguments.join(u' ').toStdString();
  }
}

TEST(CommandLineInfo, SwitchesAreNoPathsAndEveryOtherArgumentIs) {
  const CommandLineInfo info = CommandLineInfo::Parse(
      {kProgram, "/tmp/a b.vrd", "/LAYER:junk", "/tmp/ärger.txt", "-x", "/LAYER:2", "missing.vro"});
  // /LAYER:junk gives no layer but still counts as a switch and stays out of the files. The extra
  // parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(info.files, (QStringList{"/tmp/a b.vrd", "/tmp/ärger.txt", "-x", "missing.vro"}));
  EXPECT_EQ(info.shellCommand, CommandLineInfo::kFileOpen);
  EXPECT_TRUE(info.showSplash);
  EXPECT_EQ(CommandLineInfo::Parse({kProgram}).shellCommand, CommandLineInfo::kFileNew);
}

TEST(CommandLineInfo, EmbeddingAndAutomationStartWithoutSplashInAnyCase) {
  const QStringList flags = {"-Embedding", "/embedding", "-EMBEDDING", "-Automation", "/automation"};
  for (const QString& flag : flags) {
    const CommandLineInfo info = CommandLineInfo::Parse({kProgram, flag});
    // A flag sets one field or the other, and the "or" lets one loop cover both kinds.
    EXPECT_TRUE(info.runEmbedded || info.runAutomated) << flag.toStdString();
    EXPECT_FALSE(info.showSplash);
    EXPECT_EQ(info.shellCommand, CommandLineInfo::kFileNothing);
    EXPECT_TRUE(info.files.isEmpty());
  }
}

TEST(CommandLineInfo, PrintTakesTheFilesThatFollow) {
  const CommandLineInfo info = CommandLineInfo::Parse({kProgram, "-p", "/tmp/a.vrd"});
  EXPECT_EQ(info.shellCommand, CommandLineInfo::kFilePrint);
  EXPECT_EQ(info.files, QStringList{"/tmp/a.vrd"});
  // Without a file there is nothing to print: a new document as usual.
  EXPECT_EQ(CommandLineInfo::Parse({kProgram, "-p"}).shellCommand, CommandLineInfo::kFileNew);
}

}  // namespace
}  // namespace vorrel::test

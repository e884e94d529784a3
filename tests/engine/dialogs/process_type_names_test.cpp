// The element types offered for a box: the built-in names and the lines of
// the custom-process file, each name once whatever its case.

#include "engine/dialogs/process_type_names.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

const QStringList kBuiltIn = {"ValueChain", "Valuechain Element", "Process Group", "Process", "Activity", "Task"};

class ProcessTypeNamesTest : public ::testing::Test {
 protected:
  ProcessTypeNamesTest() { ProcessTypeNames().clear(); }
  ~ProcessTypeNamesTest() override { ProcessTypeNames().clear(); }
  void WriteFile(const QString& name, const QByteArray& contents) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  QTemporaryDir folder;
};

TEST_F(ProcessTypeNamesTest, FileNamesDifferingOnlyInCaseAreAddedOnceAndASecondWindowAddsNothing) {
  // The file's own name in another case is found too.
  WriteFile(QStringLiteral("CustomProcess.txt"), "Task\r\nTASK\nPhase\nphase\n\nMilestone");
  AddProcessTypeNames(folder.path());
  const QStringList expected = kBuiltIn + QStringList{"Phase", "", "Milestone"};
  EXPECT_EQ(ProcessTypeNames(), expected);
  AddProcessTypeNames(folder.path());
  EXPECT_EQ(ProcessTypeNames(), expected);
}

TEST_F(ProcessTypeNamesTest, AMissingEmptyOrStrangeFileLeavesTheBuiltInNamesUsable) {
  AddProcessTypeNames(folder.path());
  EXPECT_EQ(ProcessTypeNames(), kBuiltIn);
  ProcessTypeNames().clear();
  WriteFile(QStringLiteral("CUSTOMPROCESS.TXT"), QByteArray(100000, 'x') + "\n\xff\xfe\x00\x01\n");
  AddProcessTypeNames(folder.path());
  ASSERT_EQ(ProcessTypeNames().size(), kBuiltIn.size() + 2);
  EXPECT_EQ(ProcessTypeNames()[6].size(), 100000);
}

}  // namespace
}  // namespace vorrel

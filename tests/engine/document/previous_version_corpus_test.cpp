// Replays the fuzzing seed corpus of the previous-version reader: the seeds
// are layers written from the record tables, a refused version and a
// truncated layer among them.
#include "../../../fuzz/previous_version_fuzz_input.h"
#include "engine/document/rich_document.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(PreviousVersionCorpus, EverySeedOpensOrIsRefusedWhole) {
  test::ProgramRecordsScope records;
  const QDir corpus(test::FixturePath(QStringLiteral("../../fuzz/corpus/previous_version")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 7) << corpus.absolutePath().toStdString();
  int opened = 0;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const bool expected = !name.contains("refused") && !name.contains("truncated");
    EXPECT_EQ(fuzz::OpenPreviousVersionBytes(file.readAll()), expected);
    opened += expected ? 1 : 0;
  }
  EXPECT_GE(opened, 5);
}

}  // namespace
}  // namespace vorrel

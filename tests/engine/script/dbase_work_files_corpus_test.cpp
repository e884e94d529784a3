// Replays the fuzzing seed corpus of the dBase work-file reader: every seed
// is read without harm.
#include "../../../fuzz/dbase_work_files_fuzz_input.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(DbaseWorkFilesCorpus, EverySeedReadsWithoutHarm) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/dbase_work_files")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 4) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    vorrel::fuzz::ReadDbaseWorkFiles(file.readAll());
  }
}

// Replays the fuzzing seed corpus of the style-file import.
#include "../../../fuzz/style_file_fuzz_input.h"
#include "support/temp_config.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StyleFileCorpus, ImportsEverySeedFile) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/style_file")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // A wrong path would give an empty list and a loop that checks nothing; the minimum count turns
  // that into a failure.
  ASSERT_GE(files.size(), 7) << corpus.absolutePath().toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // No result is compared: a seed passes when its import returns without bringing the test down.
    vorrel::fuzz::ImportStyleFileBytes(file.readAll(), folder.path());
  }
}

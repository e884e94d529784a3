// Replays the fuzzing seed corpus of the older-script-form conversions.
#include "../../../fuzz/older_script_forms_fuzz_input.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Feeds each corpus file, in name order and decoded as UTF-8, to the conversions' fuzz input
// function; no result is compared, so a seed passes when its call returns.
TEST(OlderScriptFormsCorpus, ConvertsEverySeedScript) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/older_script_forms")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // Without this minimum, a wrong or empty folder would pass with nothing converted.
  ASSERT_GE(files.size(), 4) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    vorrel::fuzz::ConvertOlderScriptForms(QString::fromUtf8(file.readAll()));
  }
}

// Replays the seed corpus of the old-script fuzz target: every seed runs the
// reader, both scanner passes and the pre-pass to their end and leaves no
// file open and no memory behind.
#include "../../fuzz/old_script_fuzz_input.h"
#include "scriptlib/tracked_memory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OldScriptCorpus, RunsEverySeedScript) {
  const QDir corpus(QStringLiteral(VORREL_SOURCE_FIXTURES "/../../fuzz/corpus/old_script"));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 10) << corpus.absolutePath().toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    scrib::fuzz::RunScript(folder.path().toStdString(), reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
    EXPECT_EQ(scrib::g_files.source, nullptr) << name.toStdString();
    EXPECT_EQ(scrib::g_files.error, nullptr) << name.toStdString();
    EXPECT_EQ(scrib::TrackedBlockCount(), 0) << name.toStdString();
  }
  scrib::g_settings = scrib::ConversionSettings{};
}

// Replays the conversion library's fuzzing seed corpus: every seed runs to its
// end and leaves no file open and no memory behind.
#include "../../fuzz/scrib32_fuzz_input.h"
#include "scriptlib/run_state.h"
#include "scriptlib/tracked_memory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Scrib32Corpus, RunsEverySeedResponseFile) {
  const QDir corpus(QStringLiteral(VORREL_SOURCE_FIXTURES "/../../fuzz/corpus/scrib32"));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 10) << corpus.absolutePath().toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    const int result =
        scrib::fuzz::RunInput(folder.path().toStdString(), reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size()));
    EXPECT_GE(result, 0) << name.toStdString();
    EXPECT_EQ(scrib::g_files.source, nullptr) << name.toStdString();
    EXPECT_EQ(scrib::g_files.description, nullptr) << name.toStdString();
    EXPECT_EQ(scrib::g_files.error, nullptr) << name.toStdString();
    EXPECT_EQ(scrib::TrackedBlockCount(), 0) << name.toStdString();
  }
  scrib::g_settings = scrib::ConversionSettings{};
}

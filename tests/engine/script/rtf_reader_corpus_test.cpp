// Replays the fuzzing seed corpus of the rich-text reader: every seed, rich
// text or not, damaged or whole, reads as a whole text and into a selection,
// and what was read streams out and back to the same text.
#include "engine/platform/memory_block.h"
#include "engine/script/rich_text_editor.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(RtfReaderCorpus, EverySeedStreamsInAndBackOut) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/rtf_reader")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 6) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const MemoryBlock block(file.readAll());

    RichTextEditor whole;
    EXPECT_EQ(whole.StreamInFromBuffer(block, 0), block.Bytes().startsWith("{\\rtf"));
    EXPECT_FALSE(whole.GetText().isEmpty());

    RichTextEditor selection;
    selection.InsertText(QStringLiteral("before\rafter"));
    selection.SetSelection(3, 9);
    selection.StreamInFromBuffer(block, 1);
    EXPECT_TRUE(selection.GetText().startsWith("bef"));
    EXPECT_TRUE(selection.GetText().endsWith("ter"));
    MemoryBlock out;
    selection.StreamOutToBuffer(out, 0);
    RichTextEditor back;
    EXPECT_TRUE(back.StreamInFromBuffer(out, 0));
    EXPECT_EQ(back.GetText(), selection.GetText());
  }
}

}  // namespace
}  // namespace vorrel

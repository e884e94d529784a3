// Feeds any bytes to the rich-text reader, as a whole text and into a
// selection of an editor that already holds text. Nothing may crash, hang or
// allocate without bound; what was read writes rich text that reads back to
// the same text.
#include "engine/platform/memory_block.h"
#include "engine/platform/rtf_reader.h"
#include "engine/platform/rtf_writer.h"
#include "engine/script/rich_text_editor.h"

#include "fuzz_support.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  QTextDocument document;
  RtfReader::Read(bytes, &document);
  QTextDocument again;
  RtfReader::Read(RtfWriter::Write(document), &again);
  Check(again.toPlainText() == document.toPlainText());

  const MemoryBlock block(bytes);
  RichTextEditor whole;
  whole.StreamInFromBuffer(block, 0);
  Check(whole.GetText().size() == whole.GetTextLength());

  RichTextEditor selection;
  selection.InsertText(QStringLiteral("before\rafter"));
  selection.SetSelection(3, 9);
  selection.StreamInFromBuffer(block, 1);
  Check(selection.GetCaret() <= selection.GetTextLength());
  MemoryBlock out;
  selection.StreamOutToBuffer(out, 0);
  RichTextEditor back;
  back.StreamInFromBuffer(out, 0);
  Check(back.GetText() == selection.GetText());
  return 0;
}

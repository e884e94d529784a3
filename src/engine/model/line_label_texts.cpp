#include "engine/model/line_label_texts.h"

#include "engine/model/box.h"
#include "engine/model/box_display_list.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/rtf_writer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vorrel {

namespace {

// A box that shows its own text and nothing else composes that text alone,
// so its label depends on the text and the label only.
bool ShowsOnlyItsText(const Box& box) {
  const std::vector<quint8>& codes = box.GetDisplayList().GetCodes();
  return codes.size() == 1 && codes.front() == BoxDisplayList::kBoxText;
}

// The label's length leads, so that no label and text run into another's.
QByteArray KeyOf(const QString& label, const QByteArray& rich) {
  QByteArray key = QByteArray::number(label.size());
  key.append(':');
  key.append(reinterpret_cast<const char*>(label.utf16()), label.size() * qsizetype(sizeof(char16_t)));
  key.append(rich);
  return key;
}

}  // namespace

QByteArray LineLabelTexts::RichTextOf(Box& end, const QString& label) {
  if (!ShowsOnlyItsText(end)) return Compose(end, label);
  const MemoryBlock* rich = end.GetRichText();
  // Without rich text the composed text is empty and holds no label.
  if (!rich || rich->IsEmpty()) return {};
  const QByteArray key = KeyOf(label, rich->Bytes());
  if (const auto asked = m_asked.constFind(key); asked != m_asked.cend()) return *asked;
  const auto kept = m_kept.constFind(key);
  const QByteArray result = kept != m_kept.cend() ? *kept : Compose(end, label);
  m_asked.insert(key, result);
  return result;
}

void LineLabelTexts::FinishPass() {
  m_placer.SetObject(nullptr);
  m_kept = std::move(m_asked);
  m_asked.clear();
}

// The characters between the leading "(" and the first ")" of the placer's
// composed text.
QByteArray LineLabelTexts::Compose(Box& end, const QString& label) {
  m_placer.SetObject(&end);
  RichTextEditor& editor = m_placer.GetEditor();
  const QString text = editor.GetText();
  const qsizetype open = text.indexOf(u'(');
  if (open < 0 || text.mid(open + 1, label.size()) != label) return {};
  QTextCursor cursor(&editor.GetDocument());
  cursor.setPosition(static_cast<int>(open + 1));
  cursor.setPosition(static_cast<int>(open + 1 + label.size()), QTextCursor::KeepAnchor);
  QTextDocument piece;
  QTextCursor(&piece).insertFragment(cursor.selection());
  return RtfWriter::Write(piece);
}

}  // namespace vorrel

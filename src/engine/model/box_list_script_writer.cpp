#include "engine/model/box_list.h"

#include "engine/script/script_language.h"
#include "engine/script/script_line.h"
#include "engine/util/string_functions.h"
#include "engine/util/string_tokenizer.h"

#include <QStringList>

namespace vorrel {

namespace {
const QString kTextBreaks = QStringLiteral("\r\n");

QString Bracketed(int keyword) { return QStringLiteral("[%1]").arg(GetKeywordText(keyword)); }

// The lines of a text as the compiler reads them back: each trimmed, the
// empty ones gone.
QStringList ScriptPieces(const QString& text) {
  QStringList pieces;
  StringTokenizer tokens;
  for (QString piece = tokens.FirstToken(text, kTextBreaks); !piece.isEmpty(); piece = tokens.NextToken()) {
    // Leading tabs would count as indentation; blanks the compiler trims.
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) pieces.append(trimmed);
  }
  return pieces;
}

// The writer's text, numbered as it grows. A box text whose last line has
// no end marker runs on into the next plain line at its depth or deeper;
// where such a line follows, or where the text ends and the Editor's next
// line is unknown, an empty description of the same box ends the text
// first and leaves the box as it is.
class NumberedScriptText {
 public:
  explicit NumberedScriptText(int firstLine) : m_line(firstLine) {}

  int NextLine() const { return m_line; }
  // A directive of lineCount lines; no box text runs on into it.
  void Directive(int depth, const QString& text, int lineCount = 1) {
    m_openDepth = -1;
    Append(depth, text, lineCount);
  }
  // Returns the number of the line.
  int TextLine(int depth, const QString& text) {
    if (m_openDepth >= 0 && depth >= m_openDepth && GetStartCodeOfText(text) == kStartPlain) CloseOpenText();
    m_openDepth = -1;
    return Append(depth, text, 1);
  }
  void LeaveOpen(int depth) { m_openDepth = depth; }
  QString Finish() {
    if (m_openDepth >= 0) CloseOpenText();
    return m_out;
  }

 private:
  void CloseOpenText() {
    const int depth = m_openDepth;
    m_openDepth = -1;
    Append(depth, QStringLiteral("[%1=]").arg(GetKeywordText(kKeywordDescription)), 1);
  }
  int Append(int depth, const QString& text, int lineCount) {
    m_out += MakeTabIndent(depth);
    m_out += text;
    m_out += kScriptLineEnd;
    const int first = m_line;
    m_line += lineCount;
    return first;
  }

  QString m_out;
  int m_line;
  int m_openDepth = -1;
};
}  // namespace

QString BoxList::WriteScript(int start) {
  NumberedScriptText text(start + 1);
  const auto* first = static_cast<const Box*>(GetFirstSelected());
  const QString head = Bracketed(kKeywordHead);
  bool headPending = false;
  if (!first) {
    text.Directive(0, head);
    headPending = true;
  }
  int lastWritten = 0;
  for (Box* box : GetBoxes()) {
    if (!box->IsMarked()) continue;
    const int depth = box->GetDepth();
    if (!first) {
      if (headPending) headPending = false;
      else if (box->GetStyle().flags & StyleAttributes::kTopLevelCopy) text.Directive(0, head);
    }
    lastWritten = box->GetPosition();
    if (box->GetBoxType() == kBoxTypeLoopHead) text.Directive(depth, Bracketed(kKeywordLoop));
    else if (box->GetBoxType() == kBoxTypeLoopUntil) text.Directive(depth, Bracketed(kKeywordUntil));

    // A line that ends the text before takes its number first.
    const QStringList lines = ScriptPieces(box->GetText());
    int firstLine = -1;
    for (const QString& line : lines) {
      const int number = text.TextLine(depth, line);
      if (firstLine < 0) firstLine = number;
      box->SetLastScriptLine(number);
    }
    box->SetFirstScriptLine(firstLine >= 0 ? firstLine : text.NextLine());
    if (!lines.isEmpty() && GetEndCodeOfText(lines.back()) == kEndNone) text.LeaveOpen(depth);

    if (!box->GetDescription().isEmpty()) {
      box->GetFormat().Set(BoxFormat::Field::DescriptionSide, 0);
      const QStringList pieces = ScriptPieces(box->GetDescription());
      const QString body = pieces.join(kScriptLineEnd + MakeTabIndent(depth));
      text.Directive(depth, QStringLiteral("[%1=%2]").arg(GetKeywordText(kKeywordDescription), body),
                     std::max<int>(1, static_cast<int>(pieces.size())));
    }
  }
  const QString out = text.Finish();
  const int delta = text.NextLine() - start - 1;
  if (delta != 0) {
    for (Box* box : GetBoxes()) {
      if (box->GetPosition() <= lastWritten) continue;
      box->SetFirstScriptLine(box->GetFirstScriptLine() + delta);
      box->SetLastScriptLine(box->GetLastScriptLine() + delta);
    }
  }
  GetFirstSelected();
  return out;
}

}  // namespace vorrel

/*
 * Composes the text an object shows in a rich text editor and cuts it into runs of one format.
 * SetObject empties the placer and loads the text: a box's display codes item by item, otherwise
 * the object's rich or plain text. BuildRuns then walks the editor's document and MoveRunsTo hands
 * the runs over, so the calls have to come in that order. Alignment travels beside the text in
 * m_alignments, by editor line, while the editor's own paragraphs are set to the left.
 */
#include "engine/model/text_placer_dlg.h"

#include "engine/model/box_display_list.h"
#include "engine/model/box_display_source.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/placed_run.h"
#include "engine/platform/colorref.h"
#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"
#include "engine/util/font_table.h"
#include "engine/util/object_list_base.h"
#include "engine/util/palette.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

namespace vorrel {

namespace {

// Display codes that place separator lines.
constexpr quint8 kSolidSeparatorCode = 4;
constexpr quint8 kDottedSeparatorCode = 5;
constexpr quint8 kDashedSeparatorCode = 6;

struct Placeholder {
  const char* text;
  int kind;
};
constexpr Placeholder kPlaceholders[] = {
    {kSolidSeparatorText, kRunSolidSeparator},
    {kDottedSeparatorText, kRunDottedSeparator},
    {kDashedSeparatorText, kRunDashedSeparator},
};

const char* PlaceholderOfCode(int code) {
  switch (code) {
    case kSolidSeparatorCode:
      return kSolidSeparatorText;
    case kDottedSeparatorCode:
      return kDottedSeparatorText;
    case kDashedSeparatorCode:
      return kDashedSeparatorText;
    default:
      return nullptr;
  }
}

const QString kParagraphBreak = QStringLiteral("\r\n");

}  // namespace

TEXT_PLACER_DLG::TEXT_PLACER_DLG(DiagramModel* model) : m_model(model) {}

TEXT_PLACER_DLG::~TEXT_PLACER_DLG() = default;

void TEXT_PLACER_DLG::Clear() {
  m_object = nullptr;
  m_runs.clear();
  // Nothing of the last object's text may reach runs built for no object.
  m_editor.ClearAll();
}

void TEXT_PLACER_DLG::SetObject(DiagramObject* object) {
  Clear();
  m_object = object;
  if (m_object) LoadObjectText();
}

QString TEXT_PLACER_DLG::GetObjectText() const { return m_object ? m_object->GetText() : QString(); }

void TEXT_PLACER_DLG::LoadObjectText() {
  // SetObject has emptied the editor.
  m_runs.clear();
  m_alignments = TextStyle();
  if (!m_object) return;
  m_alignments = m_object->GetTextStyle();
  if (m_object->GetKind() == kBoxKind) {
    // An object of the box kind that is no display source falls through to its rich or plain text
    // below.
    if (const auto* box = dynamic_cast<const BoxDisplaySource*>(m_object)) {
      LoadBoxDisplay(*box);
      return;
    }
  }
  const MemoryBlock* rich = m_object->GetRichText();
  if (!rich || rich->IsEmpty()) {
    const QString text = m_object->GetText();
    if (!text.isEmpty()) {
      m_editor.InsertText(text);
      LogFont font = m_object->GetLogFont(-1);
      font.orientation = 0;
      const COLORREF colour = GetPaletteColor(m_object->GetTextStyle().colourIndex);
      m_editor.ApplyCharFormat(0, m_editor.GetTextLength(), RichTextEditor::CharFormatFromLogFont(font, colour));
      m_editor.SetCaret(0);
    }
  } else {
    m_editor.StreamInFromBuffer(*rich, 0);
  }
  // The object's alignments are already in m_alignments, which is where BuildRuns looks them up.
  m_editor.SetLineAlignment(kParaLeft, -1);
}

void TEXT_PLACER_DLG::LoadBoxDisplay(const BoxDisplaySource& box) {
  const BoxDisplayList& list = box.GetDisplayList();
  if (list.GetCount() < 1) return;
  const QTextCharFormat fieldFormat = RichTextEditor::CharFormatFromLogFont(m_object->GetLogFont(list.GetFontIndex()),
                                                                            GetPaletteColor(list.GetTextColor()));
  const int fieldAlignment = ParaFormatFromAlignment(list.GetAlignment());
  const TextStyle& style = m_object->GetTextStyle();
  bool placed = false;
  // Start of the text the current code adds. It moves to the end of the editor's text after each
  // code, so that formats and alignments reach the new item and not the earlier ones.
  int p = 0;

  // A data field or attachment text: inserted in the display list's font,
  // colour and alignment.
  auto insertField = [&](const QString& text) {
    m_editor.InsertText(text);
    m_editor.ApplyCharFormat(p, m_editor.GetCaret(), fieldFormat);
    m_editor.SetLineAlignment(fieldAlignment, m_editor.LineFromPosition(p));
    placed = true;
  };

  for (quint8 code : list.GetCodes()) {
    if (code == BoxDisplayList::kBoxText) {
      const MemoryBlock* rich = m_object->GetRichText();
      if (rich && !rich->IsEmpty()) {
        m_editor.StreamInFromBuffer(*rich, placed ? 1 : 0);
        // Without values per line, the style's one alignment goes to each line from p to the last.
        // Otherwise the alignments that came with the rich text stay.
        if (style.lines.empty()) {
          const int last = m_editor.GetLineCount() - 1;
          for (int line = m_editor.LineFromPosition(p); line <= last; ++line)
            m_editor.SetLineAlignment(ParaFormatFromAlignment(style.alignment), line);
        }
      }
      placed = true;
    } else if (code == BoxDisplayList::kNotes) {
      const MemoryBlock& notes = box.GetNotesRichText();
      if (!notes.IsEmpty()) m_editor.StreamInFromBuffer(notes, placed ? 1 : 0);
      placed = true;
    } else if (code == BoxDisplayList::kSeparator) {
      m_editor.InsertText(kParagraphBreak);
      placed = true;
    } else if (const char* placeholder = PlaceholderOfCode(code)) {
      // The breaks on both sides give the placeholder a line of its own, so that BuildRuns gets it
      // as a separate run and can recognise it.
      m_editor.InsertText(kParagraphBreak + QLatin1String(placeholder) + kParagraphBreak);
      placed = true;
    } else if (code >= BoxDisplayList::kFirstDataField && code <= BoxDisplayList::kLastDataField) {
      insertField(box.GetDataFieldText(code));
    } else if (code >= BoxDisplayList::kFirstAttachment && code != BoxDisplayList::kRemoved) {
      const QString text = box.GetAttachmentText(code - BoxDisplayList::kFirstAttachment);
      if (!text.isEmpty()) insertField(text);
    }
    m_editor.MoveCaretToEnd();
    p = m_editor.GetTextLength();
  }
  // Has to be read before the next call sets the lines to the left, or the alignments given to the
  // items above would be lost.
  m_alignments.lines = m_editor.GetLineAlignments();
  m_editor.SetLineAlignment(kParaLeft, -1);
}

int TEXT_PLACER_DLG::FontIndexOf(const QTextCharFormat& format) const {
  // The placer's own model goes before that of the object. With neither, -1 makes GetRunFont use
  // the object's own font. The lookup can add to the model's font table, so building runs may
  // change the model.
  DiagramModel* model = m_model ? m_model : (m_object ? m_object->GetModel() : nullptr);
  if (!model) return -1;
  return model->GetFontTable().FindOrAdd(RichTextEditor::LogFontFromCharFormat(format));
}

void TEXT_PLACER_DLG::BuildRuns(int splitAtBlanks) {
  QTextCharFormat previous;
  bool matchesPrevious = false;
  int line = 0;
  int paragraph = 0;
  quint8 alignment = static_cast<quint8>(m_alignments.GetLineValue(line));
  LayoutRun* open = nullptr;
  int kind = kRunStartsWord;
  auto addBreak = [&] {
    auto run = std::make_unique<LayoutRun>();
    run->kind = kRunLineBreak;
    run->line = static_cast<quint8>(paragraph);
    m_runs.push_back(std::move(run));
    open = nullptr;
    kind = kRunStartsWord;
  };
  // Every editor line end and every "|" ends a run line; the alignment goes
  // by editor line.
  auto endLine = [&] {
    addBreak();
    ++paragraph;
    alignment = static_cast<quint8>(m_alignments.GetLineValue(++line));
  };

  // The text goes by paragraphs and their stretches of one format.
  const QTextDocument& document = m_editor.GetDocument();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      matchesPrevious = format == previous;
      const QString text = fragment.text();
      for (const QChar c : text) {
        if (c == QChar::LineSeparator) {
          endLine();
          continue;
        }
        if (c == u'|') {
          addBreak();
          ++paragraph;
          continue;
        }
        if (splitAtBlanks && c.isSpace()) {
          open = nullptr;
          kind = kRunStartsWord;
          continue;
        }
        // Both tests are needed: after a break or a dropped blank the format may still match
        // though no run is open, and a change of format must end an open run.
        if (open && matchesPrevious) {
          open->AppendText(QString(c));
          continue;
        }
        previous = format;
        matchesPrevious = true;
        auto run = std::make_unique<LayoutRun>(QString(c));
        run->line = static_cast<quint8>(paragraph);
        run->fontIndex = static_cast<qint16>(FontIndexOf(format));
        const QColor colour =
            format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(Qt::black);
        run->colourIndex = static_cast<quint8>(GetPaletteIndex(FromQColor(colour)));
        run->kind = kind;
        run->alignment = alignment;
        open = run.get();
        m_runs.push_back(std::move(run));
        // Until a break or a dropped blank resets the kind, a further run can only come from a
        // change of format, so it counts as part of the same word.
        kind = kRunContinuesWord;
      }
    }
    // The last paragraph gets no break run, so a text of one paragraph without "|" has none at
    // all.
    if (block.next().isValid()) endLine();
  }

  // Turns placeholder runs into separator runs without text and drops the break run that follows.
  // A solid separator arrives as break, "@@_@@", break and leaves as break, separator. The trimmed
  // text must match in full, so a placeholder within a longer run stays text.
  for (std::size_t i = 0; i < m_runs.size(); ++i) {
    const QString text = m_runs[i]->GetText().trimmed();
    for (const Placeholder& placeholder : kPlaceholders) {
      if (text != QLatin1String(placeholder.text)) continue;
      m_runs[i]->kind = placeholder.kind;
      m_runs[i]->SetText(QString());
      if (i + 1 < m_runs.size() && m_runs[i + 1]->kind == kRunLineBreak) m_runs.erase(m_runs.begin() + i + 1);
      break;
    }
  }
}

void TEXT_PLACER_DLG::MoveRunsTo(ObjectListBase& list) {
  // The list takes over ownership through release, which leaves null pointers behind. They have to
  // be cleared away before the next BuildRuns appends to m_runs.
  for (auto& run : m_runs) list.Add(run.release());
  m_runs.clear();
}

}  // namespace vorrel

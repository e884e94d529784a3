#include "engine/model/box_text_layout.h"

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/placed_run.h"
#include "engine/model/shape_library.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/cdc.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr QChar kLineBreakMark = u'|';
// The same as text, which CR LF is replaced by without a string made for it.
constexpr QLatin1StringView kLineBreakMarkText("|");
constexpr QChar kBlank = u' ';
// The most lines a layout tries; the slots leave the shape long before.
constexpr int kMaxLineCountTrials = 4096;
// Line counts tried one after another before the search goes by doubling
// and halving. Every box of a real diagram holds fewer lines (a box of the
// tallest kept shape, 4096 high, holds 256 of 16): it gets the smallest
// count that places the most word groups, whatever its shape. Only a box
// taller than that goes on to the search, which assumes that more lines
// place more words.
constexpr int kStepwiseLineCounts = 256;
// A top-aligned block starts this far below the text rectangle's top.
constexpr int kTopGap = 2;
// The most lines of a box whose shape spans are kept between look-ups.
constexpr int kMostKeptSpans = 1 << 20;
// Fitted shapes kept per thread: a diagram's boxes, and the steps of fitting
// one box to its text, come in far fewer sizes than this between changes.
constexpr std::size_t kKeptFittedShapes = 32;
// A fitted shape taller than this is made for its layout alone: its spans
// would hold memory long after the layout.
constexpr int kTallestKeptFittedShape = 4096;

struct KeptFittedShape {
  quint64 libraryRevision = 0;
  int shapeCode = 0;
  Rect rect;
  std::shared_ptr<FittedTextShape> fitted;
};

// The layouts of each thread keep their own: a layout holds on to its
// fitted shape and fills in its spans without a lock.
std::vector<KeptFittedShape>& KeptFittedShapes() {
  thread_local std::vector<KeptFittedShape> kept;
  return kept;
}

std::shared_ptr<FittedTextShape> MakeFittedShape(const Shape* shape, const Rect& rect) {
  auto fitted = std::make_shared<FittedTextShape>();
  if (shape) fitted->shape = *shape;
  fitted->shape.Resize(rect);
  fitted->textRect = fitted->shape.GetTextAreaRect();
  // Beyond any real box's height (a damaged document's) the spans are not
  // kept: each line's span is worked out when asked.
  const int lines = rect.Height() + 1;
  fitted->spans.assign(lines > 0 && lines <= kMostKeptSpans ? static_cast<std::size_t>(lines) : 0, {-1, 0});
  return fitted;
}

}  // namespace

std::shared_ptr<FittedTextShape> FitTextShape(int shapeCode, const Rect& rect) {
  const ShapeLibrary& library = GetShapeLibrary();
  const quint64 revision = library.GetRevision();
  std::vector<KeptFittedShape>& kept = KeptFittedShapes();
  for (const KeptFittedShape& k : kept) {
    if (k.shapeCode == shapeCode && k.rect == rect && k.libraryRevision == revision) return k.fitted;
  }
  const Shape* shape =
      shapeCode >= 0 && shapeCode < library.GetShapeCount() ? library.GetShape(shapeCode) : nullptr;
  if (rect.Height() > kTallestKeptFittedShape) return MakeFittedShape(shape, rect);
  if (kept.size() >= kKeptFittedShapes) kept.erase(kept.begin());
  kept.push_back({revision, shapeCode, rect, MakeFittedShape(shape, rect)});
  return kept.back().fitted;
}

void ForgetFittedTextShapes() { KeptFittedShapes().clear(); }

QString CleanBoxText(const QString& source) {
  // Most texts hold nothing to clean: they are kept as they are, uncopied.
  const bool plain = std::none_of(source.cbegin(), source.cend(), [](QChar c) {
    return c == u'\t' || c == u'(' || c == u'{' || c == u'\r';
  });
  if (plain) return source;
  QString text = source;
  text.replace(u'\t', kBlank);
  if (text.startsWith(u'(')) {
    const qsizetype close = text.indexOf(u')');
    if (close > 0) {
      const QString whole = text;
      text.remove(0, close + 1);
      if (text.isEmpty()) text = whole;
    }
  }
  while (true) {
    const qsizetype open = text.indexOf(u'{');
    const qsizetype close = text.indexOf(u'}');
    if (open < 0 || close < open) break;
    text.remove(open, close - open + 1);
  }
  const bool leadingBreak = text.startsWith(QLatin1String("\r\n"));
  text.replace(QLatin1String("\r\n"), kLineBreakMarkText);
  if (leadingBreak) text.remove(0, 1);
  return text;
}

BoxTextLayout::BoxTextLayout(CDC* dc, Box* box, TEXT_PLACER_DLG* placer) : m_box(box), m_dc(dc) {
  if (!placer) {
    m_ownPlacer = std::make_unique<TEXT_PLACER_DLG>();
    placer = m_ownPlacer.get();
  }
  m_hasPicture = m_box->GetPictureIndex() > 0 ? 1 : 0;
  m_shapeCode = m_box->GetFormat().GetShapeCode();
  if (m_shapeCode >= ShapeLibrary::kFirstUserShapeCode || m_hasPicture) m_shapeCode = 0;
  const TextStyle& style = m_box->GetTextStyle();
  m_margin = style.margin;
  m_alignment = style.alignment;
  m_verticalAlignment = style.verticalAlignment;

  Rect rect = m_box->GetRect();
  rect.OffsetRect(-rect.left, -rect.top);
  SetTextRect(rect);
  m_text = m_box->ComposeDisplayText();
  m_fits = 0;
  m_logFont = m_box->GetLogFont(-1);
  m_oldFont = m_dc->SelectObject(Font::FromLogFont(m_logFont));
  MeasureFont();
  LoadRuns(placer);
}

BoxTextLayout::~BoxTextLayout() { m_dc->SelectObject(m_oldFont); }

void BoxTextLayout::SetTextRect(const Rect& rect) {
  m_fitted = FitTextShape(m_shapeCode, rect);
  m_shapeRect = rect;
  m_textRect = m_fitted->textRect;
}

int BoxTextLayout::GetShapeSpan(int y, int* left) const {
  const int i = y - m_shapeRect.top;
  std::vector<std::pair<int, int>>& spans = m_fitted->spans;
  // Rows beyond the kept ones (those of a box taller than any drawn one)
  // are measured once each too: the search asks for them again.
  std::pair<int, int>& span = i >= 0 && i < static_cast<int>(spans.size())
                                  ? spans[static_cast<std::size_t>(i)]
                                  : m_fitted->farSpans.try_emplace(i, -1, 0).first->second;
  if (span.first < 0) span.first = m_fitted->shape.GetLineSpan(y, &span.second);
  *left = span.second;
  return span.first;
}

void BoxTextLayout::MeasureFont() {
  const TextMetric tm = m_dc->GetTextMetrics();
  m_lineHeight = tm.height + tm.externalLeading;
}

void BoxTextLayout::LoadRuns(TEXT_PLACER_DLG* placer) {
  m_runs.RemoveAll();
  const DiagramModel* model = m_box->GetModel();
  const QString blanked = model ? model->GetProperties().breakCharacters.GetCharacters() : QString();
  const MemoryBlock* rich = m_box->GetRichText();
  if (rich && !rich->IsEmpty()) {
    const CriticalSection::Scope hold(m_lock);
    m_runs.SetPlacer(placer);
    placer->SetObject(m_box);
    RichTextEditor& editor = placer->GetEditor();
    editor.RemoveLeadingTabs();
    // Only a text with a closing brace has groups to drop; the editor's copy
    // of the result in its buffer is of no use here.
    if (editor.Find(QStringLiteral("}"), 0) >= 0) editor.RemoveBraceGroups();
    editor.CutLabelPrefix(m_box->GetText());
    if (!blanked.isEmpty()) editor.BlankCharacters(blanked);
    m_runArray.RemoveAll();
    placer->BuildRuns(1);
    m_runs.TakeRunsFromPlacer();
    m_separator = QStringLiteral(" ");
  } else {
    if (m_text.isEmpty()) return;
    const TextStyle& style = m_box->GetTextStyle();
    SplitWords(CleanBoxText(m_text), style.fontIndex, style.colourIndex);
  }
  // A text of line breaks alone keeps the font's line height.
  const int tallest = m_runs.MeasureRuns(m_dc, *m_box);
  if (tallest > 0) m_lineHeight = tallest;
}

void BoxTextLayout::SplitWords(const QString& text, int fontIndex, int colourIndex) {
  m_separator = QStringLiteral(" ");
  // The words are short: a plain scan finds their ends sooner than the
  // library's search, whose setup costs more than a word's length.
  const QChar* const begin = text.constData();
  const QChar* const end = begin + text.size();
  for (const QChar* start = begin; start < end;) {
    const QChar* blank = std::find(start, end, kBlank);
    if (blank > start) SplitLineBreaks(QStringView(start, blank), fontIndex, colourIndex);
    if (blank == end) break;
    start = blank + 1;
  }
}

void BoxTextLayout::SplitLineBreaks(QStringView word, int fontIndex, int colourIndex) {
  const QChar* const end = word.data() + word.size();
  for (const QChar* start = word.data();; ++start) {
    const QChar* mark = std::find(start, end, kLineBreakMark);
    if (mark > start) {
      // Made at once with room for the blank the layout puts after a word
      // that another follows on its line, so that the word is not copied
      // again to take it.
      const qsizetype length = mark - start;
      QString text(length + 1, Qt::Uninitialized);
      text.resize(length);
      std::copy(start, mark, text.data());
      auto* run = new LayoutRun(text);
      run->fontIndex = static_cast<qint16>(fontIndex);
      run->colourIndex = static_cast<quint8>(colourIndex);
      m_runs.Add(run);
    }
    if (mark == end) break;
    auto* lineBreak = new LayoutRun();
    lineBreak->kind = kRunLineBreak;
    m_runs.Add(lineBreak);
    start = mark;
  }
}

int BoxTextLayout::GetLineSpan(int y, int* left) const {
  int topLeft = 0;
  int bottomLeft = 0;
  const int top = GetShapeSpan(y, &topLeft);
  const int bottom = GetShapeSpan(y + m_lineHeight, &bottomLeft);
  if (top == 0 || bottom == 0) return 0;
  const bool useTop = top <= bottom;
  *left = (useTop ? topLeft : bottomLeft) + m_margin;
  return (useTop ? top : bottom) - 2 * m_margin;
}

void BoxTextLayout::GetSlots(int n, int even, int* first, int* end) const {
  const int h = m_lineHeight;
  const int top = m_textRect.top;
  const int bottom = m_textRect.bottom;
  const int centre = (top + bottom) / 2;
  switch (m_verticalAlignment) {
    case kAlignTop:
      *first = top + kTopGap;
      *end = top + (n - 1) * h;
      break;
    case kAlignBottom:
      *first = bottom - n * h;
      *end = bottom - h / 2;
      break;
    default:
      if (even) {
        *first = centre - n * h;
        *end = centre + n * h;
      } else {
        *first = centre - h / 2 - (n - 1) * h;
        *end = centre + h / 2 + (n - 1) * h;
      }
      break;
  }
}

int BoxTextLayout::GroupWidth(const std::vector<LayoutRun*>& runs, std::size_t first, std::size_t* end) {
  int width = runs[first]->width;
  std::size_t i = first + 1;
  while (i < runs.size() && runs[i]->kind == kRunContinuesWord) width += runs[i++]->width;
  *end = i;
  return width;
}

int BoxTextLayout::TryLines(int& n, int even, int* count) const {
  *count = 0;
  int first = 0;
  int end = 0;
  GetSlots(n, even, &first, &end);
  if (first <= 1) {
    --n;
    return 1;
  }
  const std::vector<LayoutRun*>& runs = m_order;
  std::size_t i = 0;
  for (int y = first; y < end && i < runs.size(); y += m_lineHeight) {
    int left = 0;
    const int width = GetLineSpan(y, &left);
    if (width == 0) return 1;
    int cursor = 0;
    while (i < runs.size()) {
      if (runs[i]->kind == kRunLineBreak) {
        ++i;
        break;
      }
      // A separator counts as a word of no width with a blank after it.
      std::size_t next = 0;
      const int group = GroupWidth(runs, i, &next);
      if (cursor + group > width) break;
      ++*count;
      cursor += group + runs[next - 1]->spaceAfter;
      i = next;
    }
  }
  return i >= runs.size() ? 1 : 0;
}

int BoxTextLayout::MostPlaceableGroups(bool* every) const {
  // A shape's line span never exceeds its width by more than the rounding of
  // an outline crossing; the margins come off both sides.
  const qint64 widest = std::max(m_fitted->shape.GetBounds().Width(), 0) + 2LL - 2LL * m_margin;
  const std::vector<LayoutRun*>& runs = m_order;
  int groups = 0;
  std::size_t i = 0;
  while (i < runs.size()) {
    if (runs[i]->kind == kRunLineBreak) {
      ++i;
      continue;
    }
    std::size_t next = 0;
    if (GroupWidth(runs, i, &next) > widest) {
      *every = false;
      return groups;
    }
    ++groups;
    i = next;
  }
  *every = true;
  return groups;
}

bool BoxTextLayout::TryLineCount(int trial, int even, int most, LineCountChoice* choice) const {
  int lines = trial;
  int count = 0;
  const int done = TryLines(lines, even, &count);
  // Counts are tried out of order once the search halves: of two that
  // place as many groups, the smaller is kept.
  if (count > choice->placed || (count == choice->placed && lines < choice->lines)) {
    choice->placed = count;
    choice->lines = lines;
  }
  return done || count >= most;
}

void BoxTextLayout::SearchLineCount(int even, int most, LineCountChoice* choice) const {
  int trial = 1;
  for (; trial <= kStepwiseLineCounts; ++trial)
    if (TryLineCount(trial, even, most, choice)) return;
  // Beyond them, the first count where the search can stop lies between
  // the last that could not and the first doubling that could; each count
  // laid out costs its lines, and about twenty are tried in all.
  const int last = kMaxLineCountTrials;
  int below = trial - 1;
  int above = 0;
  while (below < last) {
    const int next = std::min(2 * below, last);
    if (TryLineCount(next, even, most, choice)) {
      above = next;
      break;
    }
    below = next;
  }
  if (above == 0) return;
  while (above - below > 1) {
    const int middle = below + (above - below) / 2;
    (TryLineCount(middle, even, most, choice) ? above : below) = middle;
  }
}

void BoxTextLayout::ChooseLineCount(int* n, int* even) {
  LineCountChoice best[2];
  // Once a count places this many groups no later one places more, and the
  // first count that reached it is the one kept.
  bool every = false;
  const int most = MostPlaceableGroups(&every);
  for (int e = 0; e < 2; ++e) {
    SearchLineCount(e, most, &best[e]);
    // A text that fits on one line is placed on one: the even centring can
    // place no more, and wins a tie only over more lines than one.
    if (e == 0 && every && best[0].placed >= most && best[0].lines == 1) break;
  }
  const bool useEven = best[1].placed > best[0].placed || (best[1].placed == best[0].placed && best[0].lines > 1 &&
                                                           best[0].lines + 1 >= 2 * best[1].lines);
  *even = useEven ? 1 : 0;
  *n = best[*even].lines;
}

void BoxTextLayout::PlaceLines(int n, int even) {
  int first = 0;
  int end = 0;
  GetSlots(n, even, &first, &end);
  if (!even && n == 1) end = first;
  if (first <= 0) first = 1;
  m_runs.GetSeparators().clear();
  const std::vector<LayoutRun*>& runs = m_order;
  std::size_t i = 0;
  for (int y = first; y <= end && i < runs.size();) {
    int left = 0;
    const int width = GetLineSpan(y, &left);
    if (width == 0) break;
    int cursor = 0;
    bool sameSlot = false;
    while (i < runs.size()) {
      LayoutRun* run = runs[i];
      if (run->kind == kRunLineBreak) {
        ++i;
        break;
      }
      if (run->kind >= kRunSolidSeparator) {
        // A separator takes no line of its own: the next line uses the slot.
        m_runs.GetSeparators().push_back(
            SeparatorSegment::Make(left, width - m_margin, (run->kind - kRunSolidSeparator) & 3, y));
        ++i;
        sameSlot = true;
        break;
      }
      std::size_t next = 0;
      const int group = GroupWidth(runs, i, &next);
      if (cursor + group > width) break;
      for (std::size_t k = i; k < next; ++k) {
        runs[k]->left = cursor + left;
        runs[k]->top = y;
        runs[k]->kind = kRunPlaced;
        cursor += runs[k]->width;
        if (k + 1 < next) runs[k]->spaceAfter = 0;
      }
      cursor += runs[next - 1]->spaceAfter;
      i = next;
    }
    if (!sameSlot) y += m_lineHeight;
  }
}

void BoxTextLayout::Layout() {
  TakeRunOrder();
  int n = 1;
  int even = 0;
  ChooseLineCount(&n, &even);
  PlaceLines(n, even);
  m_runs.RemoveEmptyRuns();
  m_fits = m_runs.TrimUnplaced();
  TakeRunOrder();
  AlignLines();
  m_runs.AlignBaselines(m_order);
}

void BoxTextLayout::AlignLines() {
  const std::vector<LayoutRun*>& runs = m_order;
  int line = 0;
  std::size_t first = 0;
  while (first < runs.size()) {
    std::size_t end = first;
    while (end < runs.size() && runs[end]->top == runs[first]->top) runs[end++]->line = static_cast<quint8>(line);
    const int width = runs[end - 1]->left + runs[end - 1]->width - runs[first]->left;
    const int alignment = runs[first]->alignment;
    if (alignment == kAlignCentre || alignment == kAlignRight) {
      int left = 0;
      const int span = GetLineSpan(runs[first]->top, &left);
      const int shift = alignment == kAlignCentre ? (span - width) / 2 : span - width;
      for (std::size_t k = first; k < end; ++k) runs[k]->left += shift;
    }
    ++line;
    first = end;
  }
}

int BoxTextLayout::FitToText(int mode) {
  Rect start = m_box->GetRect();
  start.OffsetRect(-start.left, -start.top);
  const int boxWidth = start.Width();
  const int boxHeight = start.Height();
  int width = boxWidth;
  int height = boxHeight;
  switch (mode) {
    case kFitBothFromSmall:
      if (boxWidth > boxHeight) {
        height = kFitStart;
        width = boxHeight > 0 ? MulDiv(boxWidth, kFitStart, boxHeight) : kFitStart;
      } else {
        width = kFitStart;
        height = boxWidth > 0 ? MulDiv(boxHeight, kFitStart, boxWidth) : kFitStart;
      }
      break;
    case kFitWidthFromSmall:
      width = kFitStart;
      break;
    case kFitHeightFromSmall:
      height = kFitStart;
      break;
    default:
      break;
  }
  const bool growWidth = mode != kFitHeight && mode != kFitHeightFromSmall;
  const bool growHeight = mode != kFitWidth && mode != kFitWidthFromSmall;

  PlacedRunList saved;
  saved.CopyRunsFrom(m_runs);
  m_fits = 0;
  while (!m_fits && std::max(width, height) < kFitLimit) {
    if (growWidth) width = std::min(width + kFitStep, kFitLimit);
    if (growHeight) height = std::min(height + kFitStep, kFitLimit);
    SetTextRect(Rect(0, 0, width, height));
    Layout();
    m_runs.CopyRunsFrom(saved);
  }
  if (!m_fits && mode != kFitBoth && mode != kFitBothFromSmall) SetTextRect(start);
  Layout();
  return m_fits;
}

}  // namespace vorrel

/*
 * Keeps the place and size of the document's blocks so that an edit costs only the blocks it
 * touched. Edits arrive in documentChanged, which either measures the changed range or marks the
 * whole text as pending; Settle does that pending work when a size, a hit or a drawing is next
 * wanted. Heights live both in m_sizes and in the running sums, so the two must change together,
 * through StoreSize or a new BuildSums. Blocks without lines are laid out by EnsureLaidOut on
 * demand or by the timer in slices. ReportSize tells the view when the resulting size differs from
 * the last one told.
 */
#include "windows/script/editor_text_layout.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorrel {

namespace {

// An edit touching more blocks than this leaves them to be laid out when
// they are shown or asked for.
constexpr int kBlocksLaidOutAtOnce = 64;
// A change of the whole of a text up to this many blocks is measured at once.
constexpr int kBlocksMeasuredAtOnce = 4096;
// The slices of the layout left waiting: how often, and how long each.
constexpr int kPendingIntervalMs = 10;
// The clock is read between groups of 32 blocks, so a slice can run somewhat past this.
constexpr int kPendingSliceMs = 4;

constexpr qreal kUnbounded = qreal(INT_MAX);

// Leading and trailing alignment as left or right for the block's direction.
Qt::Alignment VisualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment) {
  // Without the absolute flag, left means the leading side. In a right-to-left block the exclusive
  // or swaps the two bits, so left becomes right; the absolute flag is then set so that the side
  // is not mirrored a second time.
  if (!(alignment & Qt::AlignHorizontal_Mask)) alignment |= Qt::AlignLeft;
  if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
    if (direction == Qt::RightToLeft) alignment ^= (Qt::AlignLeft | Qt::AlignRight);
    alignment |= Qt::AlignAbsolute;
  }
  return alignment;
}

// Only text of plain ASCII characters surely takes its height from its
// fonts alone: other characters may come from a fallback font of another
// height.
bool IsPlainAscii(QStringView text) {
  // Tab and 0x20 to 0x7E pass, and so does an empty text.
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c == u'\t' || (c.unicode() >= 0x20 && c.unicode() < 0x7F); });
}

}  // namespace

EditorTextLayout::EditorTextLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

// --- Running sums of the block heights (a Fenwick tree, 1-based).

void EditorTextLayout::BuildSums() {
  // Fills the tree in one pass: i & (~i + 1) is the lowest set bit of i, and each entry hands its
  // finished sum on to its parent. Heights 10, 20, 30, 40 give the entries 10, 30, 30, 100 at 1 to
  // 4.
  const size_t count = m_sizes.size();
  m_sums.assign(count + 1, 0);
  m_totalHeight = 0;
  for (size_t i = 1; i <= count; ++i) {
    m_sums[i] += m_sizes[i - 1].height;
    m_totalHeight += m_sizes[i - 1].height;
    const size_t parent = i + (i & (~i + 1));
    if (parent <= count) m_sums[parent] += m_sums[i];
  }
}

// Changes one height in logarithmic time by walking up the entries that cover it: for block 2 of
// four, entries 3 and 4. The caller must already have a tree built for the present number of
// blocks, as the block's entry is not created here.
void EditorTextLayout::AddToSums(int number, qreal delta) {
  const size_t count = m_sizes.size();
  for (size_t i = static_cast<size_t>(number) + 1; i <= count; i += i & (~i + 1)) m_sums[i] += delta;
  m_totalHeight += delta;
}

// The block's own height is not included, and the number may equal the block count, which gives
// the full height. With heights 10, 20, 30, 40, block 3 adds entries 3 and 2: 30 + 30 = 60.
qreal EditorTextLayout::HeightAbove(int number) const {
  qreal sum = 0;
  for (size_t i = static_cast<size_t>(number); i > 0; i -= i & (~i + 1)) sum += m_sums[i];
  return sum;
}

// Searches down the tree from the largest power of two within the count, skipping blocks while
// their sum stays below y. The strict comparison gives a shared edge to the upper block: with
// heights 10, 20, 30, 40 and y 30 below the frame top, steps 4 and 2 are refused, step 1 is taken,
// and the answer is block 1, which spans 10 to 30.
int EditorTextLayout::BlockAtY(qreal y) const {
  qreal rest = y - m_frameTop;
  if (rest < 0) return -1;
  const size_t count = m_sizes.size();
  size_t step = 1;
  while (step * 2 <= count) step *= 2;
  size_t found = 0;
  for (; step > 0; step /= 2) {
    if (found + step <= count && m_sums[found + step] < rest) {
      found += step;
      rest -= m_sums[found];
    }
  }
  return static_cast<int>(found);
}

// --- Laying out.

qreal EditorTextLayout::ContentsWidth() const {
  // A page width below zero counts as zero here, so the result can be negative by the frame's
  // margins. LayOutBlock copes with that by widening the lines.
  const qreal page = std::max<qreal>(0, document()->pageSize().width());
  return page - m_frameLeft - m_frameRight;
}

// Fills the block's own QTextLayout and returns the size without keeping it. The caller has to
// pass the result to StoreSize, or the sums will not match the lines.
EditorTextLayout::BlockSize EditorTextLayout::LayOutBlock(const QTextBlock& block) const {
  BlockSize size;
  QTextLayout* layout = block.layout();
  const QTextBlockFormat format = block.blockFormat();
  const Qt::LayoutDirection direction = block.textDirection();
  const QTextOption& defaults = document()->defaultTextOption();

  QTextOption option = defaults;
  option.setTextDirection(direction);
  // As in Qt's own layout, a block's tab positions replace the document's.
  option.setTabs(format.tabPositions());
  const Qt::Alignment alignment =
      format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : defaults.alignment();
  option.setAlignment(VisualAlignment(direction, alignment));
  if (format.nonBreakableLines() || document()->pageSize().width() < 0) option.setWrapMode(QTextOption::ManualWrap);
  layout->setTextOption(option);
  // Lines are placed relative to the block, and drawing adds the block's offset. Edits above
  // therefore move a block without a new layout.
  layout->setPosition(QPointF());
  // Counts as aligned whatever does not end up on the left: right, centred or justified text, and
  // also default alignment in a right-to-left block.
  size.aligned = !(option.alignment() & Qt::AlignLeft);

  const qreal indent = format.indent() * document()->indentWidth();
  const qreal left = format.leftMargin() + (direction == Qt::RightToLeft ? 0 : indent);
  const qreal right = format.rightMargin() + (direction == Qt::RightToLeft ? indent : 0);
  const qreal width = ContentsWidth() - left - right;

  qreal y = 0;
  qreal bottom = 0;
  bool firstLine = true;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    qreal lineLeft = left;
    qreal lineWidth = width;
    // Only the first line carries the text indent. Left to right, its left edge moves in as well;
    // right to left, the narrower width is enough.
    if (firstLine) {
      lineWidth -= format.textIndent();
      if (direction == Qt::LeftToRight) lineLeft += format.textIndent();
      firstLine = false;
    }
    line.setLineWidth(lineWidth);
    if (line.naturalTextWidth() > lineWidth) {
      // Wider than the page (always so while the Editor does not wrap): the
      // line takes its text's width, broken anywhere if it must break.
      const bool breaksAtWords = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
      // The too wide line is broken again at any character, then given the room its text needs.
      // Word wrapping is set afterwards for the following lines; one that is again too wide comes
      // back here, because the test reads the unchanged option.
      if (breaksAtWords) {
        QTextOption anywhere = option;
        anywhere.setWrapMode(QTextOption::WrapAnywhere);
        layout->setTextOption(anywhere);
      }
      line.setLineWidth(lineWidth);
      line.setLineWidth(std::max(line.naturalTextWidth(), lineWidth));
      if (breaksAtWords) {
        QTextOption words = option;
        words.setWrapMode(QTextOption::WordWrap);
        layout->setTextOption(words);
      }
    }
    line.setPosition(QPointF(lineLeft, y));
    // A line takes its whole pixels; the next starts below them.
    bottom = y + line.height();
    y += std::ceil(line.ascent() + line.descent() + line.leading());
    // The width runs from the block's left edge to the end of the text plus the right margin, so
    // margins and indents count towards the document's width.
    size.width = std::max(size.width, line.x() + line.naturalTextWidth() + right);
  }
  layout->endLayout();
  size.height = std::max(y, bottom);
  return size;
}

EditorTextLayout::BlockSize EditorTextLayout::DeferBlock(const QTextBlock& block, QStringView text,
                                                         const BlockSize& old) const {
  // A hidden block takes no height and no width, and is given no lines.
  if (!block.isVisible()) return {};
  QTextLayout* layout = block.layout();
  // Such a block's height cannot be taken from another block, so it is laid out now and its height
  // is not remembered for others. Additional formats on the layout are not part of the key used
  // below.
  if (!IsPlainAscii(text) || !layout->formats().isEmpty()) return LayOutBlock(block);
  QList<int> formats;
  // The key is the ordered list of the fragments' format indexes, repeats included. Sharing a
  // height by it relies on blocks being one line high.
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) formats.append(it.fragment().charFormatIndex());
  // An empty block takes its height from the block's character format.
  if (formats.isEmpty()) formats.append(-1 - block.charFormatIndex());
  // The first block with a given list of formats is laid out and sets the height for those that
  // follow. The table is emptied in documentChanged when the whole text is to be measured again.
  const auto measured = m_heightByFormats.constFind(formats);
  if (measured == m_heightByFormats.constEnd()) {
    const BlockSize size = LayOutBlock(block);
    m_heightByFormats.insert(formats, size.height);
    return size;
  }
  // Dropping the lines marks the block as waiting: a line count of zero is what EnsureLaidOut and
  // the timer look for.
  QTextBlock(block).clearLayout();
  // The old width stands in until the block is laid out, so the document's width does not shrink
  // and grow again in between.
  BlockSize size = old;
  size.height = *measured;
  // Plain ASCII text runs left to right unless a format says otherwise.
  const QTextBlockFormat format = block.blockFormat();
  Qt::LayoutDirection direction = format.layoutDirection();
  if (direction == Qt::LayoutDirectionAuto) direction = document()->defaultTextOption().textDirection();
  if (direction == Qt::LayoutDirectionAuto) direction = Qt::LeftToRight;
  const Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment)
                                      ? format.alignment()
                                      : document()->defaultTextOption().alignment();
  // Worked out here without any lines, so that ContentHasAlignment is right before the block is
  // laid out.
  size.aligned = !(VisualAlignment(direction, alignment) & Qt::AlignLeft);
  return size;
}

// Cheap when nothing is pending, so each query can call it first. Until it has run after a whole
// change, m_sizes may not match the document's blocks and must not be read by block number.
void EditorTextLayout::Settle() const {
  if (!m_wholePending) return;
  m_wholePending = false;
  const QTextDocument* doc = document();
  const int count = doc->blockCount();
  // With an unchanged count the old sizes stay, as DeferBlock uses their widths as estimates.
  if (count != static_cast<int>(m_sizes.size())) m_sizes.assign(static_cast<size_t>(count), BlockSize{});
  m_maxWidth = 0;
  m_widthStale = true;
  // The counter starts from zero, and each kept flag is cleared in the loop, so that the
  // differences added by StoreSize come to the true number.
  m_alignedBlocks = 0;
  // The text of all blocks at once: asking each block for its own text
  // looks up its position again.
  const QString text = doc->toRawText();
  int number = 0;
  int position = 0;
  for (QTextBlock block = doc->firstBlock(); block.isValid() && number < count; block = block.next(), ++number) {
    const int length = block.length();
    BlockSize& kept = m_sizes[static_cast<size_t>(number)];
    kept.aligned = false;
    // A block's length includes its separator, which is left out of the text here but counted when
    // position moves on.
    const QStringView line =
        QStringView(text).mid(position, std::max(0, std::min(length - 1, int(text.size()) - position)));
    // The sums are not touched inside the loop: they may still have the old number of entries, and
    // one BuildSums afterwards is cheaper than an update for each block.
    StoreSize(number, DeferBlock(block, line, kept), false);
    position += length;
  }
  const_cast<EditorTextLayout*>(this)->BuildSums();
  const_cast<EditorTextLayout*>(this)->StartPendingLayout(0);
}

bool EditorTextLayout::StoreSize(int number, const BlockSize& size, bool sums) const {
  BlockSize& kept = m_sizes[static_cast<size_t>(number)];
  // The differences are taken against the old entry, so this must come before the entry is
  // replaced.
  const qreal delta = size.height - kept.height;
  // A new widest line is known at once, but when the widest block shrinks the next one is not.
  // With a maximum of 500, going from 500 to 300 asks for a new search in documentSize, while
  // going from 200 to 300 changes nothing.
  if (size.width >= m_maxWidth)
    m_maxWidth = size.width;
  else if (kept.width >= m_maxWidth)
    m_widthStale = true;
  m_alignedBlocks += int(size.aligned) - int(kept.aligned);
  kept = size;
  if (delta == 0) return false;
  if (sums) const_cast<EditorTextLayout*>(this)->AddToSums(number, delta);
  return true;
}

// Replaces an estimated height by the real one, which can shift the blocks below but not the block
// itself. Settle must have run before, as the number is used as an index into m_sizes.
void EditorTextLayout::EnsureLaidOut(const QTextBlock& block) const {
  if (!block.isVisible() || block.layout()->lineCount() > 0) return;
  const int number = block.blockNumber();
  if (number < 0 || number >= static_cast<int>(m_sizes.size())) return;
  StoreSize(number, LayOutBlock(block), true);
}

void EditorTextLayout::ReadFrameFormat() {
  const QTextFrameFormat format = document()->rootFrame()->frameFormat();
  const qreal frame = format.border() + format.padding();
  m_frameLeft = format.leftMargin() + frame;
  m_frameTop = format.topMargin() + frame;
  m_frameRight = format.rightMargin() + frame;
  m_frameBottom = format.bottomMargin() + frame;
}

// A setting missing from this comparison would count as unchanged, and documentChanged could then
// answer its change with a mere repaint.
bool EditorTextLayout::Settings::SameAs(const Settings& other) const {
  return font == other.font && option.alignment() == other.option.alignment() &&
         option.flags() == other.option.flags() && option.wrapMode() == other.option.wrapMode() &&
         option.textDirection() == other.option.textDirection() && option.tabs() == other.option.tabs() &&
         option.tabStopDistance() == other.option.tabStopDistance() &&
         option.useDesignMetrics() == other.option.useDesignMetrics() && indentWidth == other.indentWidth &&
         lineWidth == other.lineWidth;
}

EditorTextLayout::Settings EditorTextLayout::ReadSettings() const {
  const QTextDocument* doc = document();
  // Lines wider than a page of no width take their text's width, whatever
  // the page's width below zero.
  return {doc->defaultFont(), doc->defaultTextOption(), doc->indentWidth(), std::max<qreal>(0, ContentsWidth())};
}

void EditorTextLayout::StartPendingLayout(int from) {
  // While slices are still running, the lower start wins so that no waiting block is passed over:
  // with 200 pending, a new start of 50 gives 50, and one of 500 leaves 200.
  m_pendingFrom = m_pendingTimer.isActive() ? std::min(m_pendingFrom, from) : from;
  if (!m_pendingTimer.isActive()) m_pendingTimer.start(kPendingIntervalMs, this);
}

// Takes one of three ways: a mere repaint when nothing that matters changed, a pending measurement
// of the whole text, or an update of just the blocks in the range.
void EditorTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  QTextDocument* doc = document();
  // Comes before ReadSettings, whose line width is worked out from these margins.
  ReadFrameFormat();
  const int count = doc->blockCount();
  const int length = doc->characterCount();
  QTextBlock first = doc->findBlock(from);
  // The end is held to the last character, as the range named can reach beyond it.
  QTextBlock last = doc->findBlock(std::min(from + charsAdded, length - 1));
  if (!first.isValid()) first = doc->firstBlock();
  if (!last.isValid()) last = doc->lastBlock();
  const int firstNumber = first.blockNumber();
  const int lastNumber = std::max(firstNumber, last.blockNumber());
  const int oldCount = static_cast<int>(m_sizes.size());
  // The blocks firstNumber..oldLast before the edit are now
  // firstNumber..lastNumber; those before and after stay as they were.
  const int oldLast = lastNumber - (count - oldCount);
  // Splitting block 4 of ten gives first 4, last 5 and count 11, so oldLast is 5 - 1 = 4: one old
  // block gives way to two. An oldLast of firstNumber - 1 means that blocks were only added.
  // Values outside the old blocks cannot be matched to them, so everything is measured again.
  const bool whole = oldCount == 0 || (firstNumber == 0 && lastNumber == count - 1) || oldLast < firstNumber - 1 ||
                     oldLast >= oldCount;
  Settings settings = ReadSettings();
  const bool settingsChanged = !settings.SameAs(m_settings);
  m_settings = std::move(settings);
  // Qt asks for everything again this way when one of the settings is set;
  // the text itself changes by edits, which name their range.
  if (from == 0 && charsRemoved == 0 && charsAdded == length && count == oldCount && !settingsChanged &&
      !m_wholePending) {
    // The sizes and lines kept are still valid, so only the painting is asked for.
    emit update(QRectF(0, 0, kUnbounded, kUnbounded));
    return;
  }

  const qreal oldHeight = m_totalHeight;
  bool moved = false;
  // A small edit also comes here while a whole measurement is pending, because the kept sizes
  // cannot be updated block by block before Settle has run.
  if (whole || m_wholePending) {
    // Fonts, tab stops or the whole text may have changed: nothing measured
    // before holds. A long text is measured again when the layout is next
    // asked, once for any number of such changes in between; the size is
    // reported when the event loop comes to it. A short one is measured at
    // once, so that the view knows its size before it scrolls to the caret.
    m_heightByFormats.clear();
    m_wholePending = true;
    emit update(QRectF(0, 0, kUnbounded, kUnbounded));
    if (count <= kBlocksMeasuredAtOnce) {
      // The measuring happens inside this call: it asks for documentSize, which calls Settle.
      ReportSize();
      return;
    }
    // One queued call serves any number of changes made before the event loop runs it. With this
    // object as its context, Qt drops the call if the layout is destroyed first.
    if (!m_settlePosted) {
      m_settlePosted = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_settlePosted = false;
            ReportSize();
          },
          Qt::QueuedConnection);
    }
    return;
  }
  if (count != oldCount) {
    const auto begin = m_sizes.begin() + firstNumber;
    // The entries about to go must first be taken out of the aligned count, and a widest one among
    // them makes the maximum unknown.
    for (auto it = begin; it != m_sizes.begin() + oldLast + 1; ++it) {
      m_alignedBlocks -= int(it->aligned);
      if (it->width >= m_maxWidth) m_widthStale = true;
    }
    m_sizes.erase(begin, m_sizes.begin() + oldLast + 1);
    m_sizes.insert(m_sizes.begin() + firstNumber, static_cast<size_t>(lastNumber - firstNumber + 1), BlockSize{});
    // Block numbers after the edit have shifted and the tree cannot insert in the middle, so it is
    // rebuilt. This has to precede the StoreSize calls below, which update it in place.
    BuildSums();
    moved = true;
  }
  // A range of 64 blocks is still laid out at once; from 65 on, blocks take estimated sizes and
  // the timer finishes them.
  const bool deferred = lastNumber - firstNumber + 1 > kBlocksLaidOutAtOnce;
  int number = firstNumber;
  for (QTextBlock block = first; block.isValid() && number <= lastNumber; block = block.next(), ++number) {
    const BlockSize& kept = m_sizes[static_cast<size_t>(number)];
    const BlockSize size = !block.isVisible() ? BlockSize{}
                           : deferred         ? DeferBlock(block, block.text(), kept)
                                              : LayOutBlock(block);
    moved |= StoreSize(number, size, true);
  }
  if (deferred) StartPendingLayout(firstNumber);
  ReportSize();
  const qreal top = m_frameTop + HeightAbove(firstNumber);
  // A changed height shifts whatever lies below, so the repaint then runs to the bottom. The moved
  // flag also catches changes that cancel out, such as one block 5 higher and another 5 lower.
  // Otherwise only the band of the edited blocks is repainted.
  if (moved || m_totalHeight != oldHeight)
    emit update(QRectF(0, top, kUnbounded, kUnbounded));
  else
    emit update(QRectF(0, top, kUnbounded, HeightAbove(lastNumber + 1) + m_frameTop - top));
}

void EditorTextLayout::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_pendingTimer.timerId()) {
    QAbstractTextDocumentLayout::timerEvent(event);
    return;
  }
  // Settle can set the pending start back to 0 and resize m_sizes, so both are read only after it.
  Settle();
  QElapsedTimer slice;
  slice.start();
  bool moved = false;
  int number = m_pendingFrom;
  QTextBlock block = document()->findBlockByNumber(number);
  const int count = static_cast<int>(m_sizes.size());
  while (block.isValid() && number < count && slice.elapsed() < kPendingSliceMs) {
    // Blocks that were drawn or hit in the meantime already have lines and are passed over.
    for (int i = 0; i < 32 && block.isValid() && number < count; ++i, block = block.next(), ++number)
      if (block.isVisible() && block.layout()->lineCount() == 0) moved |= StoreSize(number, LayOutBlock(block), true);
  }
  m_pendingFrom = number;
  if (!block.isValid() || number >= count) m_pendingTimer.stop();
  // Newly found widths reach the view through this call, even when no height changed and no
  // repaint is needed.
  ReportSize();
  if (moved) emit update(QRectF(0, 0, kUnbounded, kUnbounded));
}

void EditorTextLayout::ReportSize() {
  const QSizeF size = documentSize();
  if (size == m_reportedSize) return;
  // Stored before the signal goes out, so that a slot which leads back here finds the size already
  // reported.
  m_reportedSize = size;
  emit documentSizeChanged(size);
}

// --- Geometry.

QSizeF EditorTextLayout::documentSize() const {
  Settle();
  if (m_widthStale) {
    m_maxWidth = 0;
    for (const BlockSize& size : m_sizes) m_maxWidth = std::max(m_maxWidth, size.width);
    m_widthStale = false;
  }
  // The wider of page and text counts: with a page width of zero, margins of 4 and a widest line
  // of 300, the larger of -8 and 300 gives 308 in all.
  return QSizeF(std::max(ContentsWidth(), m_maxWidth) + m_frameLeft + m_frameRight,
                m_frameTop + m_totalHeight + m_frameBottom);
}

int EditorTextLayout::pageCount() const {
  const qreal pageHeight = document()->pageSize().height();
  if (pageHeight <= 0) return 1;
  // A part of a page counts as a whole one: a height of 2100 on pages of 1000 makes 3.
  return std::max(1, static_cast<int>(std::ceil(documentSize().height() / pageHeight)));
}

QRectF EditorTextLayout::frameBoundingRect(QTextFrame* frame) const {
  if (frame != document()->rootFrame()) return {};
  return QRectF(QPointF(), documentSize());
}

QRectF EditorTextLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid() || !block.isVisible()) return {};
  Settle();
  const int number = block.blockNumber();
  if (number < 0 || number >= static_cast<int>(m_sizes.size())) return {};
  EnsureLaidOut(block);
  QRectF rect = block.layout()->boundingRect();
  rect.moveTopLeft(QPointF(m_frameLeft, m_frameTop + HeightAbove(number)));
  return rect;
}

// Finds the block by height, then the line within it, then the character. An exact hit gives -1
// wherever no text lies under the point; a fuzzy one gives the nearest position found, kept within
// the document.
int EditorTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  Settle();
  const QTextDocument* doc = document();
  const int lastPosition = doc->characterCount() - 1;
  const int count = static_cast<int>(m_sizes.size());
  const int number = BlockAtY(point.y());
  // Above the first line: the start; below the last: the end.
  if (number < 0 || count == 0) return accuracy == Qt::ExactHit ? -1 : 0;
  if (number >= count) return accuracy == Qt::ExactHit ? -1 : std::max(0, lastPosition);
  const QTextBlock block = doc->findBlockByNumber(number);
  EnsureLaidOut(block);
  const QTextLayout* layout = block.layout();
  const QPointF local(point.x() - m_frameLeft, point.y() - m_frameTop - HeightAbove(number));
  // The block's band can reach below its lines, since heights are rounded up; a point there counts
  // as the end of the block.
  if (local.y() > layout->boundingRect().bottom()) {
    if (accuracy == Qt::ExactHit) return -1;
    return std::min(block.position() + block.length(), lastPosition);
  }
  bool exact = false;
  int offset = 0;
  // Lines above the point push the offset to their end, and a line below it pulls the offset back
  // to its start. The line that holds y decides the offset and ends the search.
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    const QRectF bounds = line.naturalTextRect();
    if (bounds.top() > local.y()) {
      offset = std::min(offset, line.textStart());
    } else if (bounds.bottom() <= local.y()) {
      offset = std::max(offset, line.textStart() + line.textLength());
    } else {
      exact = bounds.left() <= local.x() && bounds.right() >= local.x();
      offset = line.xToCursor(
          local.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
      break;
    }
  }
  if (accuracy == Qt::ExactHit && !exact) return -1;
  return std::clamp(block.position() + offset, 0, std::max(0, lastPosition));
}

// --- Painting.

void EditorTextLayout::draw(QPainter* painter, const PaintContext& context) {
  Settle();
  const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, kUnbounded, kUnbounded);
  const QBrush frameBackground = document()->rootFrame()->frameFormat().background();
  if (frameBackground.style() != Qt::NoBrush)
    painter->fillRect(QRectF(QPointF(), documentSize()).intersected(clip), frameBackground);
  // A clip that starts above the first block gives -1, which becomes block 0.
  int number = std::max(0, BlockAtY(clip.top()));
  const int count = static_cast<int>(m_sizes.size());
  for (QTextBlock block = document()->findBlockByNumber(number); block.isValid() && number < count;
       block = block.next(), ++number) {
    if (!block.isVisible()) continue;
    // Done before the next block's top is read, so that an estimate corrected here already counts
    // for the blocks below.
    EnsureLaidOut(block);
    const qreal top = m_frameTop + HeightAbove(number);
    if (top > clip.bottom()) break;
    DrawBlock(painter, context, block, QPointF(m_frameLeft, top));
  }
}

void EditorTextLayout::DrawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                                 const QPointF& offset) const {
  QTextLayout* layout = block.layout();
  const int start = block.position();
  const int length = block.length();
  QList<QTextLayout::FormatRange> selections;
  for (const Selection& range : context.selections) {
    // Positions become relative to the block and may reach past either end. In a block at 100 with
    // length 20, a selection from 90 to 110 becomes start -10 and length 20.
    const int from = range.cursor.selectionStart() - start;
    const int to = range.cursor.selectionEnd() - start;
    if (from < length && to > 0 && to > from) {
      selections.append({from, to - from, range.format});
    } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection) &&
               block.contains(range.cursor.position())) {
      // A full-width selection needs no selected text, only its line.
      const QTextLine line = layout->lineForTextPosition(range.cursor.position() - start);
      QTextLayout::FormatRange whole{line.textStart(), line.textLength(), range.format};
      // On the block's last line the range also takes in the separator: in a block of length 11, a
      // line of 10 characters gives a range of 11.
      if (whole.start + whole.length == length - 1) ++whole.length;
      selections.append(whole);
    }
  }

  const QBrush background = block.blockFormat().background();
  if (background.style() != Qt::NoBrush) {
    // Without wrapping the block's band runs to the right of the document.
    QRectF band = layout->boundingRect();
    band.moveTopLeft(offset);
    band.setRight(documentSize().width() - m_frameRight);
    painter->fillRect(band, background);
  }

  const QPen oldPen = painter->pen();
  painter->setPen(context.palette.color(QPalette::Text));
  // Selections stop at the frame's margins, as in Qt's own layout.
  const QSizeF size = documentSize();
  const QRectF contents(m_frameLeft, m_frameTop, size.width() - m_frameLeft - m_frameRight,
                        size.height() - m_frameTop - m_frameBottom);
  layout->draw(painter, offset, selections, context.clip.isValid() ? context.clip & contents : contents);
  int cursor = context.cursorPosition;
  // A cursor position below -1 stands for a place inside the input method's text: -2 is its start,
  // and -5 gives -(-5 + 2) = 3 characters into it.
  const bool preedit = cursor < -1 && !layout->preeditAreaText().isEmpty();
  if (preedit || (cursor >= start && cursor < start + length)) {
    cursor = preedit ? layout->preeditAreaPosition() - (cursor + 2) : cursor - start;
    layout->drawCursor(painter, offset, cursor, m_cursorWidth);
  }
  // The painter is shared with the blocks drawn next, so its pen is put back.
  painter->setPen(oldPen);
}

}  // namespace vorrel

#pragma once

// The Editor's document layout. Every block of a script is one unwrapped
// line, so a block's place follows from the heights of the blocks above
// it alone: they are kept in a running-sum tree over the block numbers,
// and an edit lays out only the blocks it changed. Qt's own layout walks
// every block of the document after each edit, which on a script of tens
// of thousands of lines made every keystroke slow.
//
// Blocks are laid out when they are drawn, hit or asked for; until then a
// block takes the height measured for another block of the same character
// formats, and a timer lays out the rest a slice at a time (the widest
// line sets the document's width).
//
// Only the root frame's margins, border and padding and the blocks'
// alignment and indents are taken from the formats: the Editor holds
// neither tables, nor nested frames, nor block spacing. A copy of the
// document (printing) gets Qt's own layout.

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextOption>

#include <vector>

namespace vorrel {

class EditorTextLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT
  // Read by QTextEdit: the width of the text cursor, and whether a block
  // is aligned (only then must the text be laid out again on a resize).
  Q_PROPERTY(int cursorWidth READ CursorWidth WRITE SetCursorWidth)
  Q_PROPERTY(bool contentHasAlignment READ ContentHasAlignment)

 public:
  explicit EditorTextLayout(QTextDocument* document);

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override;
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

  int CursorWidth() const { return m_cursorWidth; }
  void SetCursorWidth(int width) { m_cursorWidth = width; }
  bool ContentHasAlignment() const {
    Settle();
    return m_alignedBlocks > 0;
  }

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct BlockSize {
    qreal height = 0;
    qreal width = 0;
    bool aligned = false;
  };

  // The running sums of the block heights.
  void BuildSums();
  void AddToSums(int number, qreal delta);
  qreal HeightAbove(int number) const;
  // The block whose line band holds y (document coordinates), the upper
  // one where two meet, as Qt's own layout has it: -1 above the first
  // block, the block count below the last one.
  int BlockAtY(qreal y) const;

  // Lays out one block now and returns its size.
  BlockSize LayOutBlock(const QTextBlock& block) const;
  // The size of a block left to be laid out later: the height of a block
  // of the same formats where one was measured, the width it had.
  BlockSize DeferBlock(const QTextBlock& block, QStringView text, const BlockSize& old) const;
  // Measures every block again after a change of the whole document.
  void Settle() const;
  // Keeps a block's size; true when its height changed. Without sums the
  // running sums are left for BuildSums.
  bool StoreSize(int number, const BlockSize& size, bool sums) const;
  void EnsureLaidOut(const QTextBlock& block) const;
  void DrawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, const QPointF& offset) const;
  void ReadFrameFormat();
  // What of the document's settings the lines' layout depends on; a
  // request to lay out everything again with all of it unchanged (the view
  // sets the same page size whenever its scroll bars come or go) changes
  // nothing.
  struct Settings {
    QFont font;
    QTextOption option;
    qreal indentWidth = 0;
    qreal lineWidth = 0;
    bool SameAs(const Settings& other) const;
  };
  Settings ReadSettings() const;
  void StartPendingLayout(int from);
  void ReportSize();

  // The width the blocks are given: the page's less the frame's margins
  // (not above zero while the Editor does not wrap).
  qreal ContentsWidth() const;

  mutable std::vector<BlockSize> m_sizes;
  mutable std::vector<qreal> m_sums;  // Fenwick tree over m_sizes' heights
  mutable qreal m_totalHeight = 0;
  mutable qreal m_maxWidth = 0;
  mutable bool m_widthStale = false;
  mutable bool m_wholePending = false;
  bool m_settlePosted = false;
  mutable int m_alignedBlocks = 0;
  // Measured heights by a block's list of character format indexes.
  mutable QHash<QList<int>, qreal> m_heightByFormats;
  QBasicTimer m_pendingTimer;
  int m_pendingFrom = 0;
  int m_cursorWidth = 1;
  qreal m_frameLeft = 0;
  qreal m_frameTop = 0;
  qreal m_frameRight = 0;
  qreal m_frameBottom = 0;
  QSizeF m_reportedSize;
  Settings m_settings;
};

}  // namespace vorrel

#pragma once

// The Outline view of a document window (the third view, in the right
// pane): the current layer's script as an indented outline, one row per
// script line of every visible box, with box numbers, collapse buttons and
// elbow lines. Its rows follow the diagram's selection and select in it;
// Delete, Copy and Paste act on the diagram; it prints and previews.

#include "engine/app/outline_item_list.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/partner_view.h"

#include <QAbstractScrollArea>
#include <QImage>

class QPrinter;

namespace vorrel {

class Box;
class CDC;
class DiagramModel;
class DviewBase;
class TextMetrics;
class ViewController;

class OutlineView : public QAbstractScrollArea, public PartnerView {
  Q_OBJECT

 public:
  // The status pane's text id ("Outline View").
  static constexpr int kStatusTextId = 6091;
  static constexpr CommandId kCmdOutlinePrintPreview = 57609;

  explicit OutlineView(QWidget* parent = nullptr, DviewBase* diagramView = nullptr);
  ~OutlineView() override;

  void SetDiagramView(DviewBase* view) { m_diagramView = view; }
  ViewController* GetController() const;
  DiagramModel* GetModel() const;
  OutlineItemList& GetRows() { return m_rows; }

  // --- PartnerView.
  bool IsWindowVisible() const override { return isVisible(); }
  bool HasFocus() const override { return hasFocus(); }
  void SetFocus() override { setFocus(); }
  Rect GetScreenRect() const override;
  void ShowCurrentSelection() override { FollowSelection(); }
  void InvalidateView() override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // Takes the current layer, sets the first scroll sizes.
  void OnInitialUpdate();
  // Rows and layout from the current layer, then the scroll sizes, the
  // selection followed and a repaint.
  void Rebuild();
  // Collapses or expands the box of the row, as an undoable step.
  void ToggleRow(int row);
  // The type of the box at a point of the viewport (a continuation row
  // answers for its box); -1 off the rows or for a hidden box.
  int BoxTypeAt(Point viewportPoint, vorrel::Box** box);
  // Scrolls the current box's row into view and reports its number.
  void FollowSelection();
  // Selects the box the pending box reference names ("...=N:..."), once.
  void SelectPendingBox() override;
  // The first visible row, from the vertical scroll position.
  int GetTopRow() const;

  // --- Commands: Delete, Copy and Paste go to the diagram view; printing.
  static bool IsOutlineCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;
  bool RunCommand(CommandId id);
  int CountPrintPages() const;
  // Prints every page on a printer made ready by the caller.
  bool PrintTo(QPrinter& printer);
  void OnFilePrint();
  void OnFilePrintPreview();

  // Fixed text metrics for layout and drawing (tests); null for the fonts'.
  void SetTextMeasure(const TextMetrics* metrics) { m_measure = metrics; }
  // The viewport as it paints, into an image.
  QImage RenderImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Selects the font and colours of the Outline preferences; Restore puts
  // back what was selected before.
  void PrepareDC(CDC& dc);
  void RestoreDC(CDC& dc);
  void DrawContents(CDC& dc, const Rect& visible, int minHeight);
  void UpdateScrollSizes();
  void RepaintChangedRows();
  void SendStatus(int value);
  void SelectBoxAlone(vorrel::Box* box);
  Point ScrollOffset() const;
  Size GetPageBody() const;

  DviewBase* m_diagramView;
  OutlineItemList m_rows;
  const TextMetrics* m_measure = nullptr;
  // The state level SaveDC gave while the context is prepared.
  int m_savedDc = 0;
};

}  // namespace vorrel

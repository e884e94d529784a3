#pragma once

// The grid of a deployment table: the table and lanes rectangles, the
// requested lane counts, the margins kept around member boxes, the fill and
// frame switches, the column and row header lists with their band switches,
// and the super-header fields.

#include "engine/model/deployment_header_list.h"
#include "engine/model/rect_object.h"

namespace vorrel {

class CDC;

class DeploymentTableBase : public RectObject {
 public:
  static constexpr int kDefaultRows = 3;
  static constexpr int kDefaultColumns = 3;
  static constexpr int kDefaultMargin = 23;
  // A new column is the horizontal margin plus this wide, a new row the
  // vertical margin plus this high.
  static constexpr int kColumnExtent = 106;
  static constexpr int kRowExtent = 58;
  // Where new lanes start, and the thickness of the bands shown then.
  static constexpr Point kNewTableOrigin{50, 70};
  static constexpr int kNewBandThickness = 49;
  // Thickness of a band switched on later: top and left, bottom and right.
  static constexpr int kNearBandThickness = 47;
  static constexpr int kFarBandThickness = 49;
  // Lanes and band edges keep this far apart when dragged.
  static constexpr int kMinimumGap = 10;
  // A lane at a dragged grip stays wider than this with Ctrl held; without
  // members every lane keeps this much room when a grip shrinks the table.
  static constexpr int kMinimumGripLane = 23;
  static constexpr int kMinimumLaneExtent = 24;
  // Half the width of the strip around an edge or boundary that hits it.
  static constexpr int kEdgeReach = 3;
  // Mouse key flags that matter to header clicks and grip drags.
  static constexpr int kShiftKey = 4;
  static constexpr int kCtrlKey = 8;
  // The move flag with which a super header follows its parent.
  static constexpr int kFollowParentMove = 9;
  // The bands a header layout code shows.
  struct HeaderBands {
    bool top, bottom, left, right;
  };
  static constexpr int kHeaderLayoutCount = 9;
  // Codes past the last layout show no band.
  static HeaderBands GetHeaderBands(int code);
  // Side codes of header cells and super headers.
  enum Side : quint8 { kNoSide = 0, kTopSide = 3, kBottomSide = 5, kLeftSide = 6, kRightSide = 8 };
  static constexpr int kSpareByteCount = 2;

  DeploymentTableBase(int rows, int columns);
  // Empties both header lists first.
  ~DeploymentTableBase() override;

  Rect GetRect() const override { return m_tableRect; }
  // The active header's plain text, rich text and text format; without an
  // active header nothing, and the table's own.
  QString GetText() const override;
  MemoryBlock* GetRichText() override;
  TextStyle* GetTextFormat() override;
  bool HasSelectableParts() const override { return true; }
  bool IsVisible() const override { return true; }
  bool IsRectObject() const override { return true; }
  void SetText(const QString& text) override;
  // Clearing the flag also clears both header selections and anchors.
  void SetSelected(int value) override;
  Point GetCenter() const override { return m_tableRect.CenterPoint(); }
  void Draw(CDC* dc) override;
  void UpdateTextLayout() override;
  int HitTestHandle(int x, int y) const override;
  int SelectPartAt(int x, int y, int flags) override;
  // Offsets both rectangles (a super header's move goes to its parent in
  // DeploymentTable).
  void MoveBy(int dx, int dy, int flag) override;
  void ResizeByHandle(Point delta, int code) override { ResizeByHandle(delta, code, 0); }
  // keyFlags: kCtrlKey changes only the first or last lane at a grip.
  virtual void ResizeByHandle(Point delta, int code, int keyFlags);
  virtual void UpdateSuperHeaders() {}
  virtual void SyncToParent() {}
  virtual Rect GetMembersRect() const { return {}; }

  // Stores the table rectangle; the object's own rectangle is it grown by 1.
  void SetTableRect(const Rect& r);
  const Rect& GetTableRect() const { return m_tableRect; }
  const Rect& GetLanesRect() const { return m_lanesRect; }
  void SetLanesRect(const Rect& r) { m_lanesRect = r; }
  // Shows the bands of a header layout code (0 to 8; others show none).
  void SetHeaderLayout(int code);
  // Switches the four bands; the table's edge on each side that changes
  // moves by the band's thickness.
  void SetBands(bool left, bool top, bool right, bool bottom);
  void SetLanesWidth(int width);
  void SetLanesHeight(int height);

  // --- Drawing and text layout.
  void DrawHeaders(CDC* dc);
  void DrawLaneLines(CDC* dc);
  // Lays out the header texts while a layout is pending.
  void LayoutTexts();

  // --- Parts of a selected table.
  int HitTestOuterEdges(Point p) const;
  int HitTestInnerEdges(Point p) const;
  // Cursor table entry of a part: up-down, left-right, or 0.
  int GetPartCursor(int code) const;
  // What the tracker shows while a part is dragged; notes the tracked edge.
  Rect GetPartTrackRect(int code);
  // Band edges, lanes edges and lane boundaries (codes from 9).
  void ResizePart(Point delta, int code);
  void MoveOuterEdge(Point delta, int code);
  void MoveInnerEdge(Point delta, int code);
  // Whether the boundary of a boundary code lies between two lanes; codes
  // below the boundaries always pass.
  bool HasBoundary(int code) const;
  // 3 or 5 for a column header (first band or second), 6 or 8 for a row
  // header, -1 without an active header.
  int GetActiveHeaderSide() const;
  Rect GetActiveLaneRect() const;
  bool CanEditHeaderText() const;

  // --- Lane commands.
  void InsertHeaderAfter();
  void InsertHeaderBefore();
  void MergeWithNext();
  void SplitHeader();
  // 0 columns, 1 rows, -1 the headers of a super header.
  void EqualizeHeaders(int which);
  // Turns the lanes a quarter: +1 clockwise, -1 counter-clockwise.
  void RotateLanes(int direction);
  // The header list a lane command with which (0, 1, -1) acts on.
  DeploymentHeaderList& GetListFor(int which);
  // New lanes from the counts and margins at the new-table origin.
  void BuildDefaultLanes();
  // The column list's anchor, else the row list's, else the first selected
  // column header, else the first selected row header.
  DeploymentHeader* GetSelectedHeader() const;

  DeploymentHeaderList& GetColumnHeaders() { return m_columnHeaders; }
  DeploymentHeaderList& GetRowHeaders() { return m_rowHeaders; }
  const DeploymentHeaderList& GetColumnHeaders() const { return m_columnHeaders; }
  const DeploymentHeaderList& GetRowHeaders() const { return m_rowHeaders; }

  int GetRows() const { return m_rows; }
  int GetColumns() const { return m_columns; }
  void SetCounts(int rows, int columns) {
    m_rows = rows;
    m_columns = columns;
  }
  int GetTrackedEdge() const { return m_trackedEdge; }
  void SetTrackedEdge(int edge) { m_trackedEdge = edge; }
  int GetHorizontalMargin() const { return m_horizontalMargin; }
  int GetVerticalMargin() const { return m_verticalMargin; }
  void SetMargins(int horizontal, int vertical) {
    m_horizontalMargin = horizontal;
    m_verticalMargin = vertical;
  }
  quint8 GetFill() const { return m_fill; }
  void SetFill(quint8 fill) { m_fill = fill; }
  quint8 GetFrame() const { return m_frame; }
  void SetFrame(quint8 frame) { m_frame = frame; }
  bool IsTextLayoutPending() const { return m_textLayoutPending != 0; }
  void SetTextLayoutPending(bool pending) { m_textLayoutPending = pending ? 1 : 0; }
  bool IsSuperHeader() const { return m_superHeader != 0; }
  void SetSuperHeader(bool value) { m_superHeader = value ? 1 : 0; }
  bool IsSynchronized() const { return m_synchronized != 0; }
  void SetSynchronized(bool value) { m_synchronized = value ? 1 : 0; }
  quint8 GetSide() const { return m_side; }
  void SetSide(quint8 side) { m_side = side; }

 protected:
  // A super header follows its parent, and the attached super headers
  // follow the table, after a lane command.
  void FollowAfterLaneChange() {
    SyncToParent();
    UpdateSuperHeaders();
  }
  // A super header's lanes are the line along its band's inner edge.
  void CollapseSuperHeaderLanes();
  void ResizeByGrip(Point delta, int grip, int keyFlags);

  Rect m_tableRect;
  Rect m_lanesRect;
  int m_rows;
  int m_columns;
  int m_trackedEdge = 0;
  int m_horizontalMargin = kDefaultMargin;
  int m_verticalMargin = kDefaultMargin;
  quint8 m_fill = 0;
  quint8 m_frame = 0;
  quint8 m_spare[kSpareByteCount] = {0, 0};
  DeploymentHeaderList m_columnHeaders;
  DeploymentHeaderList m_rowHeaders;
  quint8 m_textLayoutPending = 1;
  quint8 m_superHeader = 0;
  quint8 m_synchronized = 0;
  quint8 m_side = kNoSide;
};

}  // namespace vorrel

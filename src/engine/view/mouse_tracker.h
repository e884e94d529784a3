#pragma once

// The mouse editing state of one diagram view: the armed tool and what a
// press, a drag and a release act on. It moves and resizes the selection
// with rubber-band feedback, selects by a dragged rectangle, draws free
// objects with the drawing tools, glues free objects to boxes, adds and
// removes line break points, nudges the selection with the arrow keys and
// chooses the mouse cursor. The controller owns it and binds it to itself,
// the view window and the current layer; the view's mouse and key handlers
// feed it.
//
// While a drag runs the view keeps an image of the diagram and paints only
// the feedback (PaintFeedback) over it, so moving the mouse never redraws
// the diagram.

#include "engine/model/free_line_list.h"
#include "engine/model/object_ref_list.h"
#include "engine/platform/geometry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vorrel {

class CDC;
class DiagramModel;
class DiagramObject;
class FreeLine;
class LineBase;
class ObjectList;
class ViewController;
class ViewWindow;

// Which cursor the view shows: an entry of one of the cursor table's
// tables, or the view's default.
struct TrackerCursor {
  enum Table { kDefault, kMain, kGrip, kTool };
  Table table = kDefault;
  int index = 0;

  friend bool operator==(const TrackerCursor&, const TrackerCursor&) = default;
};

class MouseTracker {
 public:
  // Tool ids; the drawing commands arm command id - 32821.
  enum Tool : int {
    kPointerTool = -1,
    kFreeTextTool = 0,
    kFreeLineTool = 1,
    kFreeArcTool = 2,
    kFreePolylineTool = 3,
    kFreeRectangleTool = 4,
    kFreeRoundRectTool = 5,
    kFreeEllipseTool = 6,
    kFreePolygonTool = 7,
    kPictureTool = 8,
    // Bands across the diagram; no command arms them.
    kFirstBandTool = 9,
    kLastBandTool = 12,
    kGlueTool = 13,
    kAddBreakPointTool = 14,
    kRemoveBreakPointTool = 15,
    // Rectangles and ellipses marked with an extra flag bit; no command
    // arms them.
    kMarkedRectangleTool = 16,
    kMarkedEllipseTool = 17,
  };
  // The tool of a new tracker.
  static constexpr int kSelectTool = kPointerTool;

  // Hit codes of a press: nothing, grips 0 to 7 (clockwise from the
  // top-left corner), the body of a selected object, and line point n as
  // kFirstPointHit + n.
  static constexpr int kNoHit = -1;
  static constexpr int kMoveHit = 8;
  static constexpr int kFirstPointHit = 9;
  // Mouse-key flags of the view's messages.
  static constexpr int kLeftButtonFlag = 0x1;
  static constexpr int kControlFlag = 0x8;
  // The flags OnNudgeEnd hands to OnButtonUp: the release is never a click.
  static constexpr int kNudgeFlags = 332;
  // A press and release closer than this (|dx| + |dy|) is a click.
  static constexpr int kClickDistance = 3;
  // Milliseconds after the press before a move starts a drag.
  static constexpr std::uint32_t kDragDelayMs = 10;
  // Free shapes are never drawn smaller than this across or down.
  static constexpr int kMinShapeSize = 10;
  // Arrow keys of OnNudgeKey.
  static constexpr int kKeyLeft = 0x25;
  static constexpr int kKeyUp = 0x26;
  static constexpr int kKeyRight = 0x27;
  static constexpr int kKeyDown = 0x28;

  MouseTracker() = default;
  ~MouseTracker();
  MouseTracker(const MouseTracker&) = delete;
  MouseTracker& operator=(const MouseTracker&) = delete;

  void SetController(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }
  // A changed view ends any drag on the old one.
  void SetView(ViewWindow* view);
  ViewWindow* GetView() const { return m_view; }
  // A changed layer ends any drag on the old one.
  void SetModel(DiagramModel* model);
  DiagramModel* GetModel() const { return m_model; }

  // The global snap-to-grid switch, shared by every view; off at start.
  static bool IsSnapToGrid();
  static void SetSnapToGrid(bool on);

  // Arms a tool (kPointerTool disarms).
  void SetTool(int tool);
  int GetTool() const { return m_tool; }
  int IsToolArmed() const { return m_tool != kPointerTool; }
  // What the last press hit.
  int GetHit() const { return m_hit; }
  // The feedback is on screen.
  bool IsDragging() const { return m_dragging; }

  // --- Fed by the view.
  // (x, y) in diagram units; returns the hit code.
  int OnButtonDown(int x, int y);
  // (x, y) in view pixels including the scroll position.
  void OnMouseMove(int flags, int x, int y);
  // (x, y) in diagram units; 1 when the diagram needs a new layout.
  int OnButtonUp(int flags, int x, int y);
  // 1 when a polyline or polygon was finished.
  int OnDoubleClick();
  // Ends any drag; the pointer tool is armed again.
  void Reset();
  // The cursor for the point in diagram units; on the pointer tool it also
  // tells the view (kMsgDataTip) whether the point is on a box marker.
  TrackerCursor GetCursor(int x, int y);
  // Arrow keys move the selection by a pixel, or by the grid with snap to
  // grid; OnNudgeEnd drops it there and returns what OnButtonUp returns.
  void OnNudgeKey(int key, int flags);
  int OnNudgeEnd();

  // The object of the armed tool from the press point to the current
  // point; a picture shape shows the picture at path (chosen by the user
  // when empty).
  void CreateObject(const QString& path);
  // The press point and the current point, for an object created without
  // the mouse (a dropped picture).
  void SetAnchorPoints(Point pressPoint, Point currentPoint);

  // Draws the current feedback; the device context's window origin is the
  // scroll position.
  void PaintFeedback(CDC& dc) const;

  // --- The steps of a drag, public for the view's tests and the benchmark.
  // Enters the drag once the delay after the press has passed.
  void StartDrag();
  // The device rectangles and lines of what moves; returns their bounds.
  Rect CollectFeedback();
  // Asks the view to show the feedback again.
  void DrawFeedback();
  // Clears or negates the parts of delta the grip does not move.
  Point ConstrainDelta(Point delta) const;
  // Resizes the feedback rectangles as dragging the grip by (dx, dy) does.
  void ResizeFeedback(int dx, int dy, int grip);
  int MoveSelection();
  int ResizeSelection();
  void Glue(int x, int y);
  void ChangeBreakPoint(int x, int y);

  // What the feedback holds, in device units.
  const std::vector<Rect>& GetFeedbackRects() const { return m_feedbackRects; }
  const std::vector<Rect>& GetSecondFeedbackRects() const { return m_secondFeedbackRects; }
  const Rect& GetFeedbackBounds() const { return m_feedbackBounds; }
  FreeLineList& GetFeedbackLines() { return m_feedbackLines; }
  Point GetDragCorner() const { return m_dragCorner; }
  Point GetPreviousCorner() const { return m_previousCorner; }
  ObjectRefList& GetPoints() { return m_points; }

 private:
  DiagramObject* GetCurrentObject() const;
  Point Snap(Point p) const;
  bool IsSnapping() const;
  int GripForConstraint() const;
  void ReleaseDrag();
  void BeginDrag();
  void AddFeedbackRect(const Rect& deviceRect, bool selected);
  void CopyLineForFeedback(const LineBase& line);
  Rect ToDevice(const Rect& r) const;
  Point ToDevice(Point p) const;
  Point ToLogical(Point p) const;
  void RecordUndo(int action, int oldValue, ObjectList* target, int x, int y);
  void InvalidateView() const;
  void UpdatePageExtent() const;
  void CreateLine();
  void CreateShape(const QString& path);
  void PostDataTip(int marker, int boxNumber) const;
  static void ArcPoints(const Rect& r, Point (&out)[4]);

  int m_dragFlags = 0;
  int m_tool = kSelectTool;
  int m_hit = kNoHit;
  std::uint32_t m_pressTime = 0;
  Point m_pressPoint;
  Point m_currentPoint;
  Point m_dragCorner;
  Point m_previousCorner;
  Rect m_feedbackBounds;
  int m_laneGripKind = -1;
  int m_laneRectGrip = -1;
  std::vector<Rect> m_feedbackRects;
  std::vector<Rect> m_secondFeedbackRects;
  FreeLineList m_feedbackLines;
  ObjectRefList m_points;
  int m_nudging = 0;
  // The press time was set, so a move may start a drag.
  bool m_pressed = false;
  bool m_dragging = false;
  DiagramModel* m_model = nullptr;
  ViewWindow* m_view = nullptr;
  ViewController* m_controller = nullptr;
};

}  // namespace vorrel

#pragma once

// Base of every object that occupies an axis-parallel rectangle: boxes, free
// shapes, deployment-table objects and OLE objects. The rectangle is kept as
// a centre and a half size, so its width and height are always even.

#include "engine/model/diagram_object.h"
#include "engine/model/prefetch_walk.h"

#include <atomic>
#include <memory>

namespace vorrel {

// Locked Position modes.
enum PositionLock { kLockOff = 0, kLockAbsolute = 1, kLockRelative = 2 };

// The fixed points of a locked object and the moves of a dragged one. Most
// objects are neither, so an object makes the record only when one of the
// points is set to something other than zero.
struct LockedMoves {
  Point fixedPoint;
  Point fixedClusterMove;
  Point fixedBoxMove;
  Point sparePoint1;  // accumulated screen moves
  Point sparePoint2;  // working copy of the fixed box move
};

class RectObject : public DiagramObject {
 public:
  static constexpr int kGripCount = 8;
  // Handle codes of HitTestHandle beside the grips 0 to 7.
  static constexpr int kInsideHandle = 8;
  static constexpr int kNoHandle = -1;
  // Smallest width and height when a grip is dragged, and when a whole list
  // is resized.
  static constexpr int kGripMinimumSize = 10;
  static constexpr int kListMinimumSize = 5;

  RectObject() = default;
  RectObject(int cx, int cy, int halfWidth, int halfHeight);
  // Takes the centre and half size only.
  RectObject(const RectObject& other);
  explicit RectObject(const Rect& r);
  RectObject& operator=(const RectObject&) = delete;

  // The eight grips in the grip colour and a focus frame around the object.
  void DrawSelection(CDC* dc) override;
  Rect GetRect() const override;
  Size GetHalfSize() const override { return m_halfSize; }
  int HitTestHandle(int x, int y) const override;
  void Invalidate(ViewWindow* view) override;
  bool IntersectsRect(const Rect& r) const override;
  bool ContainsPoint(int x, int y) const override { return GetRect().PtInRect({x, y}); }
  bool IsRectObject() const override { return true; }
  // Moves in every lock mode.
  void Offset(int dx, int dy) override;
  void SetRect(const Rect& r) override;

  virtual Point GetCenter() const { return m_center; }
  // Asks the memory for the centre and half size ahead of a walk over
  // many objects.
  void PrefetchGeometry() const { PrefetchLine(&m_center); }
  virtual void ResizeByHandle(Point delta, int handle);
  virtual void FitToPicture() {}

  void SetCenter(Point center) {
    m_center = center;
    Moved();
  }
  void SetCenterX(int x) {
    m_center.x = x;
    Moved();
  }
  void SetHalfSize(Size half) {
    m_halfSize = half;
    Moved();
  }
  void ClearHalfSize() { SetHalfSize({}); }
  // Moves the centre across without counting the change or telling the
  // owner: for a pass that moves the same objects over and over and tells
  // of each once, with NoteMoved, when it is done.
  void OffsetXQuietly(int dx) { m_center.x += dx; }
  // The same for a list that puts many of its own objects in new places at
  // once: it counts the changes with CountMoves and tells itself of them,
  // so that no object reads its owner for it.
  void SetCenterQuietly(Point center) { m_center = center; }
  static void CountMoves(quint64 count) { s_geometryVersion.fetch_add(count, std::memory_order_relaxed); }
  // Counts a change made quietly and tells the owning list.
  void NoteMoved() { Moved(); }
  // Counts the changes of any object's centre or half size, so that a
  // search structure over rectangles knows when it has gone stale.
  static quint64 GetGeometryVersion() { return s_geometryVersion.load(std::memory_order_relaxed); }
  int GetPictureIndex() const { return m_pictureIndex; }
  void SetPictureIndex(int index) { m_pictureIndex = index; }
  int GetPositionLock() const { return m_lockMode; }
  void SetPositionLock(int mode) { m_lockMode = mode; }
  int GetMoveFlag() const { return m_moveFlag; }
  void SetMoveFlag(int flag) { m_moveFlag = flag; }
  Point GetFixedPoint() const { return ReadMoves().fixedPoint; }
  void SetFixedPoint(Point p) { SetMove(&LockedMoves::fixedPoint, p); }
  Point GetFixedClusterMove() const { return ReadMoves().fixedClusterMove; }
  void SetFixedClusterMove(Point p) { SetMove(&LockedMoves::fixedClusterMove, p); }
  void AddFixedClusterMove(int dx, int dy) { SetFixedClusterMove(GetFixedClusterMove() + Point(dx, dy)); }
  Point GetFixedBoxMove() const { return ReadMoves().fixedBoxMove; }
  void SetFixedBoxMove(Point p) { SetMove(&LockedMoves::fixedBoxMove, p); }
  void AddFixedBoxMove(int dx, int dy) { SetFixedBoxMove(GetFixedBoxMove() + Point(dx, dy)); }
  void SaveFixedBoxMove() { SetMove(&LockedMoves::sparePoint2, GetFixedBoxMove()); }
  Point GetSavedFixedBoxMove() const { return ReadMoves().sparePoint2; }
  Point GetSparePoint1() const { return ReadMoves().sparePoint1; }
  void SetSparePoint1(Point p) { SetMove(&LockedMoves::sparePoint1, p); }

  // Grip n, numbered clockwise from the top-left corner; empty outside 0 to 7.
  Rect GetGripRect(int n) const;
  // Palette index of the grips: black, red for the selection's current
  // object, white for a title-collection box.
  int GetGripColorIndex() const;
  // Moves the edges of r that grip handle drags by delta, keeping the width
  // and height at least minimum.
  static void MoveEdgesByHandle(Rect& r, Point delta, int handle, int minimum = kGripMinimumSize);
  // Moves the object so that its rectangle starts at 1 or more on both axes.
  void KeepInPositiveArea();
  Rect UniteWithRect(const Rect& r);
  // The frame behind the object's own drawing: its rectangle, grown by half
  // the line width and one more (right and bottom twice for a framed
  // picture), filled and outlined in the line colour.
  void DrawBorderRect(CDC* dc) const;

  // --- Moves of a box's children by the layout.
  void OffsetSavedFixedBoxMove(int dx, int dy) {
    SetMove(&LockedMoves::sparePoint2, GetSavedFixedBoxMove() + Point(dx, dy));
  }

  // --- Pictures of the layer.
  // The object shows a picture of its layer that is not an image file; its
  // border reaches further right and down.
  bool ShowsFramedPicture() const;

 protected:
  // The stored geometry, for a kind of object that answers with it and
  // says so with final overrides.
  Point StoredCenter() const { return m_center; }
  Size StoredHalfSize() const { return m_halfSize; }
  Rect StoredRect() const {
    return {m_center.x - m_halfSize.cx, m_center.y - m_halfSize.cy, m_center.x + m_halfSize.cx,
            m_center.y + m_halfSize.cy};
  }

 private:
  // Counts the change and tells the owning list.
  void Moved();
  static inline std::atomic<quint64> s_geometryVersion{0};
  static constexpr LockedMoves kNoMoves{};
  const LockedMoves& ReadMoves() const { return m_moves ? *m_moves : kNoMoves; }
  void SetMove(Point LockedMoves::*member, Point p) {
    if (!m_moves) {
      if (p == Point()) return;
      m_moves = std::make_unique<LockedMoves>();
    }
    (*m_moves).*member = p;
  }

  Point m_center;
  Size m_halfSize;
  int m_pictureIndex = 0;
  int m_lockMode = kLockOff;
  int m_moveFlag = 0;
  std::unique_ptr<LockedMoves> m_moves;
};

}  // namespace vorrel

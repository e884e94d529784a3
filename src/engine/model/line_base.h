#pragma once

// The common base of every line of a diagram (connector and GOTO lines, free
// lines): its points, its packed attributes and its text, drawn as a
// polyline, closed outline, filled polygon or Bezier curve, hit-tested and
// edited point by point.

#include "engine/model/diagram_object.h"
#include "engine/model/line_attributes.h"
#include "engine/model/point_array.h"
#include "engine/platform/pen.h"

#include <QString>

namespace vorrel {

class CDC;
class ObjectRefList;

class LineBase : public DiagramObject {
 public:
  // Handle codes of HitTestHandle: the line itself, and point i as
  // kFirstPointHandle + i.
  static constexpr int kOnLineHandle = 8;
  static constexpr int kFirstPointHandle = 9;

  LineBase() = default;
  ~LineBase() override = default;

  PointArray& GetPoints() { return m_points; }
  const PointArray& GetPoints() const { return m_points; }
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  // A copy of the points; false, and nothing changed, for an empty source.
  bool SetPoints(const PointArray& points);
  // A copy of the points with extra more at the end; with extra 1 the last
  // repeats the first. Empty for a line without points.
  PointArray GetPointBuffer(int extra) const;
  // The points mapped from GetRect to target.
  PointArray GetScaledPoints(const Rect& target) const;
  void ScalePointsInto(PointArray& out, const Rect& target) const;
  // The four control points of a curve; empty unless the line has exactly four.
  virtual void GetCurvePoints(PointArray& out) const;
  // Point 0 moved by hand; free lines move their anchor offset with it.
  virtual void OnFirstPointMoved(int dx, int dy) {}

  // The bounding rectangle of the points; (-32000, -32000)-(32000, 32000)
  // without points.
  Rect GetRect() const override;
  // GetRect with each edge moved n towards its frame side, or away from it.
  Rect GetEffectRect(int n) const;
  void Offset(int dx, int dy) override;
  // Moves the points so that their rectangle is centred on r's centre.
  void SetRect(const Rect& r) override;

  // The point edits of the mouse tracker; each marks the line edited.
  void MovePoint(int dx, int dy, int n);
  void AlignPointToPrevious(int n);
  // False when (x, y) is on no segment; the line is then unchanged.
  bool AddBreakPoint(int x, int y);
  // The first point is never deleted.
  void RemoveBreakPoint(int x, int y);

  // -1 unless the line is selected and holds the point; then the handle of
  // the first point whose grip holds it, else kOnLineHandle.
  int HitTestHandle(int x, int y) const override;
  bool ContainsPoint(int x, int y) const override;

  QString GetText() const override { return m_text; }
  // Drops the laid-out text, which drawing lays out again.
  void SetText(const QString& text) override {
    m_text = text;
    m_subObjects.RemoveAll();
  }
  LineAttributes* GetLineFormat() override { return &m_attributes; }
  LineAttributes& GetAttributes() { return m_attributes; }
  const LineAttributes& GetAttributes() const { return m_attributes; }

  void Draw(CDC* dc) override;
  // The grip squares, red for the selection's current object.
  void DrawSelection(CDC* dc) override;

  // --- Points exchanged with point lists.
  // Empties the list, then one entry (x, y) per point.
  void CopyPointsToList(ObjectRefList& list) const;
  // The entries' values replace the points, in list order.
  void SetPointsFromList(ObjectRefList& list);

  // --- Line text layout.
  // The laid-out text dropped and, for a text, laid out again in stacked
  // lines with the layer's text placer.
  void UpdateTextLayout() override;

 protected:
  // The pen style of a stored pen code; codes no pen has draw solid.
  static PenStyle PenStyleOf(int code);
  // The zoom of the view that shows the layer; 100 without one.
  int GetZoomPercent() const;
  bool IsCurrentObject() const;
  void MarkEdited() { m_attributes.Set(LineAttributes::Field::Edited, 1); }
  // The grips of the points on the selected pen with a solid brush.
  void DrawGrips(CDC& dc, const PointArray& points);

  LineAttributes m_attributes;
  PointArray m_points;
  QString m_text;

 private:
  void DrawClosed(CDC& dc);
  void DrawArrowHeads(CDC& dc);
};

}  // namespace vorrel

#pragma once

// The root of everything that can stand on a diagram page. Every object lives
// in exactly one typed object list of its layer and carries its rich text,
// packed style, text format and fill, its drawing level and its kind.

#include "engine/model/anchor_info.h"
#include "engine/model/fill_info.h"
#include "engine/model/laid_out_text.h"
#include "engine/model/style_attributes.h"
#include "engine/model/text_style.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"
#include "engine/util/list_element.h"

#include <QString>

#include <memory>
#include <span>

class QPainterPath;

namespace vorrel {

class Archive;
class BoxFormat;
class CDC;
class DiagramModel;
class LineAttributes;
class ObjectFormat;
class ObjectList;
class ViewController;
class ViewWindow;
struct ImportedTextFormat;
struct Pen;

// Object kind codes; every constructor sets its own.
enum ObjectKind : quint8 {
  kNoKind = 0,
  kBoxKind = 1,
  kConnectorLineKind = 2,  // also the lines of the GOTO line list
  kFreeShapeKind = 3,
  kFreeLineKind = 4,
  kTitleBoxKind = 5,  // box of the script compiler's title-box collection
  kDeploymentTableKind = 6,
  kOleObjectKind = 7,
};

// What automation reports as the type of a selected object.
enum SelectionType {
  kNoSelectionType = -1,
  kBoxSelection = 0,
  kConnectorLineSelection = 1,
  kGotoLineSelection = 2,
  kFreeShapeSelection = 3,
  kFreeLineSelection = 4,
  kDeploymentTableSelection = 5,
};

// The plain text, rich text and text format that replace an object's text.
struct TextContent {
  QString text;
  MemoryBlock richText;
  TextStyle format;
};

class DiagramObject : public ListElement {
 public:
  // Modes of the smooth stroke operations.
  static constexpr int kSmoothSegments = 0;
  static constexpr int kSmoothCurve = 1;

  DiagramObject() = default;
  // The selection forgets the object before it goes.
  ~DiagramObject() override;

  virtual void PrepareDelete() {}
  virtual void DrawSelection(CDC* dc) {}
  // Smooth strokes in the stored line colour and the line width, the way
  // lines draw their curves: mode kSmoothSegments strokes each segment
  // between consecutive points, kSmoothCurve one cubic curve through the
  // first four points; other modes draw nothing.
  virtual void DrawLineAA(CDC* dc, const Point (&points)[2], int mode);
  // As DrawPolylineAA2, but each segment is also added to path when one is given.
  virtual void DrawPolylineAA(CDC* dc, std::span<const Point> points, int mode, QPainterPath* path);
  virtual void DrawPolylineAA2(CDC* dc, std::span<const Point> points, int mode);
  virtual void AddPathLineAndDraw(CDC* dc, const Pen& pen, int x1, int y1, int x2, int y2, QPainterPath* path);
  virtual void DrawLineSegment(CDC* dc, const Pen& pen, int x1, int y1, int x2, int y2);
  virtual AnchorInfo GetAnchor() const { return {}; }
  virtual void GetDefaultFormat(ObjectFormat* format) const {}
  virtual Rect GetRect() const { return {}; }
  virtual Size GetHalfSize() const { return {}; }
  // 0 to 7 a grip, 8 inside, -1 nothing.
  virtual int HitTestHandle(int x, int y) const { return -1; }
  virtual QString GetText() const { return {}; }
  virtual MemoryBlock* GetRichText() { return &m_richText; }
  virtual TextStyle* GetTextFormat() { return &m_textFormat; }
  virtual BoxFormat* GetBoxFormat() { return nullptr; }
  virtual LineAttributes* GetLineFormat() { return nullptr; }
  virtual void AttachTo(int boxIndex, int x, int y) {}
  virtual void Detach() {}
  virtual void Invalidate(ViewWindow* view) {}
  virtual int GetSubtreeFlag() const { return 0; }
  virtual bool HasSelectableParts() const { return false; }
  virtual bool IsVisible() const { return true; }
  virtual bool IsHidden() const { return false; }
  virtual bool IntersectsRect(const Rect& r) const { return false; }
  virtual bool ContainsPoint(int x, int y) const { return false; }
  virtual bool Intersects(const DiagramObject* other) const;
  virtual bool IsRectObject() const { return false; }
  virtual bool IsAnchored() const { return false; }
  virtual bool IsAnchoredTo(int boxIndex) const { return false; }
  virtual bool IsInPlaceActive() const { return false; }
  // An object that handles the mouse release itself; the view then leaves
  // the release alone.
  virtual int ClaimsMouse() const { return 0; }
  virtual void MoveBy(int dx, int dy, int flag) {}
  virtual void UpdateTextLayout() {}
  virtual void RemapAnchor(int oldIndex, int newIndex) {}
  virtual void Offset(int dx, int dy) {}
  // Applies every value of the snapshot that is not 32000.
  virtual void ApplyFormat(const ObjectFormat& format) {}
  virtual void SetText(const QString& text) {}
  virtual void SetAnchor(int boxIndex, int x, int y, int flag) {}
  virtual void SetRect(const Rect& r) {}
  // Brings the RGB copies of the style record up to date with the palette.
  virtual void UpdateStoredColors();
  virtual void Draw(CDC* dc) {}
  // Hidden objects never become selected.
  virtual void SetSelected(int value);
  virtual int SelectPartAt(int x, int y, int flags) { return 0; }
  // The object's stored form, which is also its clipboard form.
  virtual void Serialize(Archive& ar) {}

  quint8 GetKind() const { return m_kind; }
  void SetKind(quint8 kind) { m_kind = kind; }
  // The drawing level, 0 (back) to 14 (front).
  quint8 GetLayer() const { return m_level; }
  void SetLayer(quint8 level) { m_level = level; }
  bool IsSelected() const { return m_selected != 0; }
  bool IsMarked() const { return m_mark != 0; }
  quint8 GetMark() const { return m_mark; }
  void SetMark(quint8 mark) { m_mark = mark; }

  StyleAttributes& GetStyle() { return m_style; }
  const StyleAttributes& GetStyle() const { return m_style; }
  FillInfo& GetFill() { return m_fill; }
  const FillInfo& GetFill() const { return m_fill; }
  void SetFill(const FillInfo& fill) { m_fill = fill; }
  const TextStyle& GetTextStyle() const { return m_textFormat; }

  ObjectList* GetOwnerList() const;
  // The layer that owns the object's list; null outside a layer.
  DiagramModel* GetModel() const;
  // The controller that shows the object's layer, and its diagram view;
  // null outside a layer or a controller.
  ViewController* GetViewController() const;
  ViewWindow* GetViewWnd() const;
  static int GetFileVersion();

  // The font of an index in the layer's font table; null outside a layer.
  const LogFont* GetFont(int index) const;
  // The default font, replaced by the font of index when it exists; -1
  // stands for the object's own font.
  LogFont GetLogFont(int index) const;
  // The font's index in the layer's font table, added when new; -1 outside
  // a layer.
  int GetFontIndex(const LogFont& font) const;
  // The same for the font an imported text describes, on the default font.
  int GetFontIndexOf(const ImportedTextFormat& description) const;
  // Palette colour of a text colour index; -1 stands for the object's own.
  COLORREF GetTextColor(int index) const;
  // The grip square of a line point.
  static Rect GetPointGripRect(int x, int y);

  void SetTextContent(const TextContent& content);
  int GetSelectionType() const;

  // Level, rich text, fill, text format, then the style record.
  void WriteCommon(Archive& ar) const;
  // Nothing for documents of version 6313 and below, whose format record
  // the previous-version readers convert instead.
  void ReadCommon(Archive& ar);

 protected:
  // The pen of the smooth strokes: the stored line colour, the line width.
  Pen GetSmoothPen() const;

  MemoryBlock m_richText;
  // The fill's 2-byte fields fill the gap that the style record's odd size
  // leaves before the text format.
  StyleAttributes m_style;
  FillInfo m_fill;
  TextStyle m_textFormat;
  // Almost always empty: held apart, only once set.
  std::unique_ptr<QString> m_spareText;

  // --- Laid-out text: what the text layouts placed, kept for drawing.
  LaidOutText m_subObjects;

 public:
  SubObjectList& GetSubObjects() { return m_subObjects.Get(); }
  // Drops the laid-out text, which drawing lays out again.
  void ClearSubObjects() { m_subObjects.RemoveAll(); }
  const SubObjectList& GetSubObjects() const { return m_subObjects.Get(); }

 private:
  quint8 m_level = 0;
  quint8 m_kind = kNoKind;
  quint8 m_selected = 0;
  quint8 m_mark = 0;
};

}  // namespace vorrel

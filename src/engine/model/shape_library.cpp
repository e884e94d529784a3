/*
 * Turns a shape code into drawing, outline points and text areas. Read fills the shapes and groups
 * from an archive, which LoadBuiltIn opens on the shipped resource, and the other methods index
 * the shapes by code. User shapes live in a separate shared picture list and are reached through
 * codes from 1000 on. Changes of the shapes raise the revision, while the current shape code is
 * kept once for the program.
 */
#include "engine/model/shape_library.h"

#include "engine/model/fill_painter.h"
#include "engine/model/picture_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/cdc.h"

#include <QFile>

namespace vorrel {

namespace {

// Shape and group records hold at least their counts.
constexpr int kMinShapeRecord = 4;
constexpr int kMinGroupRecord = 8;

int g_currentShapeCode = 0;

}  // namespace

// Everything is read into locals and moved into the members at the end, so an exception on the way
// leaves the old shapes and groups in place. A count of 0 or less returns before the group count
// is read.
void ShapeLibrary::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return;
  ar.CheckCount(n, kMinShapeRecord);
  std::vector<std::unique_ptr<Shape>> shapes;
  shapes.reserve(n);
  for (qint32 i = 0; i < n; ++i) {
    auto shape = std::make_unique<Shape>();
    shape->Read(ar);
    shape->Normalise();
    shapes.push_back(std::move(shape));
  }
  const qint32 g = ar.ReadInt32();
  std::vector<ShapeGroup> groups;
  // The viewer offers no shape palette: it stops at the group count.
  if (g > 0 && !IsViewerBuild()) {
    ar.CheckCount(g, kMinGroupRecord);
    groups.resize(g);
    for (ShapeGroup& group : groups) {
      group.name = ar.ReadCountedString();
      const qint32 k = ar.ReadInt32();
      // A negative count is checked as 0, and the loop below then reads nothing; 4 is the size of
      // one code.
      ar.CheckCount(std::max(k, 0), 4);
      for (qint32 i = 0; i < k; ++i) group.codes.push_back(ar.ReadInt32());
    }
    if (GetUserShapes().GetCount() > 0) groups.push_back({QString::fromLatin1(kUserGroupName), UserShapeCodes()});
  }
  for (auto& shape : shapes) shape->RemoveStrayStrokes();
  m_shapes = std::move(shapes);
  m_groups = std::move(groups);
  ++m_revision;
}

void ShapeLibrary::LoadBuiltIn() {
  QFile resource(QString::fromLatin1(kBuiltInResourcePath));
  if (!resource.open(QIODevice::ReadOnly)) return;
  Archive ar(resource.readAll());
  Read(ar);
}

// The user pictures are not touched here. Pointers handed out by GetShape become invalid.
void ShapeLibrary::Clear() {
  m_shapes.clear();
  m_groups.clear();
  m_modified = true;
  ++m_revision;
}

const Shape* ShapeLibrary::GetShape(int code) const {
  if (code < 0 || code >= GetShapeCount()) return nullptr;
  return m_shapes[code].get();
}

PictureList& ShapeLibrary::GetUserShapes() const { return UserShapePictures(); }

void ShapeLibrary::DrawShape(CDC* dc, const Rect& rect, int code) {
  if (!HasShapes()) {
    dc->Rectangle(rect);
    return;
  }
  if (code == 0) return;
  if (code >= kFirstUserShapeCode) {
    const int n = code - kFirstUserShapeCode;
    PictureList& users = GetUserShapes();
    if (n <= users.GetCount()) {
      users.DrawByPosition(dc, rect, n);
      GetFillPainter().SetPrepared(false);
      return;
    }
  }
  if (code < 0 || code >= GetShapeCount()) code = 1;
  // Set before Draw so that code running inside it can ask for the shape: code 7 stores 8. Code 0
  // and user pictures leave the earlier value.
  g_currentShapeCode = code + 1;
  m_shapes[code]->Draw(dc, rect);
}

int ShapeLibrary::GetCurrentShapeCode() { return g_currentShapeCode; }

Point ShapeLibrary::GetOutlinePoint(int code, const Rect& rect, int x1, int y1, int x2, int y2) const {
  if (code < 0 || code >= GetShapeCount()) return Point(x2, y2);
  return m_shapes[code]->GetOutlinePoint(rect, Point(x1, y1), Point(x2, y2));
}

void ShapeLibrary::SetTextArea(int code, const Rect& rect, std::span<const Point> points) {
  if (code >= 0 && code < GetShapeCount()) m_shapes[code]->SetTextArea(rect, points);
  m_modified = true;
  ++m_revision;
}

ShapeLibrary& GetShapeLibrary() {
  static ShapeLibrary library;
  return library;
}

}  // namespace vorrel

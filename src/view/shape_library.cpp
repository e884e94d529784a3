/*
 * Reads box shapes and their groups from an archive and draws a shape by its code. Reading builds
 * complete new lists and only then puts them in place of the old ones. Drawing sends a code either
 * to the shared user pictures or to the library's own shapes, and notes the latter in a
 * program-wide value.
 */
#include "view/shape_library.h"

#include "model/picture_list.h"
#include "platform/archive.h"
#include "platform/cdc.h"
#include "view/fill_painter.h"

namespace vorrel {

namespace {

constexpr char kUserGroupName[] = "User Defined Shapes";
// Shape and group records hold at least their counts.
constexpr int kMinShapeRecord = 4;
constexpr int kMinGroupRecord = 8;

int g_currentShapeCode = 0;

}  // namespace

void ShapeLibrary::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return;
  ar.CheckCount(n, kMinShapeRecord);
  // Everything is read into local lists, so a read that ends early by an exception leaves the
  // library's present shapes and groups in place.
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
  if (g > 0) {
    ar.CheckCount(g, kMinGroupRecord);
    groups.resize(g);
    for (ShapeGroup& group : groups) {
      group.name = ar.ReadCountedString();
      const qint32 k = ar.ReadInt32();
      ar.CheckCount(std::max(k, 0), 4);
      for (qint32 i = 0; i < k; ++i) group.codes.push_back(ar.ReadInt32());
    }
    // User shapes are not part of the archive, so their group is made here from the shared list:
    // with three of them it gets the codes 1000, 1001 and 1002. An archive without groups gets no
    // user group either.
    if (const int users = GetUserShapes().GetCount(); users > 0) {
      ShapeGroup user{QString::fromLatin1(kUserGroupName), {}};
      for (int i = 0; i < users; ++i) user.codes.push_back(kFirstUserShapeCode + i);
      groups.push_back(std::move(user));
    }
  }
  for (auto& shape : shapes) shape->RemoveStrayStrokes();
  m_shapes = std::move(shapes);
  m_groups = std::move(groups);
}

void ShapeLibrary::LoadBuiltIn() {
  Archive ar(BuiltInResource());
  Read(ar);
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
      // This path returns before any library shape is drawn, so the prepared state is cleared
      // here.
      GetFillPainter().SetPrepared(false);
      return;
    }
  }
  // User codes with no picture end up here too: with 3 user shapes and a library of 50, code 1005
  // is drawn as shape 1 and noted as 2.
  if (code < 0 || code >= GetShapeCount()) code = 1;
  g_currentShapeCode = code + 1;
  m_shapes[code]->Draw(dc, rect);
}

int ShapeLibrary::GetCurrentShapeCode() { return g_currentShapeCode; }

ShapeLibrary& GetShapeLibrary() {
  static ShapeLibrary library;
  return library;
}

}  // namespace vorrel

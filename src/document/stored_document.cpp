#include "document/stored_document.h"

#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/object_colors.h"
#include "model/picture_list.h"
#include "platform/archive.h"
#include "view/shape_library.h"

#include <QHash>

namespace vorrel {

namespace {
constexpr int kFirstUserShapeCode = ShapeLibrary::kFirstUserShapeCode;

template <typename Fn>
void ForEachUserShapeBox(const StoredDocument& document, Fn fn) {
  for (const auto& layer : document.layers) {
    BoxList* boxes = layer->GetBoxList();
    if (!boxes) continue;
    for (Box* box : boxes->GetBoxes()) {
      if (box->GetFormat().GetShapeCode() >= kFirstUserShapeCode) fn(*box);
    }
  }
}
}  // namespace

StoredDocument::StoredDocument() = default;

// The page layout may point at a layer, so it stays until the layers are gone.
StoredDocument::~StoredDocument() {
  pageLayout.SetLayer(nullptr);
  layers.clear();
}

void StoredDocument::PrepareWrite() {
  PictureList& shapes = UserShapePictures();
  shapes.RenumberObjects();
  shapes.SetMarkAll(0);
  ForEachUserShapeBox(*this, [&shapes](Box& box) {
    if (Picture* shape = shapes.SetPosition(box.GetFormat().GetShapeCode() - kFirstUserShapeCode))
      shape->SetMark(1);
  });
  shapes.PrepareWrite();
  for (const auto& layer : layers) layer->PrepareWrite();
}

void StoredDocument::FinishRead() {
  if (!customColours.isEmpty()) {
    Archive colours(customColours);
    ReadCustomColors(colours);
    customColours.clear();
  }
  if (userShapes.isEmpty()) return;
  PictureList& shapes = UserShapePictures();
  Archive stored(userShapes);
  shapes.Read(stored);
  userShapes.clear();
  // The first place recorded for each stored position.
  QHash<int, int> moves;
  for (const Point& move : shapes.GetIdMap()) {
    if (!moves.contains(move.x)) moves.insert(move.x, move.y);
  }
  ForEachUserShapeBox(*this, [&moves](Box& box) {
    const auto move = moves.constFind(box.GetFormat().GetShapeCode() - kFirstUserShapeCode);
    if (move != moves.cend()) box.GetFormat().SetShapeCode(kFirstUserShapeCode + move.value());
  });
  shapes.ClearIdMap();
  // The library's group of user shapes is rebuilt here once the library
  // has groups of its own.
}

}  // namespace vorrel

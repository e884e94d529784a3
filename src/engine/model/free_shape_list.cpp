/*
 * Moves free shapes in and out of archives and keeps them in step with the boxes they hang on.
 * Reading and pasting build a separate list first and hand it over in one go by TakeShapesFrom, so
 * an error on the way leaves the shapes here untouched. Anchors are box positions, not pointers,
 * so the methods that fetch a box by anchor check it against the box count first. Labels are
 * refreshed from the box's description together with the formatted text of its DESCRIPTION
 * statement, which is gathered into a map once per pass.
 */
#include "engine/model/free_shape_list.h"

#include "engine/model/box.h"
#include "engine/model/box_description_label.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/page_grid.h"
#include "engine/model/picture_list.h"
#include "engine/model/property_record.h"
#include "engine/platform/archive.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace vorrel {

namespace {

// No stored form of a shape is shorter: centre, half size and at least the
// picture index, anchor, format and text count after them.
constexpr qint64 kSmallestStoredShape = 40;
// Where a picture pasted from the clipboard starts, before it is fitted
// into the page.
constexpr Rect kPastedPictureRect{10, 10, 200, 200};

BoxList* BoxesOf(const DiagramModel* model) { return model ? model->GetBoxList() : nullptr; }

// Without a box list the count is 0, so a test of an index against it fails before the null list
// is touched.
int BoxCount(BoxList* boxes) { return boxes ? static_cast<int>(boxes->GetIndexArray().size()) : 0; }

}  // namespace

template <typename Fn>
void FreeShapeList::ForEachShape(Fn fn) {
  // The cast is unchecked: it relies on this list holding nothing but FreeShape objects, which
  // AddShape and TakeShapesFrom keep up.
  ForEachObject([&fn](DiagramObject* o) { fn(static_cast<FreeShape*>(o)); });
}

FreeShape* FreeShapeList::FirstShape() const { return static_cast<FreeShape*>(GetFirst()); }

FreeShape* FreeShapeList::NextShape(const FreeShape* shape) {
  return shape ? static_cast<FreeShape*>(shape->GetNext()) : nullptr;
}

FreeShape* FreeShapeList::AddShape(FreeShape* shape) {
  Add(shape);
  return shape;
}

void FreeShapeList::TakeShapesFrom(FreeShapeList& other) {
  // The first element is fetched anew on each turn, since unlinking changes the list under the
  // walk. Unlinking comes before adding so that an element is never in two lists, and other ends
  // up empty.
  while (ListElement* e = other.GetFirst()) {
    other.Unlink(e);
    Add(e);
  }
}

FreeShape* FreeShapeList::FindText(const QString& text, const FreeShape* start, bool matchCase) {
  if (text.isEmpty()) return nullptr;
  const QString wanted = matchCase ? text : text.toUpper();
  // The search begins behind start, so passing the last hit finds the next one. It does not wrap
  // round to the beginning.
  FreeShape* shape = start ? NextShape(start) : FirstShape();
  for (; shape; shape = NextShape(shape)) {
    const QString own = matchCase ? shape->GetText() : shape->GetText().toUpper();
    if (own.contains(wanted)) return shape;
  }
  return nullptr;
}

void FreeShapeList::PasteFromArchive(Archive& ar) {
  // Old marks go before the pasted shapes get theirs, so that afterwards only the pasted ones are
  // marked.
  SetMarkAll(0);
  ar.ReadInt32();  // the kind, which the caller has read
  const qint32 count = ar.ReadInt32();
  // The count comes from the block and sizes the vector below, so it is checked before the cast,
  // which would turn a negative number into a huge one.
  ar.CheckCount(count, kSmallestStoredShape);
  // Everything is read aside first, so that a damaged block pastes nothing.
  FreeShapeList pasted(GetModel());
  std::vector<std::unique_ptr<Picture>> pictures(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    FreeShape* shape = pasted.AddShape(new FreeShape);
    ReadFreeShape(ar, *shape);
    // A picture follows its shape's record only when the stored index is positive, as
    // FreeShape::Serialize writes it. Both sides must keep to this test, or every later read
    // starts at the wrong place.
    if (shape->GetPictureIndex() <= 0) continue;
    auto picture = std::make_unique<Picture>();
    ReadPicture(ar, *picture);
    pictures[static_cast<std::size_t>(i)] = std::move(picture);
  }
  DiagramModel* model = GetModel();
  std::size_t i = 0;
  // The counter runs in step with the list, so pictures[i] belongs to the i-th shape read. The
  // stored index has no meaning in this layer and is replaced by the one AddUnique returns, or by
  // 0 without a model.
  for (FreeShape* shape = pasted.FirstShape(); shape; shape = NextShape(shape), ++i) {
    shape->SetMark(1);
    if (!pictures[i]) continue;
    shape->SetPictureIndex(model ? model->GetPictureList().AddUnique(std::move(pictures[i])) : 0);
  }
  TakeShapesFrom(pasted);
}

int FreeShapeList::ApplyPropertiesToSelected(const PropertyRecord& record) {
  int sized = 0;
  ForEachShape([&](FreeShape* shape) {
    if (!shape->IsSelected()) return;
    shape->ApplyProperties(record);
    // The width alone tells whether the record carries a size; the height is not looked at.
    if (record.halfSize.cx == PropertyRecord::kUnchanged) return;
    shape->SetHalfSize(record.halfSize);
    sized = 1;
  });
  return sized;
}

void FreeShapeList::UpdateAnchors(int flag) {
  BoxList* boxes = BoxesOf(GetModel());
  const int n = BoxCount(boxes);
  ForEachShape([&](FreeShape* shape) {
    if (!shape->IsAnchored()) return;
    const AnchorInfo anchor = shape->GetAnchor();
    // Detaching comes before any use of boxes, which may be null when n is 0.
    if (anchor.boxIndex >= n) {
      shape->Detach();
      return;
    }
    const Point c = boxes->GetAt(anchor.boxIndex)->GetCenter();
    // With the flag the shape stays where it is and is attached again from the box's present
    // centre. Without it the stored offset places the shape: a box centre of (100, 50) and an
    // offset of (30, -10) put the shape's centre at (130, 40).
    if (flag)
      shape->AttachTo(anchor.boxIndex, c.x, c.y);
    else
      shape->SetCenter(c + anchor.offset);
  });
}

void FreeShapeList::SetAnchorRemapped(int value) {
  ForEachShape([value](FreeShape* shape) { shape->SetAnchorRemapped(value); });
}

namespace {

// The first DESCRIPTION statement of each box, looked up once.
std::unordered_map<int, const ScriptStatement*> DescriptionStatements(DiagramModel* model) {
  std::unordered_map<int, const ScriptStatement*> statements;
  if (!model) return statements;
  const ScriptStatementList& list = model->GetStatements();
  for (int i = 0; i < list.GetCount(); ++i) {
    const ScriptStatement* s = list.GetAt(i);
    // An entry already in the map is left alone by emplace, so of two statements for one box the
    // earlier counts. The map points into the model's statement list and must not outlive a change
    // to it.
    if (s->m_kind == kKeywordDescription && s->m_box >= 0) statements.emplace(s->m_box, s);
  }
  return statements;
}

// What UpdateTextLayout does with the runs it made: a shape sized by its
// text takes their size around its centre.
void FitToRuns(FreeShape& shape) {
  if (!shape.IsSizedByText()) return;
  const SubObjectList& runs = shape.GetSubObjects();
  const Point centre = shape.GetCenter();
  const Rect r = shape.GetRect();
  shape.SetRect(Rect(r.left, r.top, r.left + runs.GetWidestLine(), r.top + runs.GetTotalHeight()));
  // SetRect keeps the top-left corner, so the centre has to be put back. A shape 80 by 20 around
  // (100, 100) with runs 40 by 30 first becomes (60, 90) to (100, 120), then (80, 85) to (120,
  // 115).
  shape.SetCenter(centre);
}

}  // namespace

void FreeShapeList::RefreshDescriptionLabels() {
  DiagramModel* model = GetModel();
  BoxList* boxes = BoxesOf(model);
  const int n = BoxCount(boxes);
  // The labels are collected before any work on them, because the loop below deletes some and the
  // list must not change while it is being walked.
  std::vector<FreeShape*> labels;
  ForEachShape([&labels](FreeShape* shape) {
    if (shape->IsDescriptionLabel()) labels.push_back(shape);
  });
  if (labels.empty()) return;
  const auto statements = DescriptionStatements(model);
  for (FreeShape* label : labels) {
    const int index = label->GetAnchor().boxIndex;
    if (index < 0 || index >= n) {
      delete label;
      continue;
    }
    Box* box = boxes->GetAt(index);
    const QString description = box->GetDescription();
    if (description.isEmpty()) {
      // The box's label side is cleared along with the label, so the box does not go on claiming a
      // label it no longer has.
      box->GetFormat().Set(BoxFormat::Field::DescriptionSide, 0);
      delete label;
      continue;
    }
    const auto found = statements.find(index);
    const MemoryBlock* stored = found == statements.end() ? nullptr : &found->second->m_data;
    // Laying the text out is nearly all the cost of a refresh, which comes
    // after every rebuild: a label that still holds the runs of its text
    // and formatted text keeps them, and only takes their size again.
    if (label->GetText() == description && !label->GetSubObjects().IsEmpty() &&
        (!stored || *label->GetRichText() == *stored)) {
      FitToRuns(*label);
      continue;
    }
    // Formatted text and plain text are both set before the layout, which makes its runs from
    // them. Without a stored statement the label keeps the formatted text it has.
    if (stored) *label->GetRichText() = *stored;
    label->SetText(description);
    label->UpdateTextLayout();
  }
}

void FreeShapeList::RefreshBoxLabels() {
  DiagramModel* model = GetModel();
  BoxList* boxes = BoxesOf(model);
  if (!boxes) return;
  std::unordered_map<int, FreeShape*> labels;
  ForEachShape([&labels](FreeShape* shape) {
    // If several labels hang on one box, emplace keeps the first in list order, the same one
    // FindDescriptionLabel returns.
    if (shape->IsAnchored() && shape->IsDescriptionLabel()) labels.emplace(shape->GetAnchor().boxIndex, shape);
  });
  if (labels.empty()) return;
  const auto statements = DescriptionStatements(model);
  for (Box* box : boxes->GetBoxes()) {
    const auto label = labels.find(box->GetPosition());
    if (label == labels.end()) continue;
    const auto statement = statements.find(box->GetPosition());
    RefreshDescriptionLabel(*box, label->second, statement == statements.end() ? nullptr : &statement->second->m_data);
  }
}

FreeShape* FreeShapeList::FindDescriptionLabel(int boxIndex) {
  for (FreeShape* shape = FirstShape(); shape; shape = NextShape(shape)) {
    if (shape->IsAnchored() && shape->IsAnchoredTo(boxIndex) && shape->IsDescriptionLabel()) return shape;
  }
  return nullptr;
}

Point FreeShapeList::GetAnchoredTopLeft() {
  // Starting from the origin means that only shapes reaching into negative coordinates move the
  // corner: lefts of 40 and -15 give -15, while 40 and 60 give 0.
  Point corner;
  for (FreeShape* shape = FirstShape(); shape; shape = NextShape(shape)) {
    if (!shape->IsAnchored()) continue;
    const Rect r = shape->GetRect();
    corner.x = std::min(corner.x, r.left);
    corner.y = std::min(corner.y, r.top);
  }
  return corner;
}

int FreeShapeList::PasteClipboardPicture() {
  DiagramModel* model = GetModel();
  if (!model) return 0;
  const int id = model->GetPictureList().PasteFromClipboard();
  if (id <= 0) return 0;
  const Size page = model->GetPageGrid().GetPageSizeAsSize();
  auto* shape = new FreeShape(FitRectToSize(kPastedPictureRect, page.cx, page.cy));
  shape->SetShapeType(FreeShapeType::Picture);
  shape->SetPictureIndex(id);
  AddShape(shape);
  return 1;
}

// Marks are only set here, never cleared, so a caller who wants to tell used from unused pictures
// has to clear them beforehand.
void FreeShapeList::MarkUsedPictures() {
  DiagramModel* model = GetModel();
  if (!model) return;
  PictureList& pictures = model->GetPictureList();
  for (FreeShape* shape = FirstShape(); shape; shape = NextShape(shape)) {
    if (shape->GetPictureIndex() == 0) continue;
    if (Picture* picture = pictures.FindById(shape->GetPictureIndex())) picture->SetMark(1);
  }
}

bool FreeShapeList::IsPictureUsed(int id) const {
  for (const FreeShape* shape = FirstShape(); shape; shape = NextShape(shape)) {
    if (shape->GetPictureIndex() == id) return true;
  }
  return false;
}

void FreeShapeList::WriteFreeShapes(Archive& ar, FreeShapeList& list) {
  const int count = list.GetCount();
  // An empty list writes not even a zero count, whereas ReadFreeShapes always reads one. The
  // reading side must therefore know from elsewhere whether the section is there.
  if (count == 0) return;
  ar.WriteInt32(count);
  for (const FreeShape* shape = list.FirstShape(); shape; shape = NextShape(shape)) WriteFreeShape(ar, *shape);
}

void FreeShapeList::ReadFreeShapes(Archive& ar, FreeShapeList& list) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kSmallestStoredShape);
  // The temporary list gets the target's model, and each shape joins it before it is read, because
  // the corner form asks the shape for its model to store a picture.
  FreeShapeList read(list.GetModel());
  for (qint32 i = 0; i < count; ++i) read.AddShape(new FreeShape);
  for (FreeShape* shape = read.FirstShape(); shape; shape = NextShape(shape)) ReadFreeShape(ar, *shape);
  list.TakeShapesFrom(read);
}

}  // namespace vorrel

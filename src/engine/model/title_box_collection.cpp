/*
 * Holds the layer's title in a box list whose first element is taken as the title box. Rebuild
 * creates, updates or deletes that box from the script lines. GetContentTop reads the box's
 * rectangle as it stands, so Rebuild and EnsureLayout have to run first for the result to fit the
 * current text. Write and Read store the boxes behind a count.
 */
#include "engine/model/title_box_collection.h"

#include "engine/model/box_record.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/model/title_box.h"
#include "engine/platform/archive.h"
#include "engine/script/script_line_list.h"
#include "engine/util/drawing_globals.h"

#include <memory>
#include <vector>

namespace vorrel {

namespace {
// The fewest bytes a stored box record takes, for the count check.
constexpr qint64 kMinTitleRecordSize = 72;
}  // namespace

TitleBoxCollection::TitleBoxCollection(DiagramModel* model) : BoxList(model) {}

TitleBoxCollection::~TitleBoxCollection() = default;

// The cast holds only as long as nothing but TitleBox objects is added to this list.
TitleBox* TitleBoxCollection::GetTitleBox() const { return static_cast<TitleBox*>(GetFirst()); }

void TitleBoxCollection::Rebuild(ScriptLineList& lines) {
  QString title;
  const int last = lines.GetTitleText(title);
  TitleBox* box = GetTitleBox();
  if (title.isEmpty()) {
    if (box) {
      Remove(box);
      delete box;
    }
    lines.SetPosition(0);
    return;
  }
  // An existing box is reused, so its place and format outlast a rebuild, and unchanged text is
  // not set again.
  if (box) {
    if (box->GetText() != title) box->SetText(title);
  } else {
    box = new TitleBox(title);
    AddBox(box);
    box->PlaceDefault();
  }
  box->SetFirstScriptLine(0);
  box->SetLastScriptLine(last);
}

int TitleBoxCollection::GetContentTop() const {
  const TitleBox* box = GetTitleBox();
  if (!box) return kDefaultContentTop;
  // The pending moves are taken off, so shifting the title does not push the diagram. A bottom of
  // 100 with a box move of 20 counts as 80 and gives 80 + 34 = 114; a bottom of 67 or less gives
  // 67.
  const int a = box->GetRect().bottom - box->GetBoxMove().y - box->GetClusterMove().y;
  return a > kDefaultContentTop ? a + kContentGap : kDefaultContentTop;
}

void TitleBoxCollection::DrawAll(CDC* dc) {
  TitleBox* box = GetTitleBox();
  if (box && box->GetLayer() == CurrentDrawingLevel()) box->Draw(dc);
}

void TitleBoxCollection::EnsureLayout() {
  TitleBox* box = GetTitleBox();
  if (box && !box->HasPlacedRuns()) box->UpdateTextLayout();
}

int TitleBoxCollection::ApplyFormat() {
  int moved = 0;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<TitleBox*>(e);
    if (!box->IsSelected()) continue;
    const Point before = box->GetCenter();
    box->UpdateTextLayout();
    if (box->GetCenter() != before) moved = 1;
  }
  return moved;
}

void TitleBoxCollection::ApplyPropertiesToSelected(const PropertyRecord& record) {
  BoxList::ApplyPropertiesToSelected(record);
  // Runs after the base class has applied the record, because a new font or margin can change the
  // size of the text.
  ApplyFormat();
}

Point TitleBoxCollection::GetDefaultCentre() const {
  int width = PageGrid::kDefaultPageWidth;
  int height = PageGrid::kDefaultPageHeight;
  if (DiagramModel* model = GetModel()) model->GetPageGrid().GetPageSize(&width, &height);
  return {width / 2, kDefaultCentreY};
}

void TitleBoxCollection::Write(Archive& ar) const {
  std::vector<const TitleBox*> boxes;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) boxes.push_back(static_cast<const TitleBox*>(e));
  if (boxes.empty()) return;
  ar.WriteInt32(static_cast<qint32>(boxes.size()));
  for (const TitleBox* box : boxes) WriteBox(ar, *box);
}

void TitleBoxCollection::Read(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  if (count <= 0) return;
  ar.CheckCount(count, kMinTitleRecordSize);
  // The boxes stay owned here until every record has been read. If ReadBox throws, they are freed
  // and the list is as it was; release then hands each one to the list.
  std::vector<std::unique_ptr<TitleBox>> boxes;
  for (qint32 i = 0; i < count; ++i) {
    boxes.push_back(std::make_unique<TitleBox>());
    ReadBox(ar, *boxes.back());
  }
  for (auto& box : boxes) AddBox(box.release());
}

Archive& operator<<(Archive& ar, const TitleBoxCollection& titles) {
  titles.Write(ar);
  return ar;
}

Archive& operator>>(Archive& ar, TitleBoxCollection& titles) {
  titles.Read(ar);
  return ar;
}

}  // namespace vorrel

// Locked box positions set from the box menu and kept after a drag, and
// files dropped from the desktop onto the diagram.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/model/picture_list.h"
#include "engine/model/rect_object.h"
#include "engine/platform/work_files.h"
#include "engine/util/file_filter_list.h"
#include "engine/view/document_opener.h"
#include "engine/view/drop_questions.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QImage>

namespace vorrel {

namespace {

constexpr int kLockOffCommand = 33434;
constexpr int kLockRelativeCommand = 33436;

// A dropped picture becomes an object of this size, centred on the point.
constexpr int kDroppedPictureWidth = 160;
constexpr int kDroppedPictureHeight = 240;

bool IsLockedBox(const Box* box) {
  const int mode = box->GetPositionLock();
  return mode == kLockAbsolute || mode == kLockRelative;
}

// A coordinate beyond the pages is taken back to the middle of them.
int KeepOnPages(int coordinate, int total) { return coordinate > total ? total / 2 : coordinate; }

}  // namespace

// --- Locked positions.

void ViewController::SetPositionLockOfSelection(int commandId) {
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes || !m_selection.GetCurrentObject()) return;
  if (commandId < kLockOffCommand || commandId > kLockRelativeCommand) return;
  const int mode = commandId - kLockOffCommand;
  RecordUndo(kUndoLockPositions, -1, boxes, 0, 0, -1, QString());
  for (Box* box : boxes->GetBoxes()) {
    if (!box->IsSelected()) continue;
    if (mode == kLockRelative && box->GetPositionLock() == kLockAbsolute)
      SetRelativeLock(box);
    else
      box->ApplyPositionLock(mode);
  }
  // The boxes are set first, so that the list's flag and the new layout
  // see the locks as they now are.
  boxes->UpdateLockFlagAndRelayout(mode);
}

void ViewController::SetRelativeLock(Box* box) {
  if (box) box->ApplyPositionLock(kLockRelative);
}

int ViewController::StoreLockedPositions() {
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return 0;
  int changed = 0;
  for (Box* box : boxes->GetBoxes()) {
    const int mode = box->GetPositionLock();
    if (mode != kLockRelative && !(box->IsSelected() && IsLockedBox(box))) continue;
    // The centre of now is the place the layout keeps, and the box's
    // offsets of now are the reference of a relative lock.
    box->ApplyPositionLock(mode);
    box->SaveRebuildPosition();
    changed = 1;
  }
  return changed;
}

int ViewController::GetLockToggleMode() {
  const int selected = m_selection.GetCount();
  const DiagramObject* current = m_selection.GetCurrentObject();
  if (selected == 0) return current && current->GetKind() == kBoxKind && current->IsHidden() ? 1 : 0;
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return 1;
  int selectedBoxes = 0;
  int lockedBoxes = 0;
  for (const Box* box : boxes->GetBoxes()) {
    if (!box->IsSelected()) continue;
    ++selectedBoxes;
    if (IsLockedBox(box)) ++lockedBoxes;
  }
  return selectedBoxes > 0 && lockedBoxes == selectedBoxes ? 0 : 1;
}

int ViewController::AnySelectedBoxUnlocked() const {
  const DiagramObject* current = m_selection.GetCurrentObject();
  if (m_selection.GetCount() == 0) return current && current->GetKind() == kBoxKind && current->IsHidden() ? 1 : 0;
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return 0;
  for (const Box* box : boxes->GetBoxes())
    if (box->IsSelected() && !IsLockedBox(box)) return 1;
  return 0;
}

// --- Dropped files.

int ViewController::AskDocumentDrop(const QString& path) {
  return m_dropQuestions ? m_dropQuestions->AskOpenOrAttach(path) : kDropCancel;
}

int ViewController::AskPictureDrop(const QString& path) {
  return m_dropQuestions ? m_dropQuestions->AskBackgroundOrAttach(path) : kDropCancel;
}

void ViewController::DropFile(Point point, const QString& path) {
  DiagramModel* model = GetModel();
  if (!model || path.isEmpty()) return;
  const bool isDocument = FileFilterList(FileFilterList::kOpenAnyDocument).IsKnownFile(path);
  const bool isPicture = FileFilterList(FileFilterList::kPictures).IsKnownFile(path);
  DiagramObject* hit = m_selection.HitTest(point.x, point.y);
  if (hit && hit->GetKind() == kBoxKind) {
    Box* box = static_cast<Box*>(hit);
    BoxList* boxes = model->GetBoxList();
    if (isDocument) {
      const int choice = AskDocumentDrop(path);
      if (choice == kDropCancel) return;
      if (choice == kDropOpenIt) {
        DocumentOpener::Current().OpenDocument(path);
        return;
      }
    } else if (isPicture) {
      const int choice = AskPictureDrop(path);
      if (choice == kDropCancel) return;
      if (choice == kDropBoxBackground) {
        // The picture goes into the layer as a bitmap of a work file, so the
        // dropped file itself is never kept open or changed.
        const QString bitmap = MakeTempFileName(QStringLiteral("bmp"));
        const QImage image(path);
        if (!bitmap.isEmpty() && !image.isNull()) image.save(bitmap, "BMP");
        m_selection.SelectObject(box, 0);
        const int id = model->GetPictureList().LoadFromFile(bitmap, m_notice);
        if (boxes && id > 0) boxes->SetPictureOfSelected(id);
        InvalidateView();
        return;
      }
    }
    box->AddAttachment(path);
    if (boxes) boxes->CollectBoxesWithAttachments();
    InvalidateView();
    return;
  }
  if (isDocument) {
    DocumentOpener::Current().OpenDocument(path);
    return;
  }
  if (!isPicture) return;
  m_selection.SelectObject(nullptr, 0);
  m_tracker.Reset();
  m_tracker.SetTool(MouseTracker::kPictureTool);
  int totalWidth = 0;
  int totalHeight = 0;
  model->GetPageGrid().GetTotalWidthHeight(&totalWidth, &totalHeight);
  const Point centre(KeepOnPages(point.x, totalWidth), KeepOnPages(point.y, totalHeight));
  const Point topLeft(centre.x - kDroppedPictureWidth / 2, centre.y - kDroppedPictureHeight / 2);
  m_tracker.SetAnchorPoints(topLeft, Point(topLeft.x + kDroppedPictureWidth, topLeft.y + kDroppedPictureHeight));
  m_tracker.CreateObject(path);
}

}  // namespace vorrel

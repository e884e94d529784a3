// The services around boxes whose place the user fixed, before and after
// an operation that rearranges the whole diagram (direction, centring, the
// artists): absolutely locked boxes may not stay where they are, so the
// user is asked to let them become relatively locked.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/rect_object.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"

#include <vector>

namespace vorrel {

namespace {
constexpr int kUnlockAbsoluteQuestion = 240;
}  // namespace

int ViewController::MarkLockedBoxes() {
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return 0;
  int absolute = 0;
  for (Box* box : boxes->GetBoxes()) {
    box->SetPendingLock(kLockOff);
    const int mode = box->GetPositionLock();
    if (mode == kLockAbsolute || mode == kLockRelative) box->SetPendingLock(kLockRelative);
    if (mode == kLockAbsolute) absolute = 1;
  }
  return absolute;
}

int ViewController::UnlockAbsoluteLocks(int keepLocks) {
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return 1;
  const std::vector<Box*> all = boxes->GetBoxes();
  std::vector<int> pending;
  pending.reserve(all.size());
  for (const Box* box : all) pending.push_back(box->GetPendingLock());
  if (MarkLockedBoxes()) {
    if (m_notice && !m_notice->AskYesNo(LoadResourceString(kUnlockAbsoluteQuestion))) {
      // Declining leaves every box as it was, its pending mode too.
      for (size_t i = 0; i < all.size(); ++i) all[i]->SetPendingLock(pending[i]);
      return 0;
    }
    if (!keepLocks) boxes->ClearPositionLock(kLockAbsolute);
  }
  if (!keepLocks) boxes->ClearPositionLock(kLockRelative);
  return 1;
}

void ViewController::ReapplyRelativeLocks() {
  DiagramModel* model = GetModel();
  if (BoxList* boxes = model ? model->GetBoxList() : nullptr) boxes->ApplyPendingPositionLock(kLockRelative);
}

}  // namespace vorrel

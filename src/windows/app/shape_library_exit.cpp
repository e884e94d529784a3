/*
 * Offers to save the user shapes when the shape library has unsaved changes, and tells the caller
 * how the question was answered.
 */
#include "windows/app/shape_library_exit.h"

#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/string_table.h"
#include "windows/model/picture_dialogs.h"

#include <QMessageBox>

namespace vorrel {

namespace {

constexpr int kShapesModifiedQuestionId = 6310;

}  // namespace

bool AskToSaveShapeLibrary(QWidget* parent) {
  ShapeLibrary& library = GetShapeLibrary();
  if (!library.IsModified()) return false;
  const auto answer = QMessageBox::question(parent, QString(), LoadResourceString(kShapesModifiedQuestionId),
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return false;
  if (library.GetUserShapes().GetCount() > 0) SaveUserShapePictures(parent);
  // Reached on Yes even with no user shapes to write: the result reports the answer, not that a
  // save took place.
  return true;
}

}  // namespace vorrel

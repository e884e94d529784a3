// What the layer's stored sections hold beside its ordered array.

#include "document/diagram_model.h"

#include "model/box.h"
#include "model/box_list.h"
#include "model/picture_list.h"
#include "platform/string_table.h"

namespace vorrel {

namespace {
enum FieldCaptionString {
  kElementTypeCaption = 326,
  kNameCaption = 197,
  kDescriptionCaption = 202,
  kIdentifierCaption = 6838,
};
}  // namespace

QStringList DiagramModel::GetDefaultFieldCaptions() {
  QStringList captions;
  // The order of this list, not of the enum, is the order of the captions.
  for (int id : {kElementTypeCaption, kNameCaption, kDescriptionCaption, kIdentifierCaption})
    captions.append(LoadResourceString(id));
  return captions;
}

void DiagramModel::PrepareWrite() {
  PictureList& pictures = GetPictureList();
  // Clearing all marks first drops those left by an earlier write, whose boxes may since have
  // changed their pictures.
  pictures.SetMarkAll(0);
  if (BoxList* boxes = GetBoxList()) {
    for (Box* box : boxes->GetBoxes()) {
      // An index of 0 or less means that the box shows no picture.
      if (box->GetPictureIndex() <= 0) continue;
      if (Picture* picture = pictures.FindById(box->GetPictureIndex())) picture->SetMark(1);
    }
  }
}

}  // namespace vorrel

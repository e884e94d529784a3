/*
 * Checks that CollectAttachmentPaths appends to the list it is given, box by box in list order and
 * within a box in the order the paths were added, and that a last argument of 1 keeps only the
 * .vrd paths, in upper or lower case.
 */
#include "engine/view/attachment_paths.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

TEST(CollectAttachmentPaths, WalksTheBoxesOfTheCurrentLayerInListOrder) {
  using namespace vorrel;
  ViewController controller;
  QStringList paths{QStringLiteral("kept")};
  CollectAttachmentPaths(&controller, paths, 0);
  EXPECT_EQ(paths, QStringList{QStringLiteral("kept")}) << "an empty layer, nothing to add";

  DiagramModel& model = *controller.GetModel();
  // The middle box has no attachments and must add nothing.
  for (const QStringList& attachments : {QStringList{"C:\\a\\Plan.VRD", "notes.txt"}, QStringList{},
                                         QStringList{"http://example.org", "b.vrd"}}) {
    auto* box = new Box;
    for (const QString& path : attachments) box->AddAttachment(path);
    model.GetBoxList()->AddBox(box);
  }
  CollectAttachmentPaths(&controller, paths, 0);
  EXPECT_EQ(paths, (QStringList{"kept", "C:\\a\\Plan.VRD", "notes.txt", "http://example.org", "b.vrd"}));
  // A fresh list, since the call appends and would otherwise follow the paths collected above.
  QStringList documents;
  CollectAttachmentPaths(&controller, documents, 1);
  EXPECT_EQ(documents, (QStringList{"C:\\a\\Plan.VRD", "b.vrd"}));
}

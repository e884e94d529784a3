/*
 * Checks that refreshing the current layer rebuilds its title box from the compiled script, sends
 * the warnings to the frame and clears the pending state. The layer must be made current and its
 * script compiled before the refresh.
 */
#include "view/view_controller.h"

#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "platform/message_target.h"
#include "script/script_compiler.h"
#include "script/title_box.h"
#include "script/title_box_collection.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class WarningFrame : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    // The message carries a pointer to a QString, which is copied here so that the text outlives
    // the call.
    if (id == kMsgSyntaxWarnings && wParam == 1) texts.push_back(*reinterpret_cast<const QString*>(lParam));
    return 0;
  }
  std::vector<QString> texts;
};

TEST(ViewControllerRefresh, RebuildsTheCurrentLayerAndHandsItsWarningsToTheFrame) {
  ViewController controller;
  EXPECT_EQ(controller.GetLayerList().GetController(), &controller);
  // No model has been set yet, which gives -1.
  EXPECT_EQ(controller.RefreshModel(), -1);

  WarningFrame frame;
  controller.SetFrame(&frame);
  DiagramModel* layer = controller.GetLayerList().AddLayer();
  controller.SetModel(layer);
  layer->SetScriptText(QStringLiteral("Orders\r\n\r\n[NOTHING]\r\n"));
  layer->GetCompiler().Compile(layer->GetScriptText());
  // Both states are raised by hand, so the zeros checked below come from the refresh.
  layer->SetScriptState(2);
  controller.SetEditPending(1);

  controller.RefreshModel();
  ASSERT_EQ(frame.texts.size(), 1u);
  // "[NOTHING]" is on the third line, after the title and an empty line.
  EXPECT_TRUE(frame.texts[0].startsWith("line=   3 :")) << frame.texts[0].toStdString();
  EXPECT_EQ(frame.texts[0], layer->GetWarningText());
  ASSERT_NE(layer->GetTitleBoxes()->GetTitleBox(), nullptr);
  EXPECT_EQ(layer->GetTitleBoxes()->GetTitleBox()->GetText(), "Orders\r\n");
  EXPECT_EQ(layer->GetScriptState(), 0);
  EXPECT_EQ(controller.GetEditPending(), 0);
}

}  // namespace
}  // namespace vorrel

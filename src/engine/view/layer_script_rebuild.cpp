#include "engine/view/layer_script_rebuild.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/script_writer.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line_item.h"
#include "engine/view/view_controller.h"

namespace vorrel {

QString RebuildLayerFromItsTree(ViewController& controller, DiagramModel& model, bool gotoLogic) {
  LineList* connectors = model.GetConnectorLines();
  LineList* gotoLines = model.GetGotoLines();
  ScriptCompiler& compiler = model.GetCompiler();
  compiler.GenerateScript();
  // The generated script's first line is its title, with its line end.
  if (gotoLogic) compiler.InsertAt(1, ScriptLineItem(FormatBracketKeyword(GetKeywordText(kKeywordGotoLogic))));
  controller.GetLayerList().SetNextLabelNumber((gotoLines ? gotoLines->GetCount() : 0) + 1);
  const QString script = compiler.GetText();

  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  model.GetBoxList()->RemoveAll();
  model.GetRootBox()->ClearTreeLinks();
  model.SetScriptText(script);
  // The Editor reloads a layer's formatted copy first: the copy of the
  // script the layer had before would come back in its place.
  model.GetScriptRichText().Free();
  SendMessage(controller.GetEditView(), kMsgReloadScript);
  controller.SetNeedsRebuild();
  // Until a frame owns "Set Text to Diagram", the controller applies the
  // text itself.
  if (!SendMessage(controller.GetFrame(), kMsgCommand, kCmdSetTextToDiagram)) controller.ApplyScript();
  return script;
}

}  // namespace vorrel

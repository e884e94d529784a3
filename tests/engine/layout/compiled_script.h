#pragma once
// Generated scripts compiled into a layer as the layout tests lay them out.

#include "../../../bench/generated_scripts.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"

#include <QString>

#include <memory>

namespace vorrel::test {

// The script compiled into boxes and lines; the boxes get sizes of their
// own by their place in the list, so that the text layout plays no part.
inline std::unique_ptr<DiagramModel> CompiledScript(const QString& script) {
  auto model = std::make_unique<DiagramModel>();
  model->SetScriptText(script);
  model->CompileScript();
  int n = 0;
  for (Box* box : model->GetBoxList()->GetBoxes()) {
    box->SetHalfSize({24 + (n * 7) % 29, 9 + (n * 5) % 11});
    ++n;
  }
  return model;
}

using bench::WithGotoLogic;

}  // namespace vorrel::test

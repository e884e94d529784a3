/*
 * Turns a default-property command into its dialog, runs it modally and reports whether it was
 * accepted. The format sheets store their own copies in accept(), so for them the exec() result is
 * enough, while box numbering is loaded and stored by hand around exec(). Diagram Properties
 * reports a needed relayout instead of acceptance.
 */
#include "windows/app/default_dialogs.h"

#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "windows/app/application_commands.h"
#include "windows/app/default_box_properties_dialog.h"
#include "windows/app/default_deployment_properties_dlg.h"
#include "windows/app/default_diagram_prop_container_dlg.h"
#include "windows/app/default_free_line_props_dialog.h"
#include "windows/app/default_free_object_props_dialog.h"
#include "windows/app/default_line_properties_dialog.h"
#include "windows/app/default_shapes_properties_dialog.h"
#include "windows/document/content_dialogs.h"

namespace vorrel {

namespace {
// Takes an rvalue so that a caller can pass a temporary, which lives until the end of the return
// statement and so through the whole modal loop.
bool RunDefaultDialog(QDialog&& dialog) { return dialog.exec() == QDialog::Accepted; }
}  // namespace

bool RunDefaultPropertiesDialog(CommandId command, QWidget* parent) {
  ModelProperties& defaults = DefaultModelProperties();
  switch (command) {
    case kCmdDefaultDiagramProperties:
      return RunDefaultDialog(DEFAULT_DIAGRAM_PROP_CONTAINER_DLG(parent));
    case kCmdDefaultBoxProperties:
      return RunDefaultDialog(DefaultBoxPropertiesDialog(parent));
    case kCmdDefaultBoxShapes:
      return RunDefaultDialog(DefaultShapesPropertiesDialog(parent));
    case kCmdDefaultLineProperties:
      return RunDefaultDialog(DefaultLinePropertiesDialog(parent));
    case kCmdDefaultFreeBoxProperties:
      return RunDefaultDialog(DefaultFreeObjectPropsDialog(DefaultFreeObjectPropsDialog::kFreeBox, parent));
    case kCmdDefaultFreePolygonProperties:
      return RunDefaultDialog(DefaultFreeObjectPropsDialog(DefaultFreeObjectPropsDialog::kFreePolygon, parent));
    case kCmdDefaultFreeLineProperties:
      return RunDefaultDialog(DefaultFreeLinePropsDialog(parent));
    case kCmdDefaultTableProperties:
      return RunDefaultDialog(DEFAULT_DEPLOYMENT_PROPERTIES_DLG(parent));
    // The braces scope the local dialog; without them the jump to default would cross its
    // initialisation, which C++ rejects.
    case kCmdDefaultBoxNumbering: {
      BoxNumberingDialog dialog(parent);
      dialog.Load(defaults.boxNumbering);
      if (dialog.exec() != QDialog::Accepted) return false;
      dialog.Store(defaults.boxNumbering);
      return true;
    }
    // An unknown command opens nothing and gives the same false as a cancelled dialog.
    default:
      return false;
  }
}

bool RunDiagramPropertiesDialog(DiagramModel& layer, QWidget* parent) {
  DIAGRAM_PROP_CONTAINER_DLG dialog(layer, parent);
  // The exec() result is dropped; what GetRelayout() holds after closing decides the answer.
  dialog.exec();
  return dialog.GetRelayout() != 0;
}

}  // namespace vorrel

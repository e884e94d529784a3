#include "app/global_objects.h"

#include "app/default_object_formats.h"
#include "app/dialog_rect_map.h"
#include "app/preferences.h"
#include "app/program_directory.h"
#include "model/default_formats.h"
#include "script/default_box_texts.h"
#include "script/script_language.h"
#include "util/random_generator.h"
#include "view/fill_painter.h"
#include "view/shape_library.h"
#include "view/syntax_warning_list.h"
#include "view/window_list.h"

namespace vorrel {

std::array<int, 5>& GetDefaultShapeSnapshot() {
  static std::array<int, 5> snapshot{};
  return snapshot;
}

void RefreshDefaultShapeSnapshot() {
  const DefaultFormats& formats = GetDefaultFormats();
  auto& snapshot = GetDefaultShapeSnapshot();
  for (int i = 0; i < DefaultFormats::kShapeEntryCount; ++i)
    snapshot[static_cast<std::size_t>(i)] = formats.GetShapeEntry(i).value;
}

void ConstructGlobalObjects() {
  // The simulation runs' generator, seeded with 0.
  GetGlobalRandomGenerator();
  // Empty until start-up reads the shapes.
  GetShapeLibrary();
  GetDefaultFormats();
  DefaultDeploymentHeaderFormat();
  DefaultDeploymentTableFormat();
  // Empty until start-up loads the built-in texts.
  DefaultBoxTexts::Global();
  // The modeless tool windows, none open.
  WindowList::Global();
  // The file-type tables are constant (util/file_filter_list).
  DefaultFreeShapeFormat();
  DefaultFreeLineFormat();
  DefaultFreePolygonFormat();
  DefaultLineFormat();
  DefaultGotoLineFormat();
  SyntaxWarningList::Global();
  // The keyword, colour-name and line-marker tables are constant; the
  // directive menu map is filled by the Editor.
  ScriptDirectiveMenuMap::Global();
  GetDialogRectMap();
  GetPreferences();
  GetProgramDirectory();
  // The metafile record kinds are a constant table.
  GetFillPainter();
  RefreshDefaultShapeSnapshot();
  // So are the undo action names.
}

}  // namespace vorrel

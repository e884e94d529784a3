#include "engine/app/global_objects.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/arrow_table.h"
#include "engine/model/default_formats.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/fill_painter.h"
#include "engine/model/shape_library.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/program_directory.h"
#include "engine/script/default_box_texts.h"
#include "engine/script/script_language.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/util/find_history.h"
#include "engine/util/preferences.h"
#include "engine/util/random_generator.h"
#include "engine/util/search_state.h"
#include "engine/view/window_list.h"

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

void ConstructGlobalObjects(const GlobalObjectBuilders& builders) {
  const auto built = [&builders](const char* entry) {
    if (builders.trace) builders.trace(entry);
  };
  const auto build = [&built](const std::function<void()>& builder, const char* entry) {
    if (!builder) return;
    builder();
    built(entry);
  };
  build(builders.documentFactory, "YarbDocument factory");
  build(builders.application, "application");
  build(builders.applicationFactories, "ZorbApplication and auto_lim_application factories");
  // The simulation runs' generator, seeded with 0.
  GetGlobalRandomGenerator();
  built("random generator");
  // Empty until start-up reads the shapes.
  GetShapeLibrary();
  built("shape library");
  GetDefaultFormats();
  built("default formats");
  DefaultDeploymentHeaderFormat();
  built("deployment table formats");
  // Empty until start-up loads the built-in texts.
  DefaultBoxTexts::Global();
  built("default box texts");
  build(builders.cursorTable, "cursor table");
  // The modeless tool windows, none open.
  WindowList::Global();
  built("window list");
  // The file-type tables are constant (util/file_filter_list).
  DefaultFreeShapeFormat();
  DefaultFreeLineFormat();
  DefaultFreePolygonFormat();
  built("free object formats");
  GetArrowTable();
  built("arrow heads");
  DefaultLineFormat();
  DefaultGotoLineFormat();
  built("line formats");
  SyntaxWarningList::Global();
  // The keyword, colour-name and line-marker tables are constant; the
  // directive menu map is filled by the Editor.
  ScriptDirectiveMenuMap::Global();
  // The page grid new layers start from.
  DefaultPageGrid();
  built("default page grid");
  GetDialogRectMap();
  GetPreferences();
  GetProgramDirectory();
  built("preferences");
  // The metafile record kinds are a constant table.
  GetFillPainter();
  RefreshDefaultShapeSnapshot();
  built("dororevuri snapshot");
  // The find and replace texts, empty, and where a grid search stands.
  GetFindHistory();
  GetReplaceHistory();
  GetGridSearchState();
  built("find texts");
  // The HTML export's remembered settings and its exporter.
  GetHtmlExportOptions();
  GetHtmlExporter();
  built("html export settings");
  // So are the undo action names.
}

}  // namespace vorrel

#include "app/global_objects.h"

#include "app/dialog_rect_map.h"
#include "model/arrow_table.h"
#include "model/default_formats.h"
#include "model/default_object_formats.h"
#include "model/default_page_grid.h"
#include "model/fill_painter.h"
#include "model/shape_library.h"
#include "output/html_export_options.h"
#include "output/html_exporter.h"
#include "platform/program_directory.h"
#include "script/default_box_texts.h"
#include "script/script_language.h"
#include "script/syntax_warning_list.h"
#include "util/find_history.h"
#include "util/preferences.h"
#include "util/random_generator.h"
#include "util/search_state.h"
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

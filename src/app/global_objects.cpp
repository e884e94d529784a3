#include "app/global_objects.h"

#include "app/dialog_rect_map.h"
#include "app/preferences.h"
#include "app/program_directory.h"
#include "util/random_generator.h"

namespace vorrel {

void ConstructGlobalObjects() {
  // The simulation runs' generator, seeded with 0.
  GetGlobalRandomGenerator();
  // The file-type tables, the undo action names and the metafile record
  // kinds are constant tables.
  GetDialogRectMap();
  GetPreferences();
  GetProgramDirectory();
}

}  // namespace vorrel

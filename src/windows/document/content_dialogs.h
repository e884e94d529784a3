#pragma once

// The default box numbering's dialog, known here by its older name: Load
// and Store over the program's default settings.

#include "windows/document/box_numbering_dlg.h"

namespace vorrel {

using BoxNumberingDialog = DEFAULT_BOX_NUMBERING_DLG;

}  // namespace vorrel

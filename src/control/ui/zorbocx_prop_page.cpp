/*
 * Gives the property page its window title from the string table.
 */
#include "control/ui/zorbocx_prop_page.h"

#include "engine/platform/string_table.h"

namespace vorrel {

CZorbocxPropPage::CZorbocxPropPage(QWidget* parent) : QWidget(parent) {
  setWindowTitle(LoadResourceString(kCaptionId));
}

}  // namespace vorrel

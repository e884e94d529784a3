#include "control/ui/zorbocx_prop_page.h"

#include "platform/string_table.h"

namespace vorrel {

CZorbocxPropPage::CZorbocxPropPage(QWidget* parent) : QWidget(parent) {
  setWindowTitle(LoadResourceString(kCaptionId));
}

}  // namespace vorrel

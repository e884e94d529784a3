/*
 * Edits the default free line record through a single style page bound to the copy m_format, which
 * StoreDefaults writes back when the base accepts.
 */
#include "windows/app/default_free_line_props_dialog.h"

#include "engine/model/default_object_formats.h"
#include "windows/view/free_line_style_page.h"

#include <QTabBar>

namespace vorrel {

namespace {
constexpr int kDefaultFreeLineCaption = 43613;  // "Default Free  Line Properties"
constexpr int kDefaultFreeLineTab = 41849;      // "Line"
constexpr int kDefaultFreeLineHelp = 297;
}  // namespace

DefaultFreeLinePropsDialog::DefaultFreeLinePropsDialog(QWidget* parent)
    : DefaultFormatSheet(kDefaultFreeLineCaption, kRectKey, kDefaultFreeLineHelp, parent),
      m_format(DefaultFreeLineFormat()),
      m_page(new FreeLineStylePage) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  // The page points at the dialog's own member, and has to do so before LoadPages asks it to show
  // the record.
  m_page->SetFormat(&m_format);
  AddPage(m_page, kDefaultFreeLineTab, kDefaultFreeLineHelp);
  // One page: the dialog shows no tabs.
  GetTabs().hide();
  LoadPages();
}

void DefaultFreeLinePropsDialog::StoreDefaults() { DefaultFreeLineFormat() = m_format; }

}  // namespace vorrel

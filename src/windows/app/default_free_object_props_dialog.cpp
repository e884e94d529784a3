/*
 * Serves two default records with one dialog: the kind given at construction picks the free
 * polygon or the free shape record. The constructor copies from Record() and StoreDefaults writes
 * to it, so both use the same choice.
 */
#include "windows/app/default_free_object_props_dialog.h"

#include "engine/model/default_object_formats.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_fill_dlg.h"

namespace vorrel {

namespace {
constexpr int kDefaultFreePolygonCaption = 6364;  // "Default Free Polygon Properties"
constexpr int kDefaultFreeBoxCaption = 6365;      // "Default Free Box Properties"
constexpr int kDefaultFreeObjectFillTab = 41532;
constexpr int kDefaultFreeObjectEffectsTab = 41533;
constexpr int kDefaultFreeObjectHelp = 298;
}  // namespace

// A kind other than kFreePolygon counts as a free box, in the caption and in m_kind alike.
DefaultFreeObjectPropsDialog::DefaultFreeObjectPropsDialog(int kind, QWidget* parent)
    : DefaultFormatSheet(kind == kFreePolygon ? kDefaultFreePolygonCaption : kDefaultFreeBoxCaption, kRectKey,
                         kDefaultFreeObjectHelp, parent),
      m_kind(kind == kFreePolygon ? kFreePolygon : kFreeBox),
      m_format(Record()),
      m_fillPage(new BOX_FILL_DLG),
      m_borderPage(new BoxBorderPage) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  m_fillPage->SetFormat(&m_format);
  m_borderPage->SetFormat(&m_format);
  AddPage(m_fillPage, kDefaultFreeObjectFillTab, kDefaultFreeObjectHelp);
  AddPage(m_borderPage, kDefaultFreeObjectEffectsTab, kDefaultFreeObjectHelp);
  LoadPages();
}

// The constructor calls this to initialise m_format, so m_kind must stay declared before m_format:
// members initialise in declaration order.
ObjectFormat& DefaultFreeObjectPropsDialog::Record() const {
  return m_kind == kFreePolygon ? DefaultFreePolygonFormat() : DefaultFreeShapeFormat();
}

void DefaultFreeObjectPropsDialog::StoreDefaults() { Record() = m_format; }

}  // namespace vorrel

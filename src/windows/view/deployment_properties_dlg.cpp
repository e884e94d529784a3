/*
 * Moves the settings of one deployment table into a dialog and, on OK, back into the table. The
 * constructor copies the table's style and fill into the snapshot m_format, hands the bands, the
 * frame and the fill switch to the table page, and then loads both pages. While the dialog is open
 * the table page sends kMsgEnableFillPage when its fill check is clicked, and the fill page
 * follows. The table itself is written in accept, after the undo step is recorded.
 */
#include "windows/view/deployment_properties_dlg.h"

#include "engine/model/deployment_table.h"
#include "engine/model/style_attributes.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/deployment_tbl_properties_dlg.h"

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kTablePropertiesCaption = 93432;
constexpr int kTablePropertiesTableTab = 41965;
constexpr int kTablePropertiesFillTab = 41966;
constexpr int kTablePropertiesTableHelp = 295;
constexpr int kTablePropertiesFillHelp = 296;
// Slot of the snapshot's style array that holds the gradient switch as 0 or 1; the table keeps it
// as the kGradient bit of its flags.
constexpr int kTableGradientValue = 13;
// The style values that are the table's own style bytes 0, 1, 2, 4, 5.
constexpr int kTableStyleBytes[] = {0, 1, 2, 4, 5};

// The bands the table shows: left, top, right, bottom.
DEPLOYMENT_TBL_PROPERTIES_DLG::Bands ShownBands(DeploymentTable& table) {
  return {table.GetRowHeaders().GetFirstBandShown() != 0, table.GetColumnHeaders().GetFirstBandShown() != 0,
          table.GetRowHeaders().GetSecondBandShown() != 0, table.GetColumnHeaders().GetSecondBandShown() != 0};
}
}  // namespace

DEPLOYMENT_PROPERTIES_DLG::DEPLOYMENT_PROPERTIES_DLG(DeploymentTable& table, ViewController* controller,
                                                     QWidget* parent)
    : DeploymentPropertySheet(kTablePropertiesCaption, kRectKey, kTablePropertiesTableTab, kTablePropertiesFillTab,
                              new DEPLOYMENT_TBL_PROPERTIES_DLG, controller, parent),
      m_table(table),
      m_tablePage(static_cast<DEPLOYMENT_TBL_PROPERTIES_DLG*>(GetFirstPage())) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  SetTabHelp(kTablePropertiesTableHelp, kTablePropertiesFillHelp);
  // The snapshot keeps the defaults apart from what the table gives it, so
  // the fill page previews the plain default shape.
  m_format.SetDefaults();
  const StyleAttributes& own = m_table.GetStyle();
  const auto bytes = own.ToBytes();
  for (const int value : kTableStyleBytes)
    m_format.style[static_cast<std::size_t>(value)] = bytes[static_cast<std::size_t>(value)];
  m_format.style[kTableGradientValue] = (own.flags & StyleAttributes::kGradient) ? 1 : 0;
  // The table has two GetFill methods, hence the qualified calls: the one of DiagramObject gives
  // the fill itself, the one of DeploymentTableBase the switch that tells whether it is used.
  m_format.fill = m_table.DiagramObject::GetFill();
  // The page needs its snapshot and switches before LoadPages: its OnLoad does nothing without a
  // snapshot, and it sets the checks from the switches.
  m_tablePage->SetFormat(&m_format);
  m_tablePage->SetBands(ShownBands(m_table));
  m_tablePage->SetOutlineFrame(m_table.GetFrame() != 0);
  m_tablePage->SetUseFill(m_table.DeploymentTableBase::GetFill() != 0);
  LoadPages();
  EnableFillPage(m_tablePage->GetUseFill());
}

void DEPLOYMENT_PROPERTIES_DLG::EnableFillPage(bool enable) {
  BOX_FILL_DLG& fill = GetFillPage();
  fill.EnablePage(enable);
  // Enabled again, the page enables its controls by its solid or gradient mode.
  if (enable) fill.UpdateControls();
}

LRESULT DEPLOYMENT_PROPERTIES_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgEnableFillPage) {
    EnableFillPage(wParam != 0);
    return 1;
  }
  return DeploymentPropertySheet::OnMessage(id, wParam, lParam);
}

void DEPLOYMENT_PROPERTIES_DLG::accept() {
  // Recorded before anything is written to the table, so that the step can hold the old state.
  // Without a controller the changes are made with no undo step.
  if (ViewController* controller = GetController())
    controller->RecordUndo(kUndoChangeTableProperty, -1, m_table.GetOwnerList(), 0, 0, -1, QString());
  const DEPLOYMENT_TBL_PROPERTIES_DLG::Bands before = ShownBands(m_table);
  const DEPLOYMENT_TBL_PROPERTIES_DLG& page = *m_tablePage;
  m_table.SetFrame(page.GetOutlineFrame() ? 1 : 0);
  m_table.DeploymentTableBase::SetFill(page.GetUseFill() ? 1 : 0);
  m_table.DiagramObject::SetFill(m_format.fill);
  StyleAttributes& own = m_table.GetStyle();
  auto bytes = own.ToBytes();
  // Values are limited to a byte first: 300 becomes 255, where a bare cast would give 44. Bytes
  // outside the list keep what ToBytes returned.
  for (const int value : kTableStyleBytes)
    bytes[static_cast<std::size_t>(value)] =
        static_cast<quint8>(std::clamp(m_format.style[static_cast<std::size_t>(value)], 0, 255));
  own.FromBytes(bytes.data(), StyleAttributes::kSize);
  const bool gradient = m_format.style[kTableGradientValue] != 0;
  own.flags = static_cast<quint8>(gradient ? (own.flags | StyleAttributes::kGradient)
                                           : (own.flags & ~StyleAttributes::kGradient));
  // A band switched on or off moves the table's edge by the band; untouched
  // checks leave the table as it is.
  const DEPLOYMENT_TBL_PROPERTIES_DLG::Bands& bands = page.GetBands();
  // SetBands takes all four bands, in the order left, top, right, bottom, even if just one of them
  // changed.
  if (bands != before) {
    using P = DEPLOYMENT_TBL_PROPERTIES_DLG;
    m_table.SetBands(bands[P::kLeftBand], bands[P::kTopBand], bands[P::kRightBand], bands[P::kBottomBand]);
    m_table.UpdateSuperHeaders();
  }
  QDialog::accept();
}

}  // namespace vorrel

/*
 * Edits a super header and one of its header bands through the snapshot m_format. The constructor
 * fills the snapshot from both objects and loads the pages, which work on the snapshot, so
 * cancelling leaves the table as it was. On OK, accept records the undo step, writes the values
 * back and copies the super header's style to the band. Without a band, accept just closes the
 * dialog.
 */
#include "windows/view/super_header_properties_dlg.h"

#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/style_attributes.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/view/deployment_hdr_style_dlg.h"

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kSuperHeaderPropertiesCaption = 93433;
constexpr int kSuperHeaderStyleTab = 41963;
constexpr int kSuperHeaderFillTab = 41964;
constexpr int kSuperHeaderShadowValue = 7;
constexpr int kSuperHeaderGradientValue = 13;
// The style values that are the super header's own style bytes 0, 1, 2, 4, 5.
constexpr int kSuperHeaderStyleBytes[] = {0, 1, 2, 4, 5};

// A bare cast would wrap 300 to 44; clamping gives 255, and -1 gives 0.
quint8 SuperHeaderStyleByte(int value) { return static_cast<quint8>(std::clamp(value, 0, 255)); }
}  // namespace

// The column headers win when both bands are shown.
DeploymentHeaderList* SUPER_HEADER_PROPERTIES_DLG::FindBand(DeploymentTable& superHeader) {
  if (superHeader.GetColumnHeaders().GetFirstBandShown()) return &superHeader.GetColumnHeaders();
  if (superHeader.GetRowHeaders().GetFirstBandShown()) return &superHeader.GetRowHeaders();
  return nullptr;
}

// The style page is created in the call to the base constructor and fetched back as the first
// page, which is why the static_cast holds.
SUPER_HEADER_PROPERTIES_DLG::SUPER_HEADER_PROPERTIES_DLG(DeploymentTable& superHeader, ViewController* controller,
                                                         QWidget* parent)
    : DeploymentPropertySheet(kSuperHeaderPropertiesCaption, kRectKey, kSuperHeaderStyleTab, kSuperHeaderFillTab,
                              new SUPER_HEADER_STYLE_DLG, controller, parent),
      m_superHeader(superHeader),
      m_band(FindBand(superHeader)),
      m_stylePage(static_cast<SUPER_HEADER_STYLE_DLG*>(GetFirstPage())) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  // The page keeps working on m_format through this pointer, so it has to be set before LoadPages
  // shows the values.
  m_stylePage->SetFormat(&m_format);
  if (m_band) {
    const StyleAttributes& bandStyle = m_band->GetHeaderStyle();
    m_format.style[kSuperHeaderGradientValue] = (bandStyle.flags & StyleAttributes::kGradient) ? 1 : 0;
    m_format.fill = m_band->GetHeaderFill();
    m_format.text.margin = m_band->GetTextMargin();
    m_format.text.verticalAlignment = m_band->GetTextSetting();
    m_stylePage->SetOrientation(m_band->GetVerticalText());
  }
  const auto own = m_superHeader.GetStyle().ToBytes();
  // For these values the index in the snapshot equals the index of the style byte, so both
  // directions use the same number.
  for (const int value : kSuperHeaderStyleBytes)
    m_format.style[static_cast<std::size_t>(value)] = own[static_cast<std::size_t>(value)];
  // The super header's own flag has the last word over the band's value set above.
  m_format.style[kSuperHeaderGradientValue] = (m_superHeader.GetStyle().flags & StyleAttributes::kGradient) ? 1 : 0;
  // The shadow value starts at 0 and is not written back by accept.
  m_format.style[kSuperHeaderShadowValue] = 0;
  LoadPages();
}

void SUPER_HEADER_PROPERTIES_DLG::accept() {
  if (m_band) {
    // The undo step has to be recorded before the first change, or it would capture the edited
    // state. Without a controller the changes are made with no undo step.
    if (ViewController* controller = GetController())
      controller->RecordUndo(kUndoChangeTableProperty, -1, m_superHeader.GetOwnerList(), 0, 0, -1, QString());
    const bool gradient = m_format.style[kSuperHeaderGradientValue] != 0;
    m_band->GetHeaderFill() = m_format.fill;
    m_band->SetTextMargin(m_format.text.margin);
    m_band->SetTextSetting(m_format.text.verticalAlignment);
    m_band->SetVerticalText(static_cast<quint8>(m_stylePage->GetOrientation()));
    StyleAttributes& own = m_superHeader.GetStyle();
    // Starts from the current bytes so that those outside kSuperHeaderStyleBytes, such as byte 3,
    // go back unchanged.
    auto bytes = own.ToBytes();
    for (const int value : kSuperHeaderStyleBytes)
      bytes[static_cast<std::size_t>(value)] = SuperHeaderStyleByte(m_format.style[static_cast<std::size_t>(value)]);
    own.FromBytes(bytes.data(), StyleAttributes::kSize);
    // Set after FromBytes so that nothing loaded there overrides the choice; the other flag bits
    // are kept.
    own.flags = static_cast<quint8>(gradient ? (own.flags | StyleAttributes::kGradient)
                                             : (own.flags & ~StyleAttributes::kGradient));
    // The band's headers are drawn with the super header's own style.
    m_band->GetHeaderStyle() = own;
    m_band->ApplyListStyle();
    // The new margin, alignment and orientation affect how the text is laid out.
    m_superHeader.SetTextLayoutPending(true);
  }
  QDialog::accept();
}

}  // namespace vorrel

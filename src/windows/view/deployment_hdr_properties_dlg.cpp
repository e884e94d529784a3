/*
 * Edits the properties of a deployment table header through a working copy, m_format. SetHeader
 * loads the copy from the header and fills the pages; accept compares it with the header's values
 * and applies the result to the selected headers. The text orientation travels separately, through
 * the style page.
 */
#include "windows/view/deployment_hdr_properties_dlg.h"

#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/view/deployment_hdr_style_dlg.h"

namespace vorrel {

namespace {
constexpr int kHeaderPropertiesCaption = 93431;
constexpr int kHeaderPropertiesStyleTab = 41963;
constexpr int kHeaderPropertiesFillTab = 41964;
constexpr int kHeaderPreviewShapeCode = 1;
constexpr int kHeaderShadowValue = 7;
}  // namespace

DEPLOYMENT_HDR_PROPERTIES_DLG::DEPLOYMENT_HDR_PROPERTIES_DLG(ViewController* controller, QWidget* parent)
    : DeploymentPropertySheet(kHeaderPropertiesCaption, kRectKey, kHeaderPropertiesStyleTab, kHeaderPropertiesFillTab,
                              new DEPLOYMENT_HDR_STYLE_DLG, controller, parent),
      m_stylePage(static_cast<DEPLOYMENT_HDR_STYLE_DLG*>(GetFirstPage())) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  // The page keeps working on this one object, so SetHeader refills m_format in place.
  m_stylePage->SetFormat(&m_format);
}

void DEPLOYMENT_HDR_PROPERTIES_DLG::SetGridLinesDisabled(bool disabled) { m_stylePage->SetGridLinesDisabled(disabled); }

bool DEPLOYMENT_HDR_PROPERTIES_DLG::AreGridLinesDisabled() const { return m_stylePage->AreGridLinesDisabled(); }

void DEPLOYMENT_HDR_PROPERTIES_DLG::SetHeader(DeploymentHeader* header, DeploymentTable* table) {
  m_header = header;
  m_table = table;
  // With no header the pages are not loaded, and accept later closes the dialog without changing
  // anything.
  if (!m_header) return;
  m_format.Reset();
  m_format.CopyFrom(m_header);
  // The fill page previews a plain shape without a shadow.
  m_format.box[kBoxPartShapeCode] = kHeaderPreviewShapeCode;
  m_format.style[kHeaderShadowValue] = 0;
  m_stylePage->SetOrientation(m_header->GetVerticalText());
  LoadPages();
}

void DEPLOYMENT_HDR_PROPERTIES_DLG::accept() {
  if (m_header) {
    ObjectList* list = m_header->GetOwnerList();
    if (ViewController* controller = GetController())
      controller->RecordUndo(kUndoChangeTableProperty, -1, list, 0, 0, -1, QString());
    ObjectFormat changes;
    changes.Reset();
    changes.CopyFrom(m_header);
    // The header's values are read afresh and compared with the edited copy, so the other selected
    // headers receive what was edited, not this header's whole format.
    changes.Diff(m_format);
    if (list) list->ApplyFormatToSelected(changes);
    // The orientation is the shown header's only; it needs no difference
    // in the snapshot to change.
    m_header->SetVerticalText(static_cast<quint8>(m_stylePage->GetOrientation()));
    // The table is optional; when given, it is told that its text layout has to be done again.
    if (m_table) m_table->SetTextLayoutPending(true);
  }
  QDialog::accept();
}

}  // namespace vorrel

/*
 * Runs the style and fill pages over one shared copy of the default deployment header record,
 * taken in the constructor. Both pages point at m_format, so their edits meet in the same copy,
 * and the base's accept() has StoreDefaults write it back.
 */
#include "windows/app/default_deployment_properties_dlg.h"

#include "engine/model/default_object_formats.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/deployment_hdr_style_dlg.h"

namespace vorrel {

namespace {
constexpr int kDefaultDeploymentCaption = 43600;  // "Default Deployment Properties"
constexpr int kDefaultDeploymentStyleTab = 41963;
constexpr int kDefaultDeploymentFillTab = 41964;
constexpr int kDefaultDeploymentHelp = 294;
}  // namespace

DEFAULT_DEPLOYMENT_PROPERTIES_DLG::DEFAULT_DEPLOYMENT_PROPERTIES_DLG(QWidget* parent)
    : DefaultFormatSheet(kDefaultDeploymentCaption, kRectKey, kDefaultDeploymentHelp, parent),
      m_format(DefaultDeploymentHeaderFormat()),
      m_stylePage(new DEPLOYMENT_HDR_STYLE_DLG),
      m_fillPage(new BOX_FILL_DLG) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  m_stylePage->SetFormat(&m_format);
  m_fillPage->SetFormat(&m_format);
  // Both tabs carry the window's own topic, 294, so help is the same from either.
  AddPage(m_stylePage, kDefaultDeploymentStyleTab, kDefaultDeploymentHelp);
  AddPage(m_fillPage, kDefaultDeploymentFillTab, kDefaultDeploymentHelp);
  m_stylePage->ShowOrientation(false);
  LoadPages();
}

void DEFAULT_DEPLOYMENT_PROPERTIES_DLG::StoreDefaults() { DefaultDeploymentHeaderFormat() = m_format; }

}  // namespace vorrel

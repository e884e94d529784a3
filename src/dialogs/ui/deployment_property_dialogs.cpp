/*
 * Gives three modal dialogs the same frame, a caption above OK and Cancel, and lets each carry the
 * deployment object it is about. The constructors pass their own id and caption to one shared
 * builder. The objects are only referred to, not owned, so they have to outlive the dialog.
 */
#include "dialogs/ui/deployment_property_dialogs.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kHeaderCaption = 93431;
constexpr int kTableCaption = 93432;
constexpr int kSuperHeaderCaption = 93433;

// The layout and the buttons become children of the dialog and are deleted with it. The id ends up
// in the object name, as in "dialog401".
void BuildOkCancel(QDialog& dialog, int dialogId, int caption) {
  dialog.setObjectName(QStringLiteral("dialog%1").arg(dialogId));
  dialog.setWindowTitle(LoadResourceString(caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace

DEPLOYMENT_HDR_PROPERTIES_DLG::DEPLOYMENT_HDR_PROPERTIES_DLG(QWidget* parent) : QDialog(parent) {
  BuildOkCancel(*this, kDialogId, kHeaderCaption);
}

// Both getters return null until this has run, unlike the other two dialogs, which take their
// table in the constructor.
void DEPLOYMENT_HDR_PROPERTIES_DLG::SetHeader(DeploymentHeader* header, DeploymentTable* table) {
  m_header = header;
  m_table = table;
}

DEPLOYMENT_PROPERTIES_DLG::DEPLOYMENT_PROPERTIES_DLG(DeploymentTable& table, QWidget* parent)
    : QDialog(parent), m_table(table) {
  BuildOkCancel(*this, kDialogId, kTableCaption);
}

SUPER_HEADER_PROPERTIES_DLG::SUPER_HEADER_PROPERTIES_DLG(DeploymentTable& superHeader, QWidget* parent)
    : QDialog(parent), m_superHeader(superHeader) {
  BuildOkCancel(*this, kDialogId, kSuperHeaderCaption);
}

}  // namespace vorrel

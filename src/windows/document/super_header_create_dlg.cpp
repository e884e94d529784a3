/*
 * Asks for a count with a spinner that works on m_count through its address. Closing with OK makes
 * the spinner take over typed text first, so GetCount should be read after the dialog was
 * accepted.
 */
#include "windows/document/super_header_create_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/spiner.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kSuperHeaderCreateCaption = 40356;
constexpr int kSuperHeaderCreateCountLabel = 40357;
}  // namespace

// m_count is declared before m_spin, so it already holds the default 3 when its address is passed
// on. Keep that order in the class.
SUPER_HEADER_CREATE_DLG::SUPER_HEADER_CREATE_DLG(QWidget* parent)
    : PlacedDialog(parent), m_spin(new SPINER(kCountSpin, &m_count, false, kMaximumCount, kMinimumCount, 1, this)) {
  setWindowTitle(LoadResourceString(kSuperHeaderCreateCaption));
  SetControlId(m_spin, kCountSpin);
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kSuperHeaderCreateCountLabel), m_spin);
  outer->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // QDialog::accept is virtual, so this connection reaches the override below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
  m_spin->Initialize();
}

SUPER_HEADER_CREATE_DLG::~SUPER_HEADER_CREATE_DLG() { DetachMessages(); }

void SUPER_HEADER_CREATE_DLG::accept() {
  // A typed count is taken, clamped to the range, as the arrows would.
  m_spin->GetValue();
  QDialog::accept();
}

}  // namespace vorrel

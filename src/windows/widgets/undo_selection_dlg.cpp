/*
 * Offers a list of entries and reports the row the user picks. Names, action codes and a caption
 * have to be set before the first show, which turns them into rows; values set later no longer
 * reach the list. OK and a double click both end in accept, which stores the row before the dialog
 * closes.
 */
#include "windows/widgets/undo_selection_dlg.h"

#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/view/undo_action_names.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionText = 91401;  // "Undo/Redo Selection"
constexpr int kPromptText = 91402;   // "Action Selection:"
}  // namespace

UNDO_SELECTION_DLG::UNDO_SELECTION_DLG(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
  setWindowTitle(LoadResourceString(kCaptionText));
  m_list->setObjectName(QStringLiteral("control%1").arg(kListControl));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(LoadResourceString(kPromptText), this));
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &UNDO_SELECTION_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &UNDO_SELECTION_DLG::accept);
}

void UNDO_SELECTION_DLG::Fill() {
  m_list->addItems(m_names);
  // The row number is the answer, so rows have to match steps. With three codes of which the
  // second has no name, leaving out just that one would put the third at row 1 instead of 2.
  for (const int code : m_actions) {
    const int nameId = GetUndoActionNameId(code);
    if (nameId < 0) {
      MessageBeep();
      break;
    }
    m_list->addItem(LoadResourceString(nameId));
  }
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  if (!m_caption.isEmpty()) setWindowTitle(m_caption);
}

void UNDO_SELECTION_DLG::showEvent(QShowEvent* event) {
  // A second show would otherwise append the same rows again.
  if (!m_filled) {
    m_filled = true;
    Fill();
  }
  QDialog::showEvent(event);
}

void UNDO_SELECTION_DLG::accept() {
  m_chosen = m_list->currentRow();
  QDialog::accept();
}

}  // namespace vorrel

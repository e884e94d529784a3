/*
 * Edits a list of field names in which the lines up to kHiddenProcessInfoField are fixed and those
 * after it belong to the user. LoadFields fills the list, and the buttons and drag and drop then
 * work on the list widget alone. Inserts, deletes and moves are also appended to m_log, whose rows
 * refer to the list as it stood at that step, so the order of the entries matters. The edited
 * names reach m_names only in accept.
 */
#include "windows/dialogs/process_info_fields_dialog.h"

#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/dialogs/add_new_field_dlg.h"
#include "windows/widgets/drag_and_drop_list_box.h"
#include "windows/widgets/picture_button.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kProcessFieldsTitle = 91608;
constexpr int kHiddenFieldName = 6838;
constexpr int kSeparatorLine = 6839;
constexpr int kProcessInsertTip = 6834;
constexpr int kProcessChangeTip = 6835;
constexpr int kProcessDeleteTip = 6836;
constexpr int kNameExists = 91606;
constexpr int kAskDelete = 91607;

}  // namespace

ProcessInfoFieldsDialog::ProcessInfoFieldsDialog(QWidget* parent)
    : QDialog(parent),
      m_list(new CDragAndDropListBox(this)),
      m_insert(MakePictureButton(this, 2224, QStringLiteral("Ins"), kProcessInsertTip)),
      m_change(MakePictureButton(this, 2225, QStringLiteral("Ch"), kProcessChangeTip)),
      m_delete(MakePictureButton(this, 2226, QStringLiteral("Del"), kProcessDeleteTip)) {
  setWindowTitle(LoadResourceString(kProcessFieldsTitle));
  m_list->setObjectName(QStringLiteral("control2384"));
  auto* side = new QVBoxLayout;
  side->addWidget(m_insert);
  side->addWidget(m_change);
  side->addWidget(m_delete);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(m_list, 1);
  top->addLayout(side);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ProcessInfoFieldsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_insert, &QToolButton::clicked, this, &ProcessInfoFieldsDialog::OnInsert);
  connect(m_change, &QToolButton::clicked, this, &ProcessInfoFieldsDialog::OnChange);
  connect(m_delete, &QToolButton::clicked, this, &ProcessInfoFieldsDialog::OnDelete);
  connect(m_list, &CDragAndDropListBox::SelectionChangeNotice, this, &ProcessInfoFieldsDialog::OnDropped);
  connect(m_list, &QListWidget::currentRowChanged, this, &ProcessInfoFieldsDialog::UpdateButtons);
  // The list is still empty here, so only the insert button comes out enabled.
  UpdateButtons();
}

ProcessInfoFieldsDialog::~ProcessInfoFieldsDialog() = default;

void ProcessInfoFieldsDialog::LoadFields(const QStringList& names) {
  m_names = names;
  // Only the displayed text is swapped; accept puts the field's name back at the same index. A
  // list too short to have that line is left alone.
  if (m_names.size() > kHiddenProcessInfoField) m_names[kHiddenProcessInfoField] = LoadResourceString(kSeparatorLine);
  m_log.clear();
  m_log.reserve(static_cast<size_t>(names.size()));
  m_list->clear();
  m_list->addItems(m_names);
  m_list->setCurrentRow(0);
  UpdateButtons();
}

int ProcessInfoFieldsDialog::GetButtonBitmap(const QToolButton& button) { return GetPictureButtonBitmap(button); }

void ProcessInfoFieldsDialog::Beep() {
  if (m_notice)
    m_notice->Beep();
  else
    MessageBeep();
}

void ProcessInfoFieldsDialog::UpdateButtons() {
  // Row -1, meaning no selection, fails this test as well, so changing and deleting are offered
  // for user lines alone.
  const bool userLine = m_list->count() > kFixedProcessInfoFields && m_list->currentRow() > kHiddenProcessInfoField;
  SetPictureButtonState(*m_insert, true, kInsertBitmap);
  SetPictureButtonState(*m_change, userLine, kChangeBitmap);
  SetPictureButtonState(*m_delete, userLine, kDeleteBitmap);
}

// Cancel gives no value, while an accepted empty text gives an empty string; OnInsert and OnChange
// treat both as nothing to do.
std::optional<QString> ProcessInfoFieldsDialog::AskName(const QString& name, bool changeMode) {
  if (m_asker) return m_asker(name, changeMode);
  ADD_NEW_FIELD_DLG dialog(name, changeMode, this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetName();
}

void ProcessInfoFieldsDialog::OnInsert() {
  const std::optional<QString> name = AskName(QString(), false);
  if (!name || name->isEmpty()) return;
  // Names are compared in upper case, so "Cost" is refused when "COST" is already listed.
  const QString wanted = name->toUpper();
  for (int line = 0; line < m_list->count(); ++line) {
    if (m_list->item(line)->text().toUpper() != wanted) continue;
    const QString text = LoadResourceString(kNameExists);
    if (m_notice)
      m_notice->ShowMessage(text);
    else
      QMessageBox::information(this, windowTitle(), text);
    return;
  }
  // Read before setCurrentRow moves the selection, because the log entry holds the row selected
  // earlier and not the row of the new name, which goes to the end.
  const int selectedBefore = m_list->currentRow();
  m_list->addItem(*name);
  m_list->setCurrentRow(m_list->count() - 1);
  m_modified = true;
  m_log.push_back({ProcessInfoChange::kInsert, selectedBefore, -1});
  UpdateButtons();
}

void ProcessInfoFieldsDialog::OnChange() {
  const int line = m_list->currentRow();
  // Also true for row -1, when nothing is selected.
  if (line <= kHiddenProcessInfoField) {
    Beep();
    return;
  }
  const std::optional<QString> name = AskName(m_list->item(line)->text(), true);
  if (!name || name->isEmpty()) return;
  // A rename is not logged, since no line changes its position; it only marks the names as
  // modified.
  m_list->item(line)->setText(*name);
  m_modified = true;
}

void ProcessInfoFieldsDialog::OnDelete() {
  const int line = m_list->currentRow();
  if (line <= kHiddenProcessInfoField) return;
  const QString question = LoadResourceString(kAskDelete).arg(m_list->item(line)->text());
  const bool yes = m_notice ? m_notice->AskYesNo(question)
                            : QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
  if (!yes) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete m_list->takeItem(line);
  m_list->setCurrentRow(std::min(line, m_list->count() - 1));
  m_modified = true;
  m_log.push_back({ProcessInfoChange::kDelete, line, -1});
  UpdateButtons();
}

void ProcessInfoFieldsDialog::OnDropped() {
  const int from = m_list->GetMovedFrom();
  const int to = m_list->GetMovedTo();
  // The list puts the name before the line the marker stood on.
  const int landing = from < to ? to - 1 : to;
  if (to == CDragAndDropListBox::kAfterLastItem) return;
  UpdateButtons();
  if (from == landing || from <= kHiddenProcessInfoField || landing <= kHiddenProcessInfoField) return;
  m_modified = true;
  m_log.push_back({ProcessInfoChange::kMove, from, landing});
}

void ProcessInfoFieldsDialog::accept() {
  // Rebuilt from the list, which holds the inserts, renames, deletes and moves made so far. After
  // Cancel, m_names still has the names as loaded, with the separator text in the hidden field's
  // place.
  m_names.clear();
  for (int line = 0; line < m_list->count(); ++line) m_names.append(m_list->item(line)->text());
  if (m_names.size() > kHiddenProcessInfoField) m_names[kHiddenProcessInfoField] = LoadResourceString(kHiddenFieldName);
  QDialog::accept();
}

}  // namespace vorrel

/*
 * Shows and stores a box's process strings: type, name and description in controls of their own,
 * the further entries in a grid with one row for each field name of the model. Load makes the rows
 * before it fills them, and Save writes the controls back to the same positions. m_loading is up
 * while Load and Initialise change the controls, so that filling does not count as an edit. A
 * locked type list refuses input by itself, because EnableIdentity can enable it on a read-only
 * page.
 */
#include "windows/dialogs/box_process_info_dlg.h"

#include "engine/dialogs/process_type_names.h"
#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/editable_grid.h"
#include "windows/widgets/resource_bitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace vorrel {

namespace {
constexpr int kProcessEditPicture = 310;
// "ElementType", "Name", "Description": the captions of a layer that names none.
constexpr int kFirstDefaultProcessCaption = 40403;
constexpr int kProcessEditText = 40401;  // "Edit..."
constexpr int kProcessEditTip = 40406;   // "Edit Process Information"
}  // namespace

void ProcessTypeCombo::showPopup() {
  if (!m_locked) QComboBox::showPopup();
}

void ProcessTypeCombo::mousePressEvent(QMouseEvent* event) {
  // Accepted, so that the click ends here and does not go on to the parent.
  if (m_locked) {
    event->accept();
    return;
  }
  QComboBox::mousePressEvent(event);
}

void ProcessTypeCombo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_locked) {
    event->accept();
    return;
  }
  QComboBox::mouseDoubleClickEvent(event);
}

// The arrow keys, letters and the wheel would step the type without opening
// the list.
void ProcessTypeCombo::keyPressEvent(QKeyEvent* event) {
  if (m_locked) {
    // QWidget's handler leaves the key to the parent, so the dialog's own keys still work from
    // here.
    QWidget::keyPressEvent(event);
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ProcessTypeCombo::wheelEvent(QWheelEvent* event) {
  if (m_locked) {
    // Ignored, so that the wheel goes on to the parent widget.
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

BOX_PROCESS_INFO_DLG::BOX_PROCESS_INFO_DLG(QWidget* parent)
    : BoxInfoPage(parent),
      m_captions{new QLabel(this), new QLabel(this), new QLabel(this)},
      m_type(new ProcessTypeCombo(this)),
      m_name(new QLineEdit(this)),
      m_description(new QLineEdit(this)),
      m_fields(new EditableGrid(this)),
      m_edit(new QPushButton(LoadResourceString(kProcessEditText), this)) {
  const int captionIds[] = {kTypeCaption, kNameCaption, kDescriptionCaption};
  for (int i = 0; i < 3; ++i) SetControlId(m_captions[i], captionIds[i]);
  SetControlId(m_type, kTypeCombo);
  SetControlId(m_name, kNameEdit);
  SetControlId(m_description, kDescriptionEdit);
  SetControlId(m_fields, kFieldList);
  SetControlId(m_edit, kEditButton);
  m_edit->setIcon(ResourceBitmapIcon(kProcessEditPicture));
  m_edit->setToolTip(LoadResourceString(kProcessEditTip));
  m_edit->setAutoDefault(false);
  m_fields->SetupFieldValueColumns();
  SetLabels({});

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_captions[0], 0, 0);
  layout->addWidget(m_type, 0, 1);
  layout->addWidget(m_edit, 0, 2);
  layout->addWidget(m_captions[1], 1, 0);
  layout->addWidget(m_name, 1, 1, 1, 2);
  layout->addWidget(m_captions[2], 2, 0);
  layout->addWidget(m_description, 2, 1, 1, 2);
  layout->addWidget(m_fields, 3, 0, 1, 3);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(1, 1);

  // currentIndexChanged also fires when code sets the index, hence the check of m_loading;
  // textEdited fires only for the user's own typing.
  const auto changed = [this] {
    if (!m_loading && m_box) NotifyModified(true);
  };
  connect(m_type, &QComboBox::currentIndexChanged, this, changed);
  connect(m_name, &QLineEdit::textEdited, this, changed);
  connect(m_description, &QLineEdit::textEdited, this, changed);
  connect(m_edit, &QPushButton::clicked, this, [this] {
    if (m_box)
      SendMessage(dynamic_cast<MessageTarget*>(m_box->GetViewWnd()), kMsgCommand, kEditProcessInfoCommand);
  });
}

// Enables the three controls but leaves the field list and the Edit button alone. On a read-only
// page they still take no changes: the type list is locked and both edits are read-only.
void BOX_PROCESS_INFO_DLG::EnableIdentity() {
  for (QWidget* control : std::initializer_list<QWidget*>{m_type, m_name, m_description}) control->setEnabled(true);
}

// Entry 0 is a blank that stands for no type. Adding the first entry to an empty combo box selects
// it and fires the change signal, so m_loading has to be up meanwhile.
void BOX_PROCESS_INFO_DLG::Initialise() {
  m_loading = true;
  m_type->clear();
  m_type->addItem(QString());
  m_type->addItems(ProcessTypeNames());
  m_loading = false;
  ApplyReadOnly();
}

// Captions that are not given come from the string table: with one name, the other two use 40404
// and 40405.
void BOX_PROCESS_INFO_DLG::SetLabels(const QStringList& names) {
  for (int i = 0; i < 3; ++i)
    m_captions[i]->setText(i < names.size() ? names[i] : LoadResourceString(kFirstDefaultProcessCaption + i));
}

void BOX_PROCESS_INFO_DLG::FillRows(const QStringList& names) {
  m_fields->setRowCount(0);
  for (qsizetype i = kFirstFieldEntry; i < names.size(); ++i) m_fields->AddFieldRow(names[i], QString());
}

// Missing entries read as empty strings. FillRows has to run first, and the caller holds m_loading
// up because setting the type fires the change signal. Case counts in the match, so "Task" and
// "task" are two types.
void BOX_PROCESS_INFO_DLG::LoadValues(const QStringList& values) {
  const QString type = values.value(0);
  int index = type.isEmpty() ? 0 : m_type->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    // A type met once is offered for every box from now on.
    ProcessTypeNames().append(type);
    m_type->addItem(type);
    index = m_type->count() - 1;
  }
  m_type->setCurrentIndex(index);
  m_name->setText(values.value(1));
  m_description->setText(values.value(2));
  // Values go only into the rows the layer's fields made.
  for (qsizetype entry = kFirstFieldEntry; entry < values.size(); ++entry) {
    const int row = static_cast<int>(entry - kFirstFieldEntry);
    if (row < m_fields->rowCount()) m_fields->SetCellText(row, 1, values[entry]);
  }
}

void BOX_PROCESS_INFO_DLG::Load(Box* box) {
  if (!box) return;
  m_box = box;
  m_loading = true;
  DiagramModel* model = box->GetModel();
  const QStringList names = model ? model->GetProcessFieldNames() : QStringList();
  if (m_firstLoad) {
    SetLabels(names);
    m_firstLoad = false;
  }
  FillRows(names);
  LoadValues(box->GetProcessStrings());
  m_loading = false;
}

void BOX_PROCESS_INFO_DLG::Save(Box* box) {
  if (!box) return;
  m_box = box;
  // A reference to the box's own strings, so each assignment below changes the box at once. The
  // list is lengthened where needed but not cut: entries beyond the last row keep their values.
  QStringList& values = box->GetProcessStrings();
  // Long enough for every field row, so that no typed value is lost.
  const qsizetype needed = kFirstFieldEntry + m_fields->rowCount();
  while (values.size() < needed) values.append(QString());
  // Index 0 is the blank entry and -1 means nothing is chosen; both are stored as an empty string.
  values[0] = m_type->currentIndex() > 0 ? m_type->currentText() : QString();
  values[1] = m_name->text();
  values[2] = m_description->text();
  for (int row = 0; row < m_fields->rowCount(); ++row) values[kFirstFieldEntry + row] = m_fields->GetCellText(row, 1);
}

// EnableIdentity may have enabled the type list since the page was last shown, so the read-only
// state is applied again.
void BOX_PROCESS_INFO_DLG::OnPageShown() { ApplyReadOnly(); }

// With the flag off this lifts the lock and makes both edits writable, but it does not enable a
// disabled control.
void BOX_PROCESS_INFO_DLG::ApplyReadOnly() {
  const bool locked = IsReadOnly();
  m_type->SetLocked(locked);
  if (locked) {
    m_type->setEnabled(false);
    m_edit->setEnabled(false);
    m_fields->setEnabled(false);
  }
  m_name->setReadOnly(locked);
  m_description->setReadOnly(locked);
}

}  // namespace vorrel

/*
 * Shows an address and an editable content in a strip and reports edits to the parent by message.
 * m_address and m_content hold what was last set or committed, while the line edits hold what is
 * being typed. SetPrompt copies the members into the controls; Commit reads the controls back and
 * sends the text; Revert sends the stored text and shows the members again. Enter and Escape
 * arrive through eventFilter and keyPressEvent, the buttons through their clicked signals.
 */
#include "windows/widgets/enter_dialog.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/resource_bitmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace vorrel {

namespace {
constexpr int kFirstTipText = 6125;

QToolButton* MakePictureButton(QWidget* parent, int id) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("control%1").arg(id));
  button->setAutoRaise(true);
  // Without this a click on the button would take the focus away from the content field.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
}  // namespace

EnterDialog::EnterDialog(QWidget* parent)
    : QDialog(parent),
      m_addressEdit(new QLineEdit(this)),
      m_contentEdit(new QLineEdit(this)),
      m_cancelButton(MakePictureButton(this, kCancelButton)),
      m_enterButton(MakePictureButton(this, kEnterButton)) {
  // A strip inside the Data view: a dialog's constructor makes a window of
  // any widget type it is given, one that would outlive the view's hiding
  // and stand over the main window.
  setWindowFlags(Qt::Widget);
  m_addressEdit->setObjectName(QStringLiteral("control%1").arg(kAddressControl));
  m_addressEdit->setReadOnly(true);
  m_addressEdit->setAlignment(Qt::AlignCenter);
  m_addressEdit->setMaximumWidth(80);
  m_contentEdit->setObjectName(QStringLiteral("control%1").arg(kContentControl));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  layout->addWidget(m_addressEdit);
  layout->addWidget(m_cancelButton);
  layout->addWidget(m_enterButton);
  layout->addWidget(m_contentEdit, 1);
  // Tool tips name the controls.
  for (QWidget* control : std::initializer_list<QWidget*>{m_addressEdit, m_cancelButton, m_enterButton, m_contentEdit})
    control->setToolTip(ToolTipText(control->objectName().mid(7).toInt()));
  connect(m_enterButton, &QToolButton::clicked, this, [this] { Commit(true); });
  connect(m_cancelButton, &QToolButton::clicked, this, [this] { Revert(true); });
  m_contentEdit->installEventFilter(this);
  HideButtons();
  m_clientHeight = sizeHint().height();
}

EnterDialog::~EnterDialog() { DetachMessages(); }

// The constructor passes the number cut from the object name, whose first seven characters are
// "control", so the names must be set before the tips. Text ids follow the control ids in step:
// kAddressControl gets 6125, the next id 6126. An id outside the range gives an empty tip.
QString EnterDialog::ToolTipText(int controlId) {
  if (controlId < kAddressControl || controlId > kContentControl) return {};
  return LoadResourceString(kFirstTipText + controlId - kAddressControl);
}

void EnterDialog::SetPrompt(const QString& address, const QString& content) {
  m_address = address;
  m_content = content;
  ShowMembers();
}

void EnterDialog::ShowMembers() {
  m_addressEdit->setText(m_address);
  m_contentEdit->setText(m_content);
}

void EnterDialog::ReadControls() {
  m_address = m_addressEdit->text();
  m_content = m_contentEdit->text();
}

void EnterDialog::HideButtons() {
  m_enterButton->hide();
  m_cancelButton->hide();
  m_cancelButton->setIcon(ResourceBitmapIcon(kCancelBitmap));
  m_enterButton->setIcon(ResourceBitmapIcon(kEnterBitmap));
}

void EnterDialog::Place() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  setGeometry(0, 0, parent->contentsRect().width() - 2, m_clientHeight);
}

// The message carries the address of the caller's string, which lives only until Commit or Revert
// returns, so a receiver must copy the text to keep it. A parent that is no MessageTarget gets
// nothing.
void EnterDialog::SendToParent(MessageId id, const QString& text) {
  if (auto* target = dynamic_cast<MessageTarget*>(parentWidget()))
    SendMessage(target, id, 0, reinterpret_cast<LPARAM>(&text));
}

void EnterDialog::Commit(bool fromButton) {
  ReadControls();
  // A copy is sent because a parent that calls SetPrompt while handling the message would change
  // m_content under the pointer.
  const QString content = m_content;
  SendToParent(kMsgEnterCellText, content);
  // After the button the user stays in the field with the buttons shown; after Enter they vanish
  // until the field next gains the focus.
  if (fromButton)
    m_contentEdit->setFocus();
  else
    HideButtons();
}

void EnterDialog::Revert(bool fromButton) {
  const QString content = m_content;
  SendToParent(kMsgRestoreEntryBar, content);
  // Comes after the message, so values the parent sets while handling it are the ones shown.
  // Otherwise the typed text gives way to the last one set or committed.
  ShowMembers();
  if (fromButton) m_contentEdit->setFocus();
}

void EnterDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit(false);
      return;
    // Escape must not reach QDialog, whose default handling rejects the dialog and would hide the
    // strip.
    case Qt::Key_Escape:
      Revert(false);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool EnterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_contentEdit) {
    if (event->type() == QEvent::FocusIn) {
      m_enterButton->show();
      m_cancelButton->show();
    } else if (event->type() == QEvent::KeyPress) {
      // The line edit would keep Enter and Escape to itself.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Returning true after this call keeps the key from being handled a second time by the
        // line edit.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Right and bottom lie one past the last pixel: a strip at 10 that is 200 wide gives right = 210,
// where QRect::right() would give 209.
Rect EnterDialog::GetWindowRect() const {
  const QRect r(mapToGlobal(QPoint(0, 0)), size());
  return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Takes screen coordinates as GetWindowRect returns them, so passing its result back leaves the
// strip in place; 210 - 10 restores the width of 200.
void EnterDialog::MoveWindow(const Rect& rect) {
  const QPoint topLeft =
      parentWidget() ? parentWidget()->mapFromGlobal(QPoint(rect.left, rect.top)) : QPoint(rect.left, rect.top);
  setGeometry(topLeft.x(), topLeft.y(), rect.right - rect.left, rect.bottom - rect.top);
}

void EnterDialog::TakeFocus() { m_contentEdit->setFocus(); }

LRESULT EnterDialog::OnMessage(MessageId, WPARAM, LPARAM) { return 0; }

}  // namespace vorrel

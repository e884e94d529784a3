/*
 * Binds one font record to a name box, a size box and four style buttons of a dialog.
 * AttachToDialog has TakeOver find or create each control, then hands it the record and its other
 * settings; filled slots are skipped, so a second call tries just the empty ones. The setters
 * store their value for controls attached later and pass it on to those already there. The
 * controls are held in QPointers, which turn null when a control is deleted, hence the check
 * before each use.
 */
#include "windows/widgets/font_panel.h"

#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"

#include <QLayout>
#include <QWidget>

namespace vorrel {

FontPanel::FontPanel(QObject* parent) : QObject(parent) {}

FontPanel::~FontPanel() = default;

void FontPanel::SetLogFont(LogFont* font) {
  m_logFont = font;
  if (m_name) m_name->SetLogFont(font);
  if (m_size) m_size->SetLogFont(font);
  // The buttons merely store the pointer; their checked state follows at the next UpdateControls.
  for (const auto& button : m_buttons) {
    if (button) button->SetLogFont(font);
  }
}

void FontPanel::SetNotice(UserNotice* notice) {
  m_notice = notice;
  if (m_name) m_name->SetNotice(notice);
  if (m_size) m_size->SetNotice(notice);
}

FontToggleButton* FontPanel::GetButton(int kind) const {
  // Kinds count from 1 and the array from 0, so kBold (1) is m_buttons[0]; kNone and kinds above
  // kStrikeOut give null.
  return kind >= FontToggleButton::kBold && kind <= FontToggleButton::kStrikeOut ? m_buttons[kind - 1].data() : nullptr;
}

template <typename Control>
Control* FontPanel::TakeOver(QWidget* dialog, int id) {
  QWidget* found = nullptr;
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    if (ControlIdOf(child) == id) {
      found = child;
      break;
    }
  }
  if (!found) return nullptr;
  if (auto* own = qobject_cast<Control*>(found)) return own;
  // A stand-in: the panel's control takes its place, geometry, layout slot
  // and tab position.
  QWidget* parent = found->parentWidget();
  // isHidden tells whether the control itself was hidden; isVisible would be false for every child
  // of a dialog not yet shown.
  const bool shown = !found->isHidden();
  auto* control = new Control(parent);
  SetControlId(control, id);
  // The replaced widget lives on hidden, so it gives up its id; otherwise a later search for the
  // id could find it instead of the new control.
  SetControlId(found, 0);
  control->setGeometry(found->geometry());
  control->setEnabled(found->isEnabled());
  // replaceWidget hands back the old layout item, which the caller has to delete; it is null when
  // the widget was not in the layout.
  if (parent && parent->layout()) delete parent->layout()->replaceWidget(found, control);
  QWidget::setTabOrder(found, control);
  found->hide();
  control->setVisible(shown);
  return control;
}

void FontPanel::AttachToDialog(QWidget* dialog) {
  m_dialog = dialog;
  if (!dialog) return;
  if (!m_name) {
    if ((m_name = TakeOver<FontNameCombo>(dialog, m_ids[kNameSlot]))) {
      m_name->SetOwnerPanel(this);
      m_name->SetLogFont(m_logFont);
      m_name->SetNotice(m_notice);
      m_name->Refresh();
    }
  }
  if (!m_size) {
    if ((m_size = TakeOver<FontSizeCombo>(dialog, m_ids[kSizeSlot]))) {
      m_size->SetOwnerPanel(this);
      m_size->SetLogFont(m_logFont);
      m_size->SetNotice(m_notice);
      m_size->SetRange(m_minimum, m_maximum);
      m_size->Fill();
    }
  }
  for (int kind = FontToggleButton::kBold; kind <= FontToggleButton::kStrikeOut; ++kind) {
    auto& button = m_buttons[kind - 1];
    if (button) continue;
    // Slots follow the order of the kinds: kItalic (2) gives kBoldSlot + 1, which is kItalicSlot.
    if ((button = TakeOver<FontToggleButton>(dialog, m_ids[kBoldSlot + kind - 1]))) {
      button->SetLogFont(m_logFont);
      // The record and the kind must both be set before Update, which otherwise returns without
      // showing state or picture.
      button->SetKind(kind);
      button->Update();
    }
  }
}

void FontPanel::UpdateControls() {
  if (m_name) m_name->Refresh();
  if (m_size) m_size->Fill();
  for (const auto& button : m_buttons) {
    if (button) button->Update();
  }
}

void FontPanel::SetSizeRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  // The size now shown is not checked against the new range; that happens when the box next
  // applies its text.
  if (m_size) m_size->SetRange(minimum, maximum);
}

}  // namespace vorrel

#pragma once

// The base of the formatting tool bar's two boxes: the font boxes' lookups
// without a bound record; what the keys, the focus and the list do is the
// tool bar's to decide.

#include "windows/widgets/font_combo_base.h"

namespace vorrel {

class FormatToolBar;

class ToolBarComboBase : public FontComboBase {
  Q_OBJECT

 public:
  explicit ToolBarComboBase(QWidget* parent = nullptr);

  void SetToolBar(FormatToolBar* bar) { m_bar = bar; }
  FormatToolBar* GetToolBar() const { return m_bar; }
  using FontComboBase::ShowInformation;

  void hidePopup() override;

 protected:
  bool PreTranslateKey(int key, Qt::KeyboardModifiers modifiers) override;
  // A choice in the list is applied when the box loses the focus.
  void OnListChoice() override {}
  void focusInEvent(QFocusEvent* event) override;

 private:
  FormatToolBar* m_bar = nullptr;
};

}  // namespace vorrel

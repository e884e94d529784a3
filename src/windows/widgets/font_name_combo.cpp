/*
 * Turns typed or chosen text into an entry of the font list, which does the matching and the
 * lookups.
 */
#include "windows/widgets/font_name_combo.h"

#include "engine/platform/log_font.h"

namespace vorrel {

FontNameCombo::FontNameCombo(QWidget* parent) : FontComboBase(parent), m_list(*this) {
  setItemDelegate(new FontNameItemDelegate(m_list, this));
}

void FontNameCombo::Fill(quint8 charSet) {
  // Only outline fonts: the dialogs' fonts must draw at every zoom.
  m_list.Fill(charSet, [](const AvailableFont& font) -> std::optional<quint32> {
    if (!font.scalable) return std::nullopt;
    return FontDescription::kTrueTypeFont;
  });
}

void FontNameCombo::Refresh() {
  Fill(kDefaultCharSet);
  if (const LogFont* font = GetLogFont()) SelectFont(font->faceName, font->charSet);
}

void FontNameCombo::OnSelChange() {
  const QString text = GetTheText();
  if (text.isEmpty()) return;
  // Tried from strict to loose: the whole name, then a beginning, then the bound font's face, so
  // "Arial" is not taken for a longer name starting with it.
  int index = MatchText(text, false);
  if (index < 0) index = MatchText(text, true);
  if (index < 0 && GetLogFont()) index = MatchText(GetLogFont()->faceName, true);
  if (index >= 0) {
    setCurrentIndex(index);
    setEditText(itemText(index));
    return;
  }
  setCurrentIndex(-1);
  setEditText(QStringLiteral(" "));
}

void FontNameCombo::OnKey(int key) {
  // The bound face must be back in the edit before OnSelChange reads it, or Escape would apply the
  // typed text.
  if (key == kEscapeKey && GetLogFont()) setEditText(GetLogFont()->faceName);
  if (key == kEscapeKey || key == kEnterKey) OnSelChange();
}

}  // namespace vorrel

#include "windows/widgets/tool_bar_font_name_combo.h"

#include "windows/widgets/format_tool_bar.h"

namespace vorrel {

ToolBarFontNameCombo::ToolBarFontNameCombo(QWidget* parent) : ToolBarComboBase(parent), m_list(*this) {
  setItemDelegate(new FontNameItemDelegate(m_list, this));
  m_list.KeepEnumerated(true);
}

void ToolBarFontNameCombo::EnumerateFonts(quint8 charSet) {
  // Bitmap faces are listed too, without a glyph: the size list then
  // offers the sizes they have.
  m_list.Fill(charSet, [](const AvailableFont& font) -> std::optional<quint32> {
    return font.scalable ? FontDescription::kTrueTypeFont : 0u;
  });
}

void ToolBarFontNameCombo::OnKillFocus() {
  if (FormatToolBar* bar = GetToolBar()) bar->OnFontNameKillFocus();
}

}  // namespace vorrel

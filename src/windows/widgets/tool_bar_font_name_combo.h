#pragma once

// The tool bar's font-name box: every face of the screen, outline faces
// marked with their glyph.

#include "windows/widgets/font_name_list.h"
#include "windows/widgets/tool_bar_combo_base.h"

namespace vorrel {

class ToolBarFontNameCombo : public ToolBarComboBase {
  Q_OBJECT

 public:
  explicit ToolBarFontNameCombo(QWidget* parent = nullptr);

  void EnumerateFonts(quint8 charSet);
  void AddFont(const AvailableFont& font, quint32 type) { m_list.AddFont(font, type); }
  void SelectFont(const QString& face, quint8 charSet) { m_list.SelectFont(face, charSet); }
  const FontDescription* DescriptionAt(int index) const { return m_list.DescriptionAt(index); }

 protected:
  void OnKillFocus() override;

 private:
  FontNameList m_list;
};

}  // namespace vorrel

#pragma once

// The font-name box of the dialogs: the outline fonts of the system, one
// entry per face, writing the chosen face and character set into the bound
// font record.

#include "windows/widgets/font_combo_base.h"
#include "windows/widgets/font_name_list.h"

namespace vorrel {

class FontNameCombo : public FontComboBase {
  Q_OBJECT

 public:
  explicit FontNameCombo(QWidget* parent = nullptr);

  void Fill(quint8 charSet);
  void AddFont(const AvailableFont& font, quint32 type) { m_list.AddFont(font, type); }
  // Fills with every character set and shows the bound face.
  void Refresh();
  void SelectFont(const QString& face, quint8 charSet) { m_list.SelectFont(face, charSet); }
  int MatchText(const QString& text, bool prefix) { return m_list.MatchText(text, prefix, GetLogFont()); }
  // Applies the text: the entry it names or begins, else the bound face's;
  // with none of them the box shows a blank and the font keeps its face.
  void OnSelChange();

  const FontDescription* DescriptionAt(int index) const { return m_list.DescriptionAt(index); }

 protected:
  void OnKey(int key) override;
  void ApplyText() override { OnSelChange(); }

 private:
  FontNameList m_list;
};

}  // namespace vorrel

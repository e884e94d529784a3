#pragma once

// The Macro Text page of the Preferences sheet: the texts new boxes and
// structures start with, one line each; the selected one is edited below
// the list and taken when the edit loses the focus.

#include "engine/script/default_box_texts.h"
#include "windows/app/preference_page.h"

class QLineEdit;
class QListWidget;

namespace vorrel {

class PREF_PAGE_MACROS_DLG : public PreferencePage {
  Q_OBJECT

 public:
  static constexpr int kTextList = 2618;
  static constexpr int kTextEdit = 2619;

  explicit PREF_PAGE_MACROS_DLG(QWidget* parent = nullptr);

  // The page's copy of the table.
  void SetTexts(const DefaultBoxTexts& texts);
  const DefaultBoxTexts& GetTexts() const { return m_texts; }
  QListWidget* GetList() const { return m_list; }
  QLineEdit* GetEdit() const { return m_edit; }
  void SaveControls() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  // The edit's text into the selected entry, then the list again.
  void TakeEditText();

  DefaultBoxTexts m_texts;
  QListWidget* m_list;
  QLineEdit* m_edit;
};

}  // namespace vorrel

#pragma once

// The small "Text Editor" dialog for one plain, multi-line text with a
// spelling check: palette names, path and group descriptions. The caller
// sets the caption and the text, runs it and reads the text after OK.

#include <QDialog>

#include <memory>

class QPushButton;

namespace vorrel {

class TEXT_EDITOR_CTRL;
class UserNotice;

class TextEditorSpellDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCaptionId = 40608;  // "Text Editor"
  static constexpr int kSpellButtonTextId = 40611;
  static constexpr int kSpellTipId = 6390;
  static constexpr int kSpellCompletedId = 6391;

  explicit TextEditorSpellDialog(QWidget* parent = nullptr);
  ~TextEditorSpellDialog() override;

  void SetNotice(UserNotice* notice) { m_notice = notice; }
  // An empty caption keeps "Text Editor".
  void SetCaption(const QString& caption) { m_caption = caption; }
  void SetText(const QString& text) { m_text = text; }
  const QString& GetText() const { return m_text; }

  TEXT_EDITOR_CTRL* GetEditor() const { return m_editor; }
  QPushButton* GetSpellButton() const { return m_spell; }
  QPushButton* GetOkButton() const { return m_ok; }

  void accept() override;
  void OnSpell();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserNotice& Notice();

  QString m_text;
  QString m_caption;
  TEXT_EDITOR_CTRL* m_editor;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_spell;
  bool m_initialised = false;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_ownNotice;
};

}  // namespace vorrel

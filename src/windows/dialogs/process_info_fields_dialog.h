#pragma once

// "Edit Process Info Fields": adds, renames, deletes and reorders the
// user-defined process-information names of the document. It works on a
// copy of the names and logs every insert, delete and move, so that the
// caller can make every box's values follow after OK.

#include "engine/data/process_info_fields.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QToolButton;

namespace vorrel {

class CDragAndDropListBox;
class UserNotice;

class ProcessInfoFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  // Ins, Ch and Del pictures: enabled, then disabled one number up.
  static constexpr int kInsertBitmap = 335;
  static constexpr int kChangeBitmap = 337;
  static constexpr int kDeleteBitmap = 339;

  // Asks for a name (change mode: a new text for the one given); none for
  // Cancel. The dialog's own "Add New Field" unless replaced.
  using NameAsker = std::function<std::optional<QString>(const QString& name, bool changeMode)>;

  explicit ProcessInfoFieldsDialog(QWidget* parent = nullptr);
  ~ProcessInfoFieldsDialog() override;

  // Takes a copy of the names; the hidden field shows as the separator line.
  void LoadFields(const QStringList& names);
  // The names after OK, with the hidden field's name back in place.
  const QStringList& GetNames() const { return m_names; }
  const std::vector<ProcessInfoChange>& GetChangeLog() const { return m_log; }
  bool IsModified() const { return m_modified; }

  CDragAndDropListBox& GetList() { return *m_list; }
  QToolButton& GetInsertButton() { return *m_insert; }
  QToolButton& GetChangeButton() { return *m_change; }
  QToolButton& GetDeleteButton() { return *m_delete; }
  static int GetButtonBitmap(const QToolButton& button);
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  void SetNameAsker(NameAsker asker) { m_asker = std::move(asker); }

  void OnInsert();
  void OnChange();
  void OnDelete();
  void accept() override;

 private:
  void UpdateButtons();
  void OnDropped();
  std::optional<QString> AskName(const QString& name, bool changeMode);
  void Beep();

  QStringList m_names;
  std::vector<ProcessInfoChange> m_log;
  bool m_modified = false;
  CDragAndDropListBox* m_list;
  QToolButton* m_insert;
  QToolButton* m_change;
  QToolButton* m_delete;
  UserNotice* m_notice = nullptr;
  NameAsker m_asker;
};

}  // namespace vorrel

#pragma once

// The Directories page of the Preferences sheet: the folders for temporary
// files, templates, clip art and the bookmark file, each changed with
// "Modify" through the folder browser.

#include "engine/util/preferences.h"
#include "windows/app/preference_page.h"

#include <functional>

class QPushButton;
class QTreeWidget;

namespace vorrel {

class PREF_PAGE_DIRS_DLG : public PreferencePage {
  Q_OBJECT

 public:
  static constexpr int kFolderList = 2232;
  static constexpr int kModifyButton = 2233;

  // The folder browser: the chosen folder, empty when cancelled.
  using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;
  // While set, the chooser answers in place of the folder browser (tests).
  static void SetFolderChooser(FolderChooser chooser);

  explicit PREF_PAGE_DIRS_DLG(QWidget* parent = nullptr);

  void SetValues(const DirectoryPreferences& values);
  const DirectoryPreferences& GetValues() const { return m_values; }
  QTreeWidget* GetList() const { return m_list; }
  // "Modify" on the selected row.
  void OnModify();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString& FolderOfRow(int row);

  DirectoryPreferences m_values;
  QTreeWidget* m_list;
  QPushButton* m_modify;
};

}  // namespace vorrel

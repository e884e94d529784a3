#pragma once

// "Select Bookmark": a browser's favourites (mode 0, written first into a
// bookmark file from the Favorites folder) or its bookmark file (mode 1,
// "Bookmarks.html" in the folder the preferences name) as a tree; the
// chosen link's address, which the user may still edit, is the result.

#include <QDialog>

#include <memory>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorrel {

struct BookmarkItem;
class UserNotice;

class SelectBookmarkDialog : public QDialog {
  Q_OBJECT

 public:
  enum Mode { kFavoritesMode = 0, kBookmarkFileMode = 1 };
  static constexpr int kTreeId = 2090;
  static constexpr int kAddressId = 2091;
  // Where the dialog's place is remembered.
  static constexpr int kRectKey = 0;
  // The registry key and value that name the Favorites folder.
  static constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  static constexpr char kFavoritesValue[] = "Favorites";

  // Prepares the bookmark file; when that fails the notice has said so and
  // HasError is set. Without a notice, message boxes over the parent.
  SelectBookmarkDialog(int mode, QWidget* parent = nullptr, UserNotice* notice = nullptr);
  ~SelectBookmarkDialog() override;

  bool HasError() const { return m_error; }
  const QString& GetBookmarkPath() const { return m_path; }
  // The chosen address, after OK.
  const QString& GetAddress() const { return m_address; }
  QTreeWidget* GetTree() const { return m_tree; }
  QLineEdit* GetAddressEdit() const { return m_edit; }

  void accept() override;

  // The attachments page's side: the picker of the mode with its title; the
  // address on OK, else (also when the bookmarks cannot be read) empty.
  static QString Pick(int mode, QWidget* parent, UserNotice* notice = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void BuildFavoritesFile();
  void FindBookmarkFile();
  void LoadBookmarkFile();
  void AddItems(QTreeWidgetItem* parent, const BookmarkItem& item);
  UserNotice& Notice();

  QTreeWidget* m_tree;
  QLineEdit* m_edit;
  QString m_path;
  QString m_address;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
  int m_mode;
  bool m_error = false;
  bool m_initialising = true;
};

}  // namespace vorrel

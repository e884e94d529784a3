#pragma once

// The Attachments page of Box Information: the box's attachments (target,
// parameters, description), edited in place; documents, programs, web
// addresses and browser bookmarks are added, targets changed, rows deleted
// and a row's target launched. Edits stay in the page until Apply.

#include "windows/dialogs/box_info_page.h"

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;

namespace vorrel {

class EditableGrid;
class UserNotice;

class AttachmentsPage : public BoxInfoPage {
  Q_OBJECT

 public:
  enum ControlId {
    kListId = 2206,
    kNoticeId = 2216,
    kInsertButton = 2218,
    kChangeButton = 2219,
    kDeleteButton = 2220,
    kLaunchButton = 2221,
  };
  // How an inserted attachment's target is obtained.
  enum InsertKind {
    kInsertApplication = 1,
    kInsertDocument = 2,
    kInsertFavorite = 3,
    kInsertBookmark = 4,
    kInsertUrl = 5,
    kInsertAnyDocument = 6,
  };
  // The commands of the Insert popup, which reach the page as these kinds.
  static constexpr int kAttachApplicationCommand = 32972;
  static constexpr int kAttachDocumentCommand = 32971;
  static constexpr int kAttachFavoriteCommand = 32974;
  static constexpr int kAttachUrlCommand = 32973;
  static constexpr int kAttachBookmarkCommand = 33112;

  explicit AttachmentsPage(QWidget* parent = nullptr);
  ~AttachmentsPage() override;

  void Fill(Box* box) override;
  void Apply(Box* box) override;
  void OnPageShown() override;

  void Insert(int kind);
  void OnChange();
  void OnDelete();
  void OnLaunch();
  // The popup of the "Insert..." button.
  std::unique_ptr<QMenu> BuildInsertMenu();

  // Questions and messages go to the notice; by default message boxes.
  void SetNotice(UserNotice* notice) { m_notice = notice; }
  // The bookmark picker of kinds 3 and 4 (mode 0 favourites, 1 bookmark
  // file); tests answer in its place. An empty function restores the dialog.
  using BookmarkPicker = std::function<QString(int mode)>;
  static void SetBookmarkPicker(BookmarkPicker picker);

  EditableGrid* GetList() const { return m_list; }
  QLabel* GetNotice() const { return m_emptyNotice; }
  QPushButton* GetButton(int id) const;

 protected:
  void ApplyReadOnly() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateButtons();
  int SelectedRow() const;
  UserNotice& Notice();

  EditableGrid* m_list;
  QLabel* m_emptyNotice;
  QPushButton* m_insert;
  QPushButton* m_change;
  QPushButton* m_delete;
  QPushButton* m_launch;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_ownNotice;
};

}  // namespace vorrel

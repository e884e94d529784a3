#pragma once

// "Select Template for New Diagram": the template documents under the
// template folder as a tree, with a scaled preview of the one selected.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorrel {

struct TemplateTreeItem;
class TEMPLATE_PREVIEW_WND;
class UserNotice;

class SELECT_TEMPLATE_DLG : public QDialog {
  Q_OBJECT

 public:
  // Images of the tree's items.
  enum TreeImage { kTemplateImage = 0, kClosedFolderImage = 1, kOpenFolderImage = 2 };
  // Where a template item keeps its path.
  static constexpr int kPathRole = Qt::UserRole + 1;

  explicit SELECT_TEMPLATE_DLG(QWidget* parent = nullptr);
  ~SELECT_TEMPLATE_DLG() override;

  // Set before the dialog is shown.
  void SetTemplateFolder(const QString& folder) { m_templateFolder = folder; }
  // The template whose preview last loaded; empty otherwise.
  const QString& GetChosenPath() const { return m_chosenPath; }
  // A template the reader refuses is reported through this; a message box
  // when none is set.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  QTreeWidget& GetTree() { return *m_tree; }
  TEMPLATE_PREVIEW_WND& GetPreview() { return *m_preview; }
  bool IsOkEnabled() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillTree();
  void AddItems(QTreeWidgetItem* parent, const TemplateTreeItem& item);
  void OnSelectionChanged();
  void OnItemDoubleClicked(QTreeWidgetItem* item);
  void SetOkEnabled(bool enabled);
  static QIcon TreeIcon(TreeImage image);

  QString m_templateFolder;
  QString m_chosenPath;
  QTreeWidget* m_tree;
  TEMPLATE_PREVIEW_WND* m_preview;
  QLabel* m_placeholder;
  QDialogButtonBox* m_buttons;
  UserNotice* m_notice = nullptr;
  bool m_filled = false;
};

}  // namespace vorrel

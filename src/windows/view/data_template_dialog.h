#pragma once

// "Load Data Template": the data-template folder and its sub-folders as a
// tree, a preview of the data fields of the template under the selection,
// and "Replace Existing Data". After OK the caller takes the chosen
// template's fields and the replace choice.

#include "engine/model/data_field_list.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorrel {

class FormatGrid;

class DataTemplateDialog : public QDialog {
  Q_OBJECT

 public:
  // Tree pictures.
  enum Image { kTemplateImage = 0, kClosedFolderImage = 1, kOpenFolderImage = 2 };

  explicit DataTemplateDialog(const QString& folder, QWidget* parent = nullptr);
  ~DataTemplateDialog() override;

  // The fields of the template read last; empty when it could not be read.
  const DataFieldList& GetDataFields() const { return m_dataFields; }
  int GetReplaceExisting() const { return m_replaceExisting; }

  QTreeWidget& GetTree() const { return *m_tree; }
  FormatGrid& GetPreview() const { return *m_preview; }
  QLabel& GetNoTemplateText() const { return *m_noTemplate; }
  QPushButton& GetOkButton() const { return *m_ok; }
  QCheckBox& GetReplaceBox() const { return *m_replaceBox; }
  // The full path a tree item stands for; empty for a folder.
  static QString GetItemPath(const QTreeWidgetItem* item);

 private:
  void FillFolder(const QString& name, const QString& path, QTreeWidgetItem* parent);
  void OnSelectionChanged();
  void OnDoubleClicked(QTreeWidgetItem* item);

  QString m_folder;
  DataFieldList m_dataFields;
  FormatGrid* m_preview;
  QTreeWidget* m_tree;
  int m_replaceExisting = 0;
  QCheckBox* m_replaceBox;
  QLabel* m_noTemplate;
  QPushButton* m_ok;
};

}  // namespace vorrel

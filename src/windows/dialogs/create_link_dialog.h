#pragma once

// "Create Link" and "Create LinkTo": the existing labels of the other kind
// in a list of four columns (row, label, layer reference, layer name); a
// row click fills the label and layer edits, and OK gives back what the
// edits hold. The title chooses the mode: in Link mode the layer reference
// is not asked for.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vorrel {

class CREATE_LINK_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 364;
  static constexpr int kLabelEdit = 2487;
  static constexpr int kLayerEdit = 2488;
  static constexpr int kEntryList = 2489;
  static constexpr int kListTitle = 2355;

  // An entry "label:reference:name" in its three parts: the label before
  // the first ":", the reference between the first and the last, the name
  // after the last; missing parts are empty.
  struct EntryParts {
    QString label;
    QString reference;
    QString name;
  };
  static EntryParts SplitEntry(const QString& entry);

  explicit CREATE_LINK_DLG(QWidget* parent = nullptr);

  // "Create Link" chooses Link mode, "Create LinkTo" LinkTo mode; any other
  // title keeps the mode.
  void SetTitle(const QString& title);
  void SetEntries(const QStringList& entries);
  bool IsLinkMode() const { return m_linkMode; }

  QString GetLabel() const;
  QString GetLayerReference() const;
  QLineEdit* GetLabelEdit() const { return m_label; }
  QLineEdit* GetLayerEdit() const { return m_layer; }
  QTableWidget* GetList() const { return m_list; }
  QLabel* GetListTitle() const { return m_listTitle; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  void OnRowChanged(int row);

  QStringList m_entries;
  QString m_title;
  bool m_linkMode = true;
  QLineEdit* m_label;
  QLineEdit* m_layer;
  QTableWidget* m_list;
  QLabel* m_listTitle;
};

}  // namespace vorrel

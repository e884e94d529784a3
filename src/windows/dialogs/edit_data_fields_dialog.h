#pragma once

// "Edit Data Fields": the data-field definitions of a layer edited as a
// whole in a copy of its list: insert, change, delete and reorder, with
// every formula's field letters kept right while fields move. The copy is
// the form the layer list's merge takes: survivors keep their identity, so
// that a renamed or moved field takes its values along.

#include <QDialog>

class QToolButton;

namespace vorrel {

class DataField;
class DataFieldList;
class FormatGrid;
class UserNotice;

class EditDataFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 215;
  // Up and Dn pictures: enabled, then disabled one number up.
  static constexpr int kUpBitmap = 216;
  static constexpr int kDownBitmap = 218;

  // fields is the copy the dialog edits: made by DataFieldList::CopyFrom
  // from the layer's list.
  explicit EditDataFieldsDialog(DataFieldList& fields, QWidget* parent = nullptr);
  ~EditDataFieldsDialog() override;

  // The row selected when the dialog opens; row 0 unless set.
  void SetSelection(int row);
  bool IsModified() const { return m_modified; }

  FormatGrid& GetList() { return *m_list; }
  QToolButton& GetInsertButton() { return *m_insert; }
  QToolButton& GetChangeButton() { return *m_change; }
  QToolButton& GetDeleteButton() { return *m_delete; }
  QToolButton& GetUpButton() { return *m_up; }
  QToolButton& GetDownButton() { return *m_down; }
  static int GetButtonBitmap(const QToolButton& button);
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  void OnInsert();
  void OnChange();
  void OnDelete();
  void OnMoveUp();
  void OnMoveDown();
  // Numbers the fields' target positions for the merge and closes.
  void accept() override;

 private:
  void FillList();
  void ShowRow(int row, const DataField& field, bool insert);
  void UpdateButtons();
  void Move(int step);
  QStringList RowNames() const;

  DataFieldList& m_fields;
  FormatGrid* m_list;
  QToolButton* m_insert;
  QToolButton* m_change;
  QToolButton* m_delete;
  QToolButton* m_up;
  QToolButton* m_down;
  bool m_modified = false;
  int m_selection = -1;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel

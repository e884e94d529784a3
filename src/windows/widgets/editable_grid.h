#pragma once

// A report list whose cells are edited in place: a double click on a cell
// of the focused row opens an InPlaceEdit over it (never over column 0,
// which names the row); the typed text goes into the cell and the dialog
// that holds the list is told that something may have changed (0x816, also
// after Escape). Two set-ups: attachments (attachment, parameters,
// description) and process-information fields (name and value).

#include <QTableWidget>

namespace vorrel {

class InPlaceEdit;

class EditableGrid : public QTableWidget {
  Q_OBJECT

 public:
  // An editor needs more room than this.
  static constexpr int kMinEditableWidth = 5;

  explicit EditableGrid(QWidget* parent = nullptr);

  void SetupAttachmentColumns();
  // Every cell but column 0 can be edited after this set-up.
  void SetupFieldValueColumns();
  void ResizeAttachmentColumns();
  // Cells of other set-ups are edited only with this flag.
  void SetEditLabels(bool on) { m_editLabels = on; }

  // "NONE" as a parameter or description shows as empty.
  void AddAttachmentRow(const QString& attachment, const QString& parameters, const QString& description);
  void AddFieldRow(const QString& name, const QString& value);
  void SetCellText(int row, int column, const QString& text);
  // The whole text of the cell.
  QString GetCellText(int row, int column) const;
  // The row under the point and, in column, its column; -1 when none.
  int HitTestEx(const QPoint& point, int* column) const;
  // Opens the editor on the cell; null when the row cannot be shown or the
  // column is missing or too narrow.
  InPlaceEdit* EditSubLabel(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Whether a double click may open the editor on the cell.
  virtual bool CanEditCell(int row, int column) const;
  // The end of an edit; hasText is false after Escape.
  virtual void OnEndLabelEdit(int row, int column, const QString& text, bool hasText);
  // Tells the dialog that holds the page around the list.
  void NotifyModified();
  void AppendRow(const QStringList& texts);

 private:
  void SetUpColumns(const QStringList& titles);

  // The focused row before the last press: the press of a double click has
  // already moved the focus when the double click arrives.
  int m_focusedBeforePress = -1;
  int m_twoColumnMode = 0;
  bool m_editLabels = false;
};

}  // namespace vorrel

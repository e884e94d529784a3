#pragma once

// The report list of the layer dialogs: one row per layer with its position,
// reference and name. A double click on the position or the name edits it in
// place; a position must lie between 1 and the row count. The dialog that
// holds the list hears every accepted edit through EditApplied.

#include "engine/platform/build_variant.h"

#include <QTableWidget>

namespace vorrel {

class InPlaceEdit;
class UserNotice;

class LAYERS_LIST : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { kPositionColumn, kReferenceColumn, kNameColumn, kColumnCount };
  // The narrowest column an editor opens in.
  static constexpr int kMinEditableWidth = 5;

  explicit LAYERS_LIST(QWidget* parent = nullptr);

  // Headings, widths and the grid-line, full-row look.
  void BuildColumns();
  // position -1 appends. The new row is selected, the one before it not.
  void AddRow(int index, const QString& reference, const QString& name, int position = -1);
  // The record index of the row that holds the selection mark; -1 for none.
  int GetSelectedIndex() const;
  void SetReadOnly(int readOnly) { m_readOnly = readOnly; }
  int IsReadOnly() const { return m_readOnly; }
  // How refusals reach the user; the list's own message boxes without one.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  // Opens the cell editor; null when the row cannot be shown or the column
  // is missing or too narrow.
  InPlaceEdit* EditCell(int row, int column);
  // The end of an in-place edit; hasText false after Escape.
  void OnEndLabelEdit(int row, int column, const QString& text, bool hasText);

 signals:
  void EditApplied(int row, int column, const QString& text);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ShowMessage(const QString& text);

  // The viewer renames no layer.
  int m_readOnly = IsViewerBuild() ? 1 : 0;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel

#pragma once

// "Manage Data Queries": the layer's stored queries by name, with the
// selected one's connection and select texts, range and query file; Delete,
// Rename and Edit work on a copy that OK hands back, Refresh runs the
// selected queries into the grid at once.

#include "engine/model/stored_query.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorrel {

class UserNotice;

class MANAGE_DATA_QUERIES_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 367;
  enum ControlId {
    kQueryList = 2492,
    kDeleteButton = 2493,
    kRefreshButton = 2494,
    kEditButton = 2495,
    kRangeText = 2496,
    kFileText = 2497,
    kRenameButton = 2498,
    kMessageText = 2499,
    kSqlEdit = 2500,
  };
  static constexpr int kNoneSelectedText = 6710;
  static constexpr int kSeveralSelectedText = 6711;
  static constexpr int kRefreshQuestion = 6732;

  // Runs the layer's stored query with an index again (the Data view's).
  using Refresher = std::function<void(int index)>;

  MANAGE_DATA_QUERIES_DLG(const QueryList& queries, Refresher refresher, UserNotice* notice, QWidget* parent = nullptr);
  ~MANAGE_DATA_QUERIES_DLG() override;

  // The working copy; after OK without empty slots.
  QueryList& GetQueries() { return m_queries; }
  // "A3:C7" style: the letter A plus the column, the row.
  static QString RangeText(const int range[4]);

  QListWidget& GetList() const { return *m_list; }
  QPushButton& Button(ControlId id) const;
  QString GetMessage() const;
  QString GetSqlText() const;
  QString GetRangeText() const;
  QString GetFileText() const;
  bool IsMessageShown() const;

  void OnDelete();
  void OnRefresh();
  void OnEdit();
  void OnRename();
  void accept() override;

 private:
  void RefreshPanel();
  void UpdateButtons();
  StoredQuery* SelectedQuery() const;

  QueryList m_queries;
  Refresher m_refresher;
  UserNotice* m_notice;
  QListWidget* m_list;
  QLabel* m_message;
  QPlainTextEdit* m_sql;
  QLabel* m_range;
  QLabel* m_file;
  QPushButton* m_delete;
  QPushButton* m_refresh;
  QPushButton* m_edit;
  QPushButton* m_rename;
};

}  // namespace vorrel

#pragma once

// The list for choosing one entry where a menu has more entries than it
// shows (a box's attachments, its links). The caller fills the entries and
// may preset the chosen index; after OK it reads the chosen index.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace vorrel {

class MoreAttachmentsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 194;
  static constexpr int kListControl = 2203;

  explicit MoreAttachmentsDialog(QWidget* parent = nullptr);

  QStringList& GetEntries() { return m_entries; }
  void SetEntries(const QStringList& entries) { m_entries = entries; }
  int GetChosenIndex() const { return m_chosen; }
  void SetChosenIndex(int index) { m_chosen = index; }
  QListWidget* GetList() const { return m_list; }

  // The chosen index after OK, -1 for Cancel.
  static int Choose(const QStringList& entries, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* m_list;
  QStringList m_entries;
  int m_chosen = 0;
  bool m_filled = false;
};

}  // namespace vorrel

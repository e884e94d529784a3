#pragma once

// "Layer Properties": renames layers, writes each layer's notes and puts
// the layers in another order, by typing a position or with Up and Dn. It
// works on a copy of the layers' records; the document applies them after
// OK when the change kind is not 0.

#include "engine/model/layer_list.h"
#include "engine/platform/message_target.h"

#include <QDialog>

#include <vector>

class QPlainTextEdit;
class QToolButton;

namespace vorrel {

class LAYERS_LIST;
class UserNotice;

class LAYER_PROPERTIES_DLG : public QDialog, public MessageTarget {
  Q_OBJECT

 public:
  // What the last edit changed.
  enum ChangeKind { kNoChange = 0, kNameChanged = 2, kDescriptionChanged = 3 };
  // The pictures of Up and Dn, enabled and disabled.
  static constexpr int kUpBitmap = 216;
  static constexpr int kUpDisabledBitmap = 217;
  static constexpr int kDownBitmap = 218;
  static constexpr int kDownDisabledBitmap = 219;
  static constexpr int kHelpTopic = 312;

  explicit LAYER_PROPERTIES_DLG(std::vector<LayerInfo> records, QWidget* parent = nullptr);
  ~LAYER_PROPERTIES_DLG() override;

  const std::vector<LayerInfo>& GetRecords() const { return m_records; }
  int GetChangeKind() const { return m_changeKind; }
  const QString& GetNotes() const { return m_notes; }
  LAYERS_LIST& GetList() { return *m_list; }
  QPlainTextEdit& GetNotesEdit() { return *m_notesEdit; }
  QToolButton& GetUpButton() { return *m_up; }
  QToolButton& GetDownButton() { return *m_down; }
  // The picture a button shows now.
  static int GetButtonBitmap(const QToolButton& button);
  void SetUserNotice(UserNotice* notice);

  // An in-place edit the list accepted.
  void ApplyEdit(int row, int column, const QString& text);
  // Rows again from the records, the row selected and its notes shown.
  void RebuildList(int row);
  // Swaps the selected record with the one before (-1) or after (1) it.
  void MoveSelected(int step);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSelectedNotes();
  void UpdateButtons();
  void OnNotesChanged();
  void Beep();

  std::vector<LayerInfo> m_records;
  int m_changeKind = kNoChange;
  QString m_notes;
  LAYERS_LIST* m_list;
  QPlainTextEdit* m_notesEdit;
  QToolButton* m_up;
  QToolButton* m_down;
  UserNotice* m_notice = nullptr;
  bool m_showingNotes = false;
  bool m_opened = false;
};

}  // namespace vorrel

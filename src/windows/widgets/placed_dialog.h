#pragma once

// The base of the small modal dialogs that remember where the user last
// moved them: the dialog opens at the stored top-left corner of its key of
// the dialog rectangles (else centred over its parent), records its
// rectangle on every later move, shows the application's icon and answers
// the help request (0x890) with its own help topic.

#include "engine/platform/geometry.h"
#include "engine/platform/message_target.h"

#include <QDialog>

namespace vorrel {

// A window's rectangle on the screen, its frame included.
Rect FrameRectOf(const QWidget& window);
// Moves a window that opens to the top-left corner stored under the key of
// the dialog rectangles; without one, centres it over its parent (on the
// screen without a parent).
void MoveToRememberedPlace(QWidget& window, int rectKey);

class PlacedDialog : public QDialog, public MessageTarget {
  Q_OBJECT

 public:
  explicit PlacedDialog(QWidget* parent = nullptr);

  // The dialog's rectangle on the screen, its frame included.
  Rect GetWindowRect() const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Called in the subclass's constructor; -1 remembers nothing.
  void RememberPlace(int rectKey) { m_rectKey = rectKey; }
  // Instead of a key: the dialog's own rectangle, kept while the program
  // runs and empty until the dialog is first moved. With takeSize the
  // dialog opens with the rectangle's size too.
  void RememberPlaceIn(Rect* rect, bool takeSize = false) {
    m_ownRect = rect;
    m_takeSize = takeSize;
  }
  // The string id of the help topic; 0 for none.
  void SetHelpTopic(int stringId) { m_helpTopic = stringId; }
  int GetHelpTopic() const { return m_helpTopic; }
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  int m_rectKey = -1;
  Rect* m_ownRect = nullptr;
  bool m_takeSize = false;
  int m_helpTopic = 0;
  // Set until the dialog has first been shown; moves meanwhile are its own.
  bool m_initialising = true;
};

}  // namespace vorrel

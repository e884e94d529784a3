#pragma once

// How a control tells the window that holds it: the control's id is a
// property of the widget, and the private messages go through the message
// bus to the nearest ancestor that answers messages.

#include "engine/platform/message_target.h"

class QWidget;

namespace vorrel {

int ControlIdOf(const QWidget* control);
void SetControlId(QWidget* control, int id);

// The window itself when it answers messages, else none: a control speaks to
// its parent (or grandparent) only, as the dialogs expect.
MessageTarget* MessageTargetOf(QWidget* window);

// The nearest window above the control that answers messages (controls may
// sit in containers of the layout); null for none.
MessageTarget* OwnerTargetOf(QWidget* control);
bool PostToOwner(QWidget* control, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

// Both do nothing when the window answers no messages.
LRESULT SendToWindow(QWidget* window, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostToWindow(QWidget* window, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace vorrel

/*
 * Gives controls their number and a route for private messages. The number sits in a dynamic
 * property of the widget, so no control needs a common base class. PostToOwner climbs from a
 * control to its nearest ancestor that is a MessageTarget, while the two window calls try only the
 * window they are given.
 */
#include "windows/widgets/control_messages.h"

#include "engine/platform/message_bus.h"

#include <QVariant>
#include <QWidget>

namespace vorrel {

namespace {
constexpr char kControlIdProperty[] = "controlId";
}

// A null control and one that was never given an id both read as 0, since an unset property
// converts to 0.
int ControlIdOf(const QWidget* control) { return control ? control->property(kControlIdProperty).toInt() : 0; }

void SetControlId(QWidget* control, int id) {
  if (control) control->setProperty(kControlIdProperty, id);
}

MessageTarget* MessageTargetOf(QWidget* window) { return dynamic_cast<MessageTarget*>(window); }

MessageTarget* OwnerTargetOf(QWidget* control) {
  // The climb starts at the parent, so a control that is itself a MessageTarget does not get its
  // own notification.
  for (QWidget* window = control ? control->parentWidget() : nullptr; window; window = window->parentWidget())
    if (MessageTarget* target = MessageTargetOf(window)) return target;
  return nullptr;
}

bool PostToOwner(QWidget* control, MessageId id, WPARAM wParam, LPARAM lParam) {
  return PostMessage(OwnerTargetOf(control), id, wParam, lParam);
}

LRESULT SendToWindow(QWidget* window, MessageId id, WPARAM wParam, LPARAM lParam) {
  return SendMessage(MessageTargetOf(window), id, wParam, lParam);
}

bool PostToWindow(QWidget* window, MessageId id, WPARAM wParam, LPARAM lParam) {
  return PostMessage(MessageTargetOf(window), id, wParam, lParam);
}

}  // namespace vorrel

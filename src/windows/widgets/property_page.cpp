/*
 * Gives property pages their common behaviour: OnMessage turns the container's messages into calls
 * of the virtual methods that a page overrides, and NotifyModified reports back to the container.
 * A result of 0 means that the page did not act on the message.
 */
#include "windows/widgets/property_page.h"

#include "engine/platform/message_bus.h"
#include "engine/util/help_topic.h"
#include "windows/widgets/control_messages.h"

#include <QGridLayout>
#include <QGroupBox>

namespace vorrel {

PropertyPage::PropertyPage(QWidget* parent) : QWidget(parent) {}

PropertyPage::~PropertyPage() { DetachMessages(); }

void PropertyPage::EnablePage(bool enable) {
  // Qt passes a disabled state down to nested widgets, so the direct children are enough. Enabling
  // also turns on a child that the page had disabled for itself.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(enable);
}

void PropertyPage::NotifyModified(bool modified) { PostToOwner(this, kMsgSetModified, modified ? 1 : 0); }

QGridLayout* PropertyPage::AddFramedGroup(QGridLayout* grid, QGroupBox* group, int row, int column, int rowSpan,
                                          int columnSpan) {
  constexpr int kSide = 10;
  constexpr int kTitle = 20;
  grid->addWidget(group, row, column, rowSpan, columnSpan);
  // The group box and the inner layout share the same cells. The box must lie beneath the
  // controls, or it would cover them and take their clicks.
  group->lower();
  auto* inner = new QGridLayout;
  inner->setContentsMargins(kSide, kTitle, kSide, kSide);
  grid->addLayout(inner, row, column, rowSpan, columnSpan);
  return inner;
}

LRESULT PropertyPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgLoadPage:
      OnLoad(reinterpret_cast<DiagramObject*>(lParam));
      return 1;
    case kMsgEnablePage:
      EnablePage(wParam != 0);
      return 1;
    case kMsgCopyFormatFrom:
      return OnCopyFrom(reinterpret_cast<const ObjectFormat*>(lParam)) ? 1 : 0;
    case kMsgSpinRedisplay:
      RefreshSpinners();
      return 1;
    case kMsgHelpRequest:
      // Without a topic the 0 leaves the request to the container.
      if (GetHelpTopic() == 0) return 0;
      ShowHelpTopic(GetHelpTopic());
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel

/*
 * Answers a help request with the topic given at construction and returns 1; any other message
 * gets 0.
 */
#include "windows/app/preference_page.h"

#include "engine/util/help_topic.h"

namespace vorrel {

PreferencePage::PreferencePage(int helpTopicId, QWidget* parent) : QWidget(parent), m_helpTopicId(helpTopicId) {}

PreferencePage::~PreferencePage() { DetachMessages(); }

LRESULT PreferencePage::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgHelpRequest) return 0;
  ShowHelpTopic(m_helpTopicId);
  return 1;
}

}  // namespace vorrel

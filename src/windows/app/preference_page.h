#pragma once

// One page of the Preferences sheet: it edits its own copies of the values,
// answers the help request with its topic and, when the sheet closes with
// OK, saves what its controls still hold.

#include "engine/platform/message_target.h"

#include <QWidget>

namespace vorrel {

class PreferencePage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  // The page's help topic is the text of a string id.
  PreferencePage(int helpTopicId, QWidget* parent = nullptr);
  ~PreferencePage() override;

  int GetHelpTopicId() const { return m_helpTopicId; }
  // The controls into the page's copies.
  virtual void SaveControls() {}

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_helpTopicId;
};

}  // namespace vorrel

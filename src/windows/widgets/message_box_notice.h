#pragma once

// The user notices of the windows: a message box over a parent window and
// the desktop's beep.

#include "engine/platform/user_notice.h"

class QWidget;

namespace vorrel {

class MessageBoxNotice : public UserNotice {
 public:
  explicit MessageBoxNotice(QWidget* parent = nullptr) : m_parent(parent) {}
  void ShowMessage(const QString& text) override;
  void Beep() override;
  bool AskYesNo(const QString& text) override;

 private:
  QWidget* m_parent;
};

}  // namespace vorrel

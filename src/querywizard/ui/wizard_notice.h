#pragma once

// The library's message boxes, titled with the host's application name.

#include "engine/platform/user_notice.h"

#include <QPointer>
#include <QWidget>

namespace vorrel {

class CWizardNotice : public UserNotice {
 public:
  explicit CWizardNotice(QWidget* parent) : m_parent(parent) {}
  void ShowMessage(const QString& text) override;
  void Beep() override;
  bool AskYesNo(const QString& text) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace vorrel

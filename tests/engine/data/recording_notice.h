#pragma once

#include "engine/platform/user_notice.h"

#include <QStringList>

namespace vorrel::test {

// Keeps what the engine would have shown the user.
class RecordingNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override { ++beeps; }
  bool AskYesNo(const QString& text) override {
    questions.append(text);
    return answerYes;
  }

  QStringList messages;
  QStringList questions;
  bool answerYes = true;
  int beeps = 0;
};

}  // namespace vorrel::test

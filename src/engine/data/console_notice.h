#pragma once

// The notice of work that runs without a window, such as printing from the
// command line: its messages go to the standard error stream, so that the
// program never waits on a message box nobody sees.

#include "engine/platform/user_notice.h"

#include <cstdio>

namespace vorrel {

class ConsoleNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void Beep() override {}
  // Nobody answers: the work goes on, as for a caller without a notice.
  bool AskYesNo(const QString& /*text*/) override { return true; }
};

}  // namespace vorrel

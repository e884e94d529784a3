#pragma once

// How the engine reaches the user: a message box with a text, a question
// answered Yes or No, and the default beep. The windows implement it;
// headless callers pass none.

#include <QString>

namespace vorrel {

class UserNotice {
 public:
  virtual ~UserNotice() = default;
  virtual void ShowMessage(const QString& text) = 0;
  virtual void Beep() = 0;
  // True for Yes. A notice that cannot ask lets the work go on.
  virtual bool AskYesNo(const QString& /*text*/) { return true; }
};

}  // namespace vorrel

#pragma once

// How the data-field engine reaches the user: a message box with a text and
// the default beep. The windows implement it; headless callers pass none.

#include <QString>

namespace vorrel {

class UserNotice {
 public:
  virtual ~UserNotice() = default;
  virtual void ShowMessage(const QString& text) = 0;
  virtual void Beep() = 0;
};

}  // namespace vorrel

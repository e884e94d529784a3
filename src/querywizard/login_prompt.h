#pragma once

// Asks the user for a user id and a password when a data source refuses the
// login it was given.

#include <QString>

namespace vorrel {

class LoginPrompt {
 public:
  virtual ~LoginPrompt() = default;
  // False when the user cancels; otherwise userId and password hold the
  // answer (they start with what was tried).
  virtual bool AskLogin(const QString& dataSource, QString& userId, QString& password) = 0;
};

}  // namespace vorrel

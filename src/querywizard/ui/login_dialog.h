#pragma once

// The question the connection asks when a data source refuses the login:
// a user id and a password for the source.

#include "querywizard/login_prompt.h"

#include <QPointer>
#include <QWidget>

namespace vorrel {

class CLoginDialog : public LoginPrompt {
 public:
  explicit CLoginDialog(QWidget* parent) : m_parent(parent) {}
  bool AskLogin(const QString& dataSource, QString& userId, QString& password) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace vorrel

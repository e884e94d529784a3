#pragma once

// An object that other programs drive one call at a time: its members are
// reached through its dispatcher, by name or by dispatch id. The document,
// the application objects and the objects handed out over the local bridge
// all are one.

#include "engine/platform/automation_dispatcher.h"

#include <QObject>

namespace vorrel {

class AutomationObject : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual const AutomationDispatcher& GetDispatcher() const = 0;
};

}  // namespace vorrel

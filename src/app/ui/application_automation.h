#pragma once

// What the two application objects share: the active document looked up
// at each call, opening, copying and quitting, and the attachment and
// custom-property members that both answer with a fixed value. Each object
// keeps its own dispatch table; the members found here are reached through
// it like the object's own.

#include "platform/automation_object.h"

#include <QString>

namespace vorrel {

class CZorbDoc;

class ApplicationAutomation : public AutomationObject {
  Q_OBJECT

 public:
  Q_INVOKABLE QString GetAttachmentParam(short index);
  Q_INVOKABLE QString GetAttachmentDescription(short index);
  Q_INVOKABLE short SetAttachmentParam(short index, const QString& text);
  Q_INVOKABLE short SetAttachmentDescription(short index, const QString& text);
  Q_INVOKABLE short SetCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE short GetCustomPropertyValue(const QString& name);
  Q_INVOKABLE short GetCustomPropertyCount();
  Q_INVOKABLE QString GetCustomPropertyName(short index);

 protected:
  // Each object holds the program while it lives.
  ApplicationAutomation();
  ~ApplicationAutomation() override;

  // The active document now; null without one.
  static CZorbDoc* ActiveDocument();
  // The opened document's automation object; null when nothing opened.
  static QObject* OpenDocumentFile(const QString& path);
  static bool SaveActiveAsCopy(const QString& path);
  static void QuitProgram();
};

}  // namespace vorrel

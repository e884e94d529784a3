#pragma once

// The application object other programs create as "zorb.Application": it
// opens, saves and activates documents, hands out a document's own
// automation object, and forwards a few commands to the active document.
// It holds no document: every member asks for the active one at the time
// of the call. Members that need one do nothing without it and answer
// false, 0 or an empty string. While it lives the program keeps running.

#include "engine/platform/automation_dispatcher.h"
#include "windows/app/application_automation.h"

#include <QString>

#include <span>

namespace vorrel {

class ZorbApplication : public ApplicationAutomation {
  Q_OBJECT

 public:
  static constexpr const char* kProgId = "zorb.Application";
  static constexpr const char* kClassId = "{A3E95C27-0B84-4D16-8E2F-5B71C9D40A62}";
  static constexpr const char* kInterfaceId = "{D60C4F81-2A9E-47B3-9C15-3E8B7F20A4D9}";

  Q_INVOKABLE ZorbApplication();
  ~ZorbApplication() override;

  static std::span<const DispatchEntry> GetDispatchTable();
  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }

  Q_INVOKABLE void SetVisible(bool show);
  // True when File New made a new document.
  Q_INVOKABLE bool CreateNewDocument();
  // The opened document's automation object; none when nothing was opened.
  Q_INVOKABLE QObject* OpenDocument(const QString& path);
  // True when the active document was saved under the path.
  Q_INVOKABLE bool SaveDocument(const QString& path);
  Q_INVOKABLE bool SaveDocumentAsCopy(const QString& path);
  Q_INVOKABLE void Quit();
  Q_INVOKABLE QObject* GetActiveDocument();
  Q_INVOKABLE QObject* SetActiveDocument(const QString& path);
  Q_INVOKABLE void SetFocus();
  // The same as SetFocus; the selection stays.
  Q_INVOKABLE void SelectNextSibling();
  Q_INVOKABLE void CreateLayer();
  Q_INVOKABLE void SelectLayer(int index);
  Q_INVOKABLE void SetArtist(int tool);
  Q_INVOKABLE void ShowView(int view);

  // The reduced object's custom-property members; here they do nothing.
  Q_INVOKABLE short CreateCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE short DeleteCustomProperty(const QString& name);

 private:
  AutomationDispatcher m_dispatcher;
};

}  // namespace vorrel

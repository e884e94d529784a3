#pragma once

// The reduced application object, "zorb.auto_lim_application": it opens
// and saves documents and creates and deletes the active document's custom
// properties. Like the full object it asks for the active document at each
// call and does nothing without one (false, 0 or -1 as each member says).

#include "engine/platform/automation_dispatcher.h"
#include "windows/app/application_automation.h"

#include <QString>

#include <span>

namespace vorrel {

class auto_lim_application : public ApplicationAutomation {
  Q_OBJECT

 public:
  static constexpr const char* kProgId = "zorb.auto_lim_application";
  static constexpr const char* kClassId = "{1B7E3A59-C8D2-4F60-A4B1-97E5D2C08F36}";
  static constexpr const char* kInterfaceId = "{E5492D0B-6F17-4C8A-B3D6-0A9C81F7E253}";

  Q_INVOKABLE auto_lim_application();
  ~auto_lim_application() override;

  static std::span<const DispatchEntry> GetDispatchTable();
  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }

  Q_INVOKABLE void OpenDocument(const QString& path);
  // Under the document's own path, or for a document never saved the
  // current folder, its title and ".vrd"; true when it was saved.
  Q_INVOKABLE bool SaveDocument();
  Q_INVOKABLE bool SaveDocumentAsCopy(const QString& path);
  Q_INVOKABLE void Quit();

  // 1 when the property was added, 999 when it had the name already and
  // took the new value; 0 without an active document.
  Q_INVOKABLE short CreateCustomProperty(const QString& name, const QString& value);
  // The 0-based position the property had; -1 when there was none.
  Q_INVOKABLE short DeleteCustomProperty(const QString& name);

 private:
  AutomationDispatcher m_dispatcher;
};

}  // namespace vorrel

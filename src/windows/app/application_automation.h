#pragma once

// What the two application objects share: the active document looked up
// at each call, opening, copying and quitting, and the attachment and
// custom-property members that both answer with a fixed value. Each object
// keeps its own dispatch table, which ends with the rows of the members
// found here, so that they are reached like the object's own.

#include "engine/platform/automation_dispatcher.h"
#include "engine/platform/automation_object.h"

#include <QString>

#include <array>
#include <cstddef>

namespace vorrel {

// The dispatch rows of the shared members.
inline constexpr std::array<DispatchEntry, 10> kSharedApplicationEntries{{
    {133, "GetAttachmentParam"},
    {134, "GetAttachmentDescription"},
    {135, "SetAttachmentParam"},
    {136, "SetAttachmentDescription"},
    {137, "CreateCustomProperty"},
    {138, "DeleteCustomProperty"},
    {139, "SetCustomProperty"},
    {140, "GetCustomPropertyValue"},
    {141, "GetCustomPropertyCount"},
    {142, "GetCustomPropertyName"},
}};

// An application object's dispatch table: its own rows, then the shared ones.
template <std::size_t N>
constexpr std::array<DispatchEntry, N + kSharedApplicationEntries.size()> WithSharedApplicationEntries(
    const std::array<DispatchEntry, N>& own) {
  std::array<DispatchEntry, N + kSharedApplicationEntries.size()> table{};
  std::size_t i = 0;
  for (const DispatchEntry& entry : own) table[i++] = entry;
  for (const DispatchEntry& entry : kSharedApplicationEntries) table[i++] = entry;
  return table;
}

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

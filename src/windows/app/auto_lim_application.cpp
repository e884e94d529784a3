/*
 * Forwards each automation call to the base class or to the active document, fetched anew, so no
 * document pointer is kept that could go stale. The dispatcher works on one table of four own
 * entries joined with the shared ones, which GetDispatchTable also hands out.
 */
#include "windows/app/auto_lim_application.h"

#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"

#include <array>

namespace vorrel {

namespace {

constexpr std::array<DispatchEntry, 4> kOwnEntries{{
    {1, "OpenDocument"},
    {2, "SaveDocument"},
    {3, "SaveDocumentAsCopy"},
    {4, "Quit"},
}};
// Static storage keeps the span from GetDispatchTable valid after the call returns.
constexpr auto kDispatchTable = WithSharedApplicationEntries(kOwnEntries);

}  // namespace

auto_lim_application::auto_lim_application() : m_dispatcher(this, kDispatchTable) {}

auto_lim_application::~auto_lim_application() = default;

std::span<const DispatchEntry> auto_lim_application::GetDispatchTable() { return kDispatchTable; }

void auto_lim_application::OpenDocument(const QString& path) { OpenDocumentFile(path); }

bool auto_lim_application::SaveDocument() {
  CZorbDoc* document = ActiveDocument();
  return document && document->OnSaveDocument(document->GetDocumentPath());
}

bool auto_lim_application::SaveDocumentAsCopy(const QString& path) { return SaveActiveAsCopy(path); }

void auto_lim_application::Quit() { QuitProgram(); }

short auto_lim_application::CreateCustomProperty(const QString& name, const QString& value) {
  CZorbDoc* document = ActiveDocument();
  return document ? document->GetAutomation().CreateCustomProperty(name, value) : 0;
}

short auto_lim_application::DeleteCustomProperty(const QString& name) {
  CZorbDoc* document = ActiveDocument();
  // 0 is a valid position, so a missing document answers -1, just as a missing property does.
  return document ? document->GetAutomation().DeleteCustomProperty(name) : -1;
}

}  // namespace vorrel

/*
 * Exposes the application to automation clients through a table of numbered members. Opening,
 * copying and quitting are passed on to the application_automation helpers, while saving and
 * creating or deleting custom properties act on whichever document is active at the moment of the
 * call. The remaining members answer with a fixed value.
 */
#include "app/ui/auto_lim_application.h"

#include "app/application_lock.h"
#include "app/ui/zorb_application.h"
#include "document/document_automation.h"
#include "document/zorb_doc.h"

#include <array>

namespace vorrel {

namespace {

// Pairs each member number with a method name. The size is part of the type: an entry added
// without raising 14 fails to compile, and one removed without lowering it leaves an empty entry
// at the end.
constexpr std::array<DispatchEntry, 14> kDispatchTable{{
    {1, "OpenDocument"},
    {2, "SaveDocument"},
    {3, "SaveDocumentAsCopy"},
    {4, "Quit"},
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

}  // namespace

// The lock taken here is given back in the destructor, so each object holds it for its whole life.
auto_lim_application::auto_lim_application() : m_dispatcher(this, kDispatchTable) { ApplicationLock::Lock(); }

auto_lim_application::~auto_lim_application() { ApplicationLock::Unlock(); }

std::span<const DispatchEntry> auto_lim_application::GetDispatchTable() { return kDispatchTable; }

void auto_lim_application::OpenDocument(const QString& path) { application_automation::OpenDocument(path); }

// Saves under the document's present path; false without an active document.
bool auto_lim_application::SaveDocument() {
  CZorbDoc* document = application_automation::ActiveDocument();
  return document && document->OnSaveDocument(document->GetDocumentPath());
}

bool auto_lim_application::SaveDocumentAsCopy(const QString& path) { return application_automation::SaveAsCopy(path); }

void auto_lim_application::Quit() { application_automation::Quit(); }

// The arguments are ignored, and the answer is the same whether or not a document is open.
QString auto_lim_application::GetAttachmentParam(short) { return QString(); }
QString auto_lim_application::GetAttachmentDescription(short) { return QString(); }
short auto_lim_application::SetAttachmentParam(short, const QString&) { return 0; }
short auto_lim_application::SetAttachmentDescription(short, const QString&) { return 0; }

short auto_lim_application::CreateCustomProperty(const QString& name, const QString& value) {
  CZorbDoc* document = application_automation::ActiveDocument();
  return document ? document->GetAutomation().CreateCustomProperty(name, value) : 0;
}

// Without an active document this answers -1, whereas CreateCustomProperty answers 0.
short auto_lim_application::DeleteCustomProperty(const QString& name) {
  CZorbDoc* document = application_automation::ActiveDocument();
  return document ? document->GetAutomation().DeleteCustomProperty(name) : -1;
}

short auto_lim_application::SetCustomProperty(const QString&, const QString&) { return 0; }
short auto_lim_application::GetCustomPropertyValue(const QString&) { return 0; }
short auto_lim_application::GetCustomPropertyCount() { return 0; }
QString auto_lim_application::GetCustomPropertyName(short) { return QString(); }

}  // namespace vorrel

// The dispatch members that move whole diagrams in and out of the control;
// the work is the control's (ZorbocxDocumentIO, ZorbocxDownloads,
// ZorbocxExports).

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/ui/zorbocx_document_io.h"
#include "control/ui/zorbocx_downloads.h"
#include "control/ui/zorbocx_exports.h"
#include "engine/platform/archive.h"

namespace vorrel {

namespace {
// A handle as the interface's 32-bit long carries it, and back.
int ZorbocxHandleValue(GlobalMemory::Handle handle) { return static_cast<int>(handle); }
// Takes back the number that SaveToBlob or GetDefaultSettings handed out, for ReadFromBlob and
// SetDefaultSettings.
GlobalMemory::Handle ZorbocxHandleOf(int value) { return static_cast<GlobalMemory::Handle>(value); }
}  // namespace

// The pattern of the members below: Ready records the error when there is no window, and otherwise
// the worker's own answer is passed on unchanged.
int ZorbocxAutomation::ReadFromFile(const QString& fileName) {
  CZorbocxCtrl* control = Ready();
  return control ? control->GetDocumentIO().ReadFromFile(fileName) : -1;
}

int ZorbocxAutomation::ReadVorrelDocument(const QString& fileName) {
  CZorbocxCtrl* control = Ready();
  return control ? control->GetDocumentIO().ReadVorrelDocument(fileName) : -1;
}

int ZorbocxAutomation::SaveToFile(const QString& fileName) {
  CZorbocxCtrl* control = Ready();
  return control ? control->GetDocumentIO().SaveToFile(fileName) : -1;
}

int ZorbocxAutomation::SaveToBlob() {
  CZorbocxCtrl* control = Ready();
  // Failure without a window is 0 here and not -1, because the answer is a handle and a caller
  // could take -1 for one.
  return control ? ZorbocxHandleValue(control->GetDocumentIO().SaveToBlob()) : 0;
}

int ZorbocxAutomation::ReadFromBlob(int blob) {
  CZorbocxCtrl* control = Ready();
  // The number is only converted here; telling a real block's handle from a stray number is left
  // to the document IO.
  return control ? control->GetDocumentIO().ReadFromBlob(ZorbocxHandleOf(blob)) : -1;
}

int ZorbocxAutomation::WriteToArchive(Archive* archive) {
  CZorbocxCtrl* control = Ready();
  // The pointer goes on untested, a null one included.
  return control ? control->GetDocumentIO().WriteToArchive(archive) : -1;
}

int ZorbocxAutomation::ReadArchive(Archive* archive) {
  CZorbocxCtrl* control = Ready();
  return control ? control->GetDocumentIO().ReadArchive(archive) : -1;
}

int ZorbocxAutomation::GetDefaultSettings() {
  CZorbocxCtrl* control = Ready();
  // Answers a handle like SaveToBlob, so 0 again stands for no window.
  return control ? ZorbocxHandleValue(control->GetDocumentIO().GetDefaultSettings()) : 0;
}

int ZorbocxAutomation::SetDefaultSettings(int blob) {
  CZorbocxCtrl* control = Ready();
  // Back to -1 for no window, since this answer is a result and not a handle.
  return control ? control->GetDocumentIO().SetDefaultSettings(ZorbocxHandleOf(blob)) : -1;
}

void ZorbocxAutomation::ExportToXML(const QString& fileName) {
  // Nothing is returned, so a caller learns of a missing window only through GetLastError.
  if (CZorbocxCtrl* control = Ready()) control->GetDocumentIO().ExportToXml(fileName);
}

QString ZorbocxAutomation::GetXML() {
  CZorbocxCtrl* control = Ready();
  // Without a window the text is empty, and the error code set by Ready tells why.
  return control ? control->GetDocumentIO().GetXml() : QString();
}

int ZorbocxAutomation::URLDownload(const QString& url) {
  CZorbocxCtrl* control = Ready();
  return control ? control->GetDownloads().URLDownload(url) : -1;
}

int ZorbocxAutomation::URLDownloadToLocation(const QString& url, const QString& fileName) {
  CZorbocxCtrl* control = Ready();
  // Both download members use the same downloads object of the control; this one also passes on
  // the file name.
  return control ? control->GetDownloads().URLDownloadToLocation(url, fileName) : -1;
}

int ZorbocxAutomation::ExportToGraphics(const QString& fileName, int outputPerPage) {
  CZorbocxCtrl* control = Ready();
  // The output choice is not checked here but goes to the exports object as the container gave it.
  return control ? control->GetExports().ExportToGraphics(fileName, outputPerPage) : -1;
}

}  // namespace vorrel

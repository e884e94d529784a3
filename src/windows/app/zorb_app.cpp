/*
 * Holds the application object: it owns the main frame, knows the open document windows and
 * answers questions about them for the rest of the program. Construction registers it as the
 * current application and installs file dialogs, help and importers; CreateMainFrame follows, and
 * the destructor undoes the registrations around the frame's destruction. The active document is
 * asked from the frame by message, and the document helpers build on the list of live child
 * frames. Printer choices are kept in a record, apart from the shared printer that jobs use.
 */
#include "windows/app/zorb_app.h"

#include "windows/widgets/printer_page_layout.h"
#include "windows/widgets/shared_printer.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/script/editor_partner.h"
#include "engine/view/tool_window.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/application_dialogs.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/splash_window.h"
#include "windows/util/help_window.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/file_dialog.h"
#include "windows/widgets/message_box_notice.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorrel {

namespace {
CZorbApp* g_app = nullptr;
constexpr int kAppExitCommand = 57665;
}  // namespace

CZorbApp::CZorbApp() : m_recentFiles(PreferenceStore::DefaultApplicationKey()) {
  // The first application object made keeps this place, while the next line makes the newest one
  // current.
  if (!g_app) g_app = this;
  DocumentApplication::SetCurrent(this);
  // The file dialogs of FileFilterList are the program's own windows.
  static FileDialogWindowRunner fileDialogs;
  // A runner set earlier is left in place. The default one is static because only its address is
  // handed over, and it must outlive this constructor.
  if (!FileDialogRunner::Current()) FileDialogRunner::SetCurrent(&fileDialogs);
  // Help opens in a window of the program's own where there is no browser.
  InstallHelpWindow();
  InstallDefaultImporters();
}

CZorbApp::~CZorbApp() {
  if (m_splashFilter) qApp->removeEventFilter(m_splashFilter.get());
  // The controllers let go of the main window before it is destroyed, so they are not left with a
  // dangling pointer. The frame goes while this object is still registered, so code run by its
  // destruction can still find the application.
  if (m_frame) ViewController::SetMainWindow(nullptr);
  m_frame.reset();
  // Both registrations are cleared only if they still name this object; another application that
  // has taken over keeps its place.
  if (&DocumentApplication::Current() == this) DocumentApplication::SetCurrent(nullptr);
  if (g_app == this) g_app = nullptr;
}

CZorbApp* CZorbApp::GetApp() { return g_app; }

CMainFrame& CZorbApp::CreateMainFrame() {
  m_frame = std::make_unique<CMainFrame>(this);
  ViewController::SetMainWindow(m_frame.get());
  return *m_frame;
}

// A notice set from outside wins. Otherwise a message box notice is made on first use, with the
// main frame of that moment, and kept for later calls.
UserNotice& CZorbApp::GetNotice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(m_frame.get());
  return *m_ownNotice;
}

// --- Accessors.

MessageTarget* CZorbApp::GetMainFrame() const {
  // While an in-place frame is set it stands for the main frame, so GetActiveDocument puts its
  // question to that one.
  if (m_inPlaceFrame) return m_inPlaceFrame;
  return m_frame.get();
}

CZorbDoc* CZorbApp::GetActiveDocument() const {
  MessageTarget* frame = GetMainFrame();
  if (!frame) return nullptr;
  CZorbDoc* document = nullptr;
  // The frame writes its answer through the address passed in the last argument. That is the
  // address of a local, so the message must be sent and not posted; a frame that does not answer
  // leaves the null.
  SendMessage(frame, kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  return document;
}

ViewController* CZorbApp::GetActiveDiagram() const {
  CZorbDoc* document = GetActiveDocument();
  return document ? &document->GetViewController() : nullptr;
}

// Frames that have been destroyed leave null pointers in m_documents; they are skipped here, so
// callers need no check of their own.
QList<CChildFrame*> CZorbApp::GetDocumentFrames() const {
  QList<CChildFrame*> frames;
  for (const QPointer<CChildFrame>& frame : m_documents)
    if (frame) frames.append(frame.data());
  return frames;
}

CChildFrame* CZorbApp::FindFrameOf(const CZorbDoc* document) const {
  if (!document) return nullptr;
  for (CChildFrame* frame : GetDocumentFrames())
    if (&frame->GetDocument() == document) return frame;
  return nullptr;
}

void CZorbApp::ForEachDocument(void (*callback)(CZorbDoc*, void*), void* data) const {
  if (!callback) return;
  // Walks a copy of the list, so documents opened by the callback are not visited. The copy holds
  // plain pointers: the callback must not destroy a frame still to come.
  for (CChildFrame* frame : GetDocumentFrames()) callback(&frame->GetDocument(), data);
}

// Has the form ForEachDocument expects of a callback; the data argument is unused. The colour is
// set before the view refreshes, so the repaint shows it. A document without a frame gets the new
// colour but no repaint.
void CZorbApp::RefreshDocumentSettings(CZorbDoc* document, void*) {
  if (!document) return;
  if (DiagramModel* model = document->GetCurrentModel())
    model->GetProperties().backgroundColour = DefaultModelProperties().backgroundColour;
  CZorbApp* app = GetApp();
  if (CChildFrame* frame = app ? app->FindFrameOf(document) : nullptr) {
    frame->GetView().GetController().RefreshModel();
    frame->GetView().viewport()->update();
  }
}

// Also fits ForEachDocument; documents without an open editor are passed over.
void CZorbApp::NotifyEditorOfPreferences(CZorbDoc* document, void*) {
  if (EditorPartner* editor = document ? document->GetEditView() : nullptr) editor->OnPreferencesChanged();
}

void CZorbApp::SetApplicationVisible(int visible) {
  if (m_frame) m_frame->setVisible(visible != 0);
  for (CChildFrame* frame : GetDocumentFrames()) ShowDocumentFrame(&frame->GetDocument(), visible);
}

void CZorbApp::ShowDocumentFrame(CZorbDoc* document, int show) {
  CChildFrame* frame = FindFrameOf(document);
  if (!frame) return;
  // When the frame sits inside another widget, that one is shown or hidden, since hiding the frame
  // alone would leave its container on the screen.
  QWidget* window = frame->parentWidget() ? frame->parentWidget() : frame;
  window->setVisible(show != 0);
}

void CZorbApp::ExitApplication() {
  if (m_frame) SendMessage(m_frame.get(), kMsgCommand, kAppExitCommand);
}

ToolWindow* CZorbApp::FindModelessWindow(int id) const {
  WindowListEntry* entry = WindowList::Global().FindById(id);
  return entry ? entry->window : nullptr;
}

void CZorbApp::CloseModelessWindows() { WindowList::Global().CloseAll(); }

void CZorbApp::BroadcastSelection() {
  // Without an active document the broadcast still goes out with zero and null, so that the tool
  // windows can drop what they showed before.
  CZorbDoc* document = GetActiveDocument();
  WPARAM count = 0;
  LPARAM current = 0;
  if (document) {
    Selection& selection = document->GetViewController().GetSelection();
    count = static_cast<WPARAM>(selection.GetCount());
    current = reinterpret_cast<LPARAM>(selection.GetCurrentObject());
  }
  WindowList::Global().Broadcast(count, current);
}

CZorbDoc* CZorbApp::FindOpenDocument(const QString& path) const {
  if (path.isEmpty()) return nullptr;
  // The canonical path resolves links and relative parts, so two spellings of one file match. It
  // is empty for a file that does not exist, which therefore is never reported as open.
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return nullptr;
  for (CChildFrame* frame : GetDocumentFrames()) {
    // A document without a path has no file to compare.
    if (frame->GetPathName().isEmpty()) continue;
    if (QFileInfo(frame->GetPathName()).canonicalFilePath() == wanted) return &frame->GetDocument();
  }
  return nullptr;
}

void CZorbApp::ApplyPrinterToPageLayout(PageLayout& layout) {
  // The diagram's paper and orientation go to the printer before a job;
  // nothing is shown.
  HandLayoutToPrinter(layout, GetPrinter());
}

// Always answers with a page, although the return type allows none: the system's default printer
// if it can be queried, otherwise the PDF one.
std::optional<PrinterPage> CZorbApp::QueryDefaultPrinter() {
  if (std::optional<PrinterPage> page = QueryPrinterPage(QPrinterInfo::defaultPrinter())) return page;
  // Without a printer of the system the jobs go into PDF files: the PDF
  // printer's paper answers, so that the page setup still works; it has no
  // margins of its own, so the held ones stay.
  PrinterPage pdf = PrinterPageOf(GetPrinter().pageLayout(), QLocale().measurementSystem() == QLocale::MetricSystem);
  pdf.margins = Rect();
  pdf.minimumMargins = Rect();
  return pdf;
}

int CZorbApp::SelectPrinterByName(const QString& name) {
  const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
  // An unknown or empty name answers 0 and leaves the record as it was. On success only the record
  // changes; the shared printer is not touched here.
  if (printer.isNull() || name.isEmpty()) return 0;
  m_printerRecord.printerName = printer.printerName();
  m_printerRecord.driverName = printer.makeAndModel();
  m_printerRecord.portName = printer.location();
  return 1;
}

}  // namespace vorrel

/*
 * Gives automation clients an object tied to one document window, most of whose methods do nothing
 * but return a constant. Construction takes the application lock, has the main window run File New
 * and keeps a guarded pointer to the frame of the document then active. SetBoxSize reaches the
 * document through that pointer, while Close and ExitApp address the main window instead. The
 * destructor gives the lock back.
 */
#include "windows/app/yarb_document.h"

#include "engine/app/application_lock.h"
#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"

#include <array>

namespace vorrel {

namespace {

// The ids run from 1 to 52 without a gap, and the names are spelled as the methods in the header
// are. A new entry needs the array size raised as well: too many entries do not compile, and too
// few leave blank ones at the end.
constexpr std::array<DispatchEntry, 52> kDispatchTable{{
    {1, "SetVisible"},         {2, "RebuildDiagram"},    {3, "ChangeArtist"},
    {4, "LoadDocument"},       {5, "CreateFlowHead"},    {6, "CreateTreeHead"},
    {7, "CreateNewItem"},      {8, "CreateIF"},          {9, "CreateTree"},
    {10, "CreateCase"},        {11, "Import"},           {12, "PrintOutline"},
    {13, "PrintDiagram"},      {14, "SaveAsHTML"},       {15, "SaveAsGraphics"},
    {16, "SetOrientUP"},       {17, "SetOrientDOWN"},    {18, "SetOrientLEFT"},
    {19, "SetOrientRIGHT"},    {20, "SetPagination"},    {21, "Expand"},
    {22, "ExpandAll"},         {23, "Collapse"},         {24, "SelectBoxByID"},
    {25, "GetBoxID"},          {26, "SelectAllBoxes"},   {27, "SelectNextSibling"},
    {28, "SelectPrevSibling"}, {29, "SelectFirstChild"}, {30, "SelectParent"},
    {31, "SelectTopHead"},     {32, "SelectLine"},       {33, "UnselectAll"},
    {34, "AssignShapeToBox"},  {35, "SetColor"},         {36, "SetBoxSize"},
    {37, "GetBoxPosX"},        {38, "GetBoxPosY"},       {39, "SetFontColor"},
    {40, "GetText"},           {41, "GetBoxTextByID"},   {42, "SetText"},
    {43, "SetDiagramTitle"},   {44, "SetLineStyle"},     {45, "SetLineType"},
    {46, "CutSelection"},      {47, "CopySelection"},    {48, "PasteSelection"},
    {49, "ConnectBoxes"},      {50, "ClearAll"},         {51, "Close"},
    {52, "ExitApp"},
}};

// Posted rather than sent, so the close is handled from the message loop later and not in the
// middle of the client's call. Without an application or a main window nothing happens.
void PostCloseToMainWindow() {
  CZorbApp* app = CZorbApp::GetApp();
  if (CMainFrame* frame = app ? app->GetMainWindow() : nullptr) PostMessage(frame, kMsgClose);
}

}  // namespace

YarbDocument::YarbDocument() : m_dispatcher(this, kDispatchTable) {
  // Taken before the early return below, so that the Unlock in the destructor is matched even when
  // there is no main window.
  ApplicationLock::Lock();
  CZorbApp* app = CZorbApp::GetApp();
  CMainFrame* frame = app ? app->GetMainWindow() : nullptr;
  if (!frame) return;
  // Sent, not posted: File New has to be finished before the next statement asks for the active
  // document. When no document is active afterwards, FindFrameOf answers null and the object stays
  // without one.
  SendMessage(frame, kMsgCommand, kCmdFileNew);
  m_frame = app->FindFrameOf(app->GetActiveDocument());
}

YarbDocument::~YarbDocument() { ApplicationLock::Unlock(); }

// The table has static storage, so the span stays valid for the whole run.
std::span<const DispatchEntry> YarbDocument::GetDispatchTable() { return kDispatchTable; }

// The QPointer turns null by itself when the frame is destroyed. Ask again at each use rather than
// keep the result, which is a plain pointer.
CZorbDoc* YarbDocument::GetDocument() const { return m_frame ? &m_frame->GetDocument() : nullptr; }

// The answer is false even when the resize was carried out, so it tells a client nothing about
// success.
bool YarbDocument::SetBoxSize(short width, short height) {
  if (CZorbDoc* document = GetDocument()) document->GetAutomation().SetBoxSize(width, height);
  return false;
}

// Asks the whole main window to close, not just the remembered document, and so does the same as
// ExitApp.
void YarbDocument::Close() { PostCloseToMainWindow(); }

void YarbDocument::ExitApp() { PostCloseToMainWindow(); }

// --- The members that answer a fixed value.

void YarbDocument::SetVisible(bool) {}
// The one fixed answer here that is true; the rest are false, zero or an empty string.
bool YarbDocument::RebuildDiagram() { return true; }
bool YarbDocument::ChangeArtist(short) { return false; }
bool YarbDocument::LoadDocument(const QString&) { return false; }
short YarbDocument::CreateFlowHead() { return 0; }
short YarbDocument::CreateTreeHead() { return 0; }
short YarbDocument::CreateNewItem() { return 0; }
bool YarbDocument::CreateIF() { return false; }
bool YarbDocument::CreateTree() { return false; }
bool YarbDocument::CreateCase() { return false; }
int YarbDocument::Import(const QString&) { return 0; }
void YarbDocument::PrintOutline() {}
void YarbDocument::PrintDiagram(bool) {}
// Parameters are unnamed because nothing reads them, but their types still count: they are part of
// the signature that Qt records for an invokable method, so changing one changes what callers can
// invoke.
bool YarbDocument::SaveAsHTML(const QString&, bool, bool, bool, short, short) { return false; }
bool YarbDocument::SaveAsGraphics(const QString&, bool) { return false; }
bool YarbDocument::SetOrientUP() { return false; }
bool YarbDocument::SetOrientDOWN() { return false; }
bool YarbDocument::SetOrientLEFT() { return false; }
bool YarbDocument::SetOrientRIGHT() { return false; }
bool YarbDocument::SetPagination(bool) { return false; }
bool YarbDocument::Expand() { return false; }
bool YarbDocument::ExpandAll() { return false; }
bool YarbDocument::Collapse() { return false; }
bool YarbDocument::SelectBoxByID(short) { return false; }
short YarbDocument::GetBoxID() { return 0; }
bool YarbDocument::SelectAllBoxes() { return false; }
bool YarbDocument::SelectNextSibling() { return false; }
bool YarbDocument::SelectPrevSibling() { return false; }
bool YarbDocument::SelectFirstChild() { return false; }
bool YarbDocument::SelectParent() { return false; }
bool YarbDocument::SelectTopHead() { return false; }
bool YarbDocument::SelectLine(short, short) { return false; }
void YarbDocument::UnselectAll() {}
bool YarbDocument::AssignShapeToBox(short) { return false; }
bool YarbDocument::SetColor(int) { return false; }
bool YarbDocument::GetBoxPosX(int&) { return false; }
bool YarbDocument::GetBoxPosY(int&) { return false; }
bool YarbDocument::SetFontColor(int) { return false; }
QString YarbDocument::GetText() { return QString(); }
QString YarbDocument::GetBoxTextByID(short) { return QString(); }
bool YarbDocument::SetText(const QString&) { return false; }
bool YarbDocument::SetDiagramTitle(const QString&) { return false; }
bool YarbDocument::SetLineStyle(short) { return false; }
bool YarbDocument::SetLineType(short) { return false; }
bool YarbDocument::CutSelection() { return false; }
bool YarbDocument::CopySelection() { return false; }
bool YarbDocument::PasteSelection() { return false; }
bool YarbDocument::ConnectBoxes(short, short) { return false; }
bool YarbDocument::ClearAll() { return false; }

}  // namespace vorrel

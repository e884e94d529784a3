/*
 * Puts a tool bar into a container's window and turns its button clicks into messages for the
 * embedded document. A click sends kMsgCommand to this frame, and OnMessage hands the command to
 * m_document. Until SetDocument supplies a document, commands are answered with 0. The destructor
 * undoes the registration and the bar made by OnCreateControlBars.
 */
#include "windows/app/in_place_frame.h"

#include "engine/document/zorb_doc.h"
#include "engine/platform/message_bus.h"
#include "windows/app/zorb_app.h"
#include "windows/widgets/tool_bar_creation.h"

#include <QAction>
#include <QMainWindow>
#include <QSizeGrip>
#include <QToolBar>

namespace vorrel {

namespace {
constexpr char kControlIdProperty[] = "controlId";
}  // namespace

CInPlaceFrame::CInPlaceFrame(QWidget* parent) : QWidget(parent) {}

CInPlaceFrame::~CInPlaceFrame() {
  DetachMessages();
  if (CZorbApp* app = CZorbApp::GetApp()) {
    app->SetInPlaceFrame(nullptr);
    app->CloseModelessWindows();
  }
  // The bar is this frame's even though it sits in the container's frame.
  delete m_toolBar.data();
}

int CInPlaceFrame::OnCreate() {
  m_resizeBar = new QSizeGrip(this);
  m_resizeBar->setProperty(kControlIdProperty, kResizeBarId);
  m_resizeBar->show();
  setAcceptDrops(true);
  return m_resizeBar && acceptDrops() ? 0 : -1;
}

bool CInPlaceFrame::OnCreateControlBars(QMainWindow* containerFrame, QWidget*) {
  if (CZorbApp* app = CZorbApp::GetApp()) app->SetInPlaceFrame(this);
  if (!containerFrame) return false;
  auto* bar = new QToolBar(containerFrame);
  if (!CreateFrameToolBar(bar, containerFrame, kToolBarResourceId, 0, true, kToolBarId, true, -1)) {
    // The bar is already a child of the container's frame and would otherwise stay there until
    // that frame goes.
    delete bar;
    return false;
  }
  // The QPointer turns null if the container's frame deletes the bar first, which makes the
  // destructor's delete a no-op.
  m_toolBar = bar;
  // The buttons' commands go to the embedded document through this frame.
  for (QAction* button : ToolBarButtons(bar)) {
    if (button->isSeparator()) continue;
    const int command = button->data().toInt();
    button->setEnabled(true);
    // With this frame as context, the connection ends with the frame, so the captured pointer is
    // not used afterwards.
    connect(button, &QAction::triggered, this,
            [this, command] { SendMessage(this, kMsgCommand, static_cast<WPARAM>(command)); });
  }
  containerFrame->addToolBar(Qt::TopToolBarArea, bar);
  return true;
}

LRESULT CInPlaceFrame::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgGetActiveDocument:
      // The answer is 1 even when no document is set, so callers must check the pointer they get
      // back.
      if (auto* document = reinterpret_cast<CZorbDoc**>(lParam)) *document = m_document;
      return 1;
    case kMsgSelectionChanged:
      if (CZorbApp* app = CZorbApp::GetApp()) app->BroadcastSelection();
      return 1;
    case kMsgCommand:
      return m_document && m_document->OnCommand(static_cast<CommandId>(wParam)) ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace vorrel

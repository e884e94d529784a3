/*
 * Builds one document's window, opens its file and keeps the pane split and the shown right view
 * in step with commands and messages. The constructor creates the shared document, then the views,
 * and gives the document the notice, the dialogs and the controller it works with; Open later
 * fills the views from a file. Commands end in SwitchRightView or SplitTo, and a split command
 * then sends the frame its own splitter message, so that the new ratio is read back from the panes
 * and stored. Becoming the active window posts messages that bring the main window up to date.
 */
#include "viewer/ui/v_child_frame.h"

#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "engine/view/split_ratio.h"
#include "viewer/ui/v_analizer_view.h"
#include "viewer/ui/v_data_view.h"
#include "viewer/ui/v_diagram_view.h"
#include "viewer/ui/v_edit_view.h"
#include "windows/document/document_pane_views.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/view_switch_splitter.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel::viewer {

namespace {
// What the leaving and the shown right view hear.
constexpr WPARAM kViewerViewLeaving = 1;
constexpr WPARAM kViewerViewShown = 0;
}  // namespace

VChildFrame::VChildFrame(QWidget* parent)
    : QWidget(parent),
      m_document(std::make_unique<vorrel::CZorbDoc>()),
      m_viewerDocument(*m_document),
      m_dialogs(std::make_unique<DocumentWindowDialogs>(this)),
      m_splitter(new ViewSwitchSplitter(this)),
      m_boxNotice(this),
      m_notice(&m_boxNotice) {
  // The ratio the Analysis preferences keep, used from the first resize on.
  m_splitRatio = ClampSplitRatio(static_cast<float>(GetPreferences().analysis.viewerSplitterRatio) /
                                 static_cast<float>(kSplitRatioScale));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  m_document->SetUserNotice(m_notice);
  m_document->SetDialogs(m_dialogs.get());
  // The document and m_notice must be in place by now, since the Data view takes the notice as it
  // is made. m_view is null before this call, so its own notice follows after.
  OnCreateClient();
  m_view->SetUserNotice(m_notice);
}

VChildFrame::~VChildFrame() {
  DetachMessages();
  m_document->AttachFrame(nullptr);
  m_document->SetUserNotice(nullptr);
  m_view->SetUserNotice(nullptr);
  m_document->AttachViewController(nullptr);
  // Members are destroyed before QWidget deletes its children, so the views go here, while the
  // document they were given still lives. An id still at -1 yields null, which delete ignores.
  for (const int id : {m_analyzerViewId, m_dataViewId, m_editorViewId}) delete RightView(id);
  delete m_view;
}

void VChildFrame::OnCreateClient() {
  m_view = static_cast<VDiagramView*>(
      m_splitter->CreateView(0, 0, [](QWidget* pane) -> QWidget* { return new VDiagramView(pane); }));
  m_document->AttachViewController(&m_view->GetController());
  m_document->AddView(m_view);
  const auto create = [this](const ViewSwitchSplitter::ViewFactory& factory) {
    return CreateRightPaneView(*m_splitter, *m_document, factory);
  };
  m_editorViewId = create([](QWidget* pane) { return new VEditView(pane); });
  // Takes the place between Editor and Data, so the order of these calls must stay.
  m_document->AddView(&m_noOutline);
  m_dataViewId = create([this](QWidget* pane) {
    auto* data = new VDataView(pane);
    data->SetUserNotice(m_notice);
    return data;
  });
  m_analyzerViewId = create([](QWidget* pane) { return new VAnalizerView(pane); });
  const int half = std::max(width() / 2, 0);
  SplitTo(half, half);
  m_shownViewId = m_editorViewId;
  m_splitter->SetActivePane(0, 1);
  m_splitter->SwitchView(m_shownViewId);
  m_created = true;
  m_document->AttachFrame(this);
  m_viewerDocument.LinkViews();
}

void VChildFrame::SetUserNotice(UserNotice* notice) {
  // Null brings back the window's own message box, so m_notice is never null.
  m_notice = notice ? notice : &m_boxNotice;
  m_document->SetUserNotice(m_notice);
  m_view->SetUserNotice(m_notice);
}

bool VChildFrame::Open(const QString& path) {
  // A refused file returns before the path, the titles or the views' initial update are touched.
  if (!m_viewerDocument.Open(path, *m_notice)) return false;
  m_path = path;
  m_document->SetPathName(path);
  m_document->SetTitle(QFileInfo(path).fileName());
  setWindowTitle(m_document->GetTitle());
  m_view->OnInitialUpdate();
  if (auto* editor = dynamic_cast<VEditView*>(RightView(m_editorViewId))) editor->OnInitialUpdate();
  return true;
}

QWidget* VChildFrame::RightView(int viewId) const { return viewId < 0 ? nullptr : m_splitter->GetPaneView(viewId); }

void VChildFrame::SwitchRightView(int viewId) {
  QWidget* view = RightView(viewId);
  if (!view) return;
  // The leaving view hears of it while it is still the shown one. Choosing the view already shown
  // skips this but still gives it the focus and the refresh.
  if (viewId != m_shownViewId)
    if (QWidget* leaving = RightView(m_shownViewId)) SendToWindow(leaving, kMsgRefresh, kViewerViewLeaving, 0);
  m_shownViewId = viewId;
  m_splitter->SwitchView(viewId);
  m_viewerDocument.SetAnalyzerMode(viewId == m_analyzerViewId);
  view->setFocus();
  SendToWindow(view, kMsgRefresh, kViewerViewShown, 0);
}

void VChildFrame::SplitTo(int left, int right) { m_splitter->SetPaneSizes(std::max(left, 0), std::max(right, 0)); }

bool VChildFrame::IsFrameCommand(CommandId id) {
  return id == kCmdEditorView || id == kCmdDataView || id == kCmdAnalyzerView || id == kCmdSplitEqual ||
         id == kCmdSplitDiagram || id == kCmdSplitText;
}

void VChildFrame::OnFrameCommand(CommandId id) {
  switch (id) {
    case kCmdEditorView:
      SwitchRightView(m_editorViewId);
      return;
    case kCmdDataView:
      SwitchRightView(m_dataViewId);
      return;
    case kCmdAnalyzerView:
      SwitchRightView(m_analyzerViewId);
      return;
    default:
      break;
  }
  // The split ids follow one another: 33057, 33058 and 33059 give the choices 0, 1 and 2. A choice
  // without sizes changes nothing.
  const auto sizes = SplitChoiceSizes(static_cast<int>(id - kCmdSplitEqual), width());
  if (!sizes) return;
  SplitTo(sizes->first, sizes->second);
  SendMessage(this, kMsgSplitterMoved);
}

bool VChildFrame::IsFrameCommandChecked(CommandId id) const {
  return (id == kCmdEditorView && m_shownViewId == m_editorViewId) ||
         (id == kCmdDataView && m_shownViewId == m_dataViewId) ||
         (id == kCmdAnalyzerView && m_shownViewId == m_analyzerViewId);
}

LRESULT VChildFrame::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  switch (id) {
    case kMsgSplitterMoved: {
      // Panes of no width at all keep the ratio they had.
      const auto [left, right] = m_splitter->GetPaneSizes();
      const std::optional<float> ratio = SplitRatioOfPanes(left, right);
      // The ratio is kept twice: as a float for this window's resizes, and as a whole number in
      // the preferences, which the constructor of a later window divides by kSplitRatioScale.
      const std::optional<std::uint32_t> stored = SplitRatioMessageValue(left, right);
      if (!ratio || !stored) return 1;
      m_splitRatio = *ratio;
      GetPreferences().analysis.viewerSplitterRatio = static_cast<qint32>(*stored);
      return 1;
    }
    case kMsgActivatePane:
      m_splitter->SetActivePane(0, wParam == 0 ? 0 : 1);
      return 1;
    default:
      return 0;
  }
}

void VChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_created) return;
  // The sizes come from the kept ratio and not from the panes as they stand, so a window shrunk to
  // nothing gets its split back when it grows.
  const auto [left, right] = SplitExtent(width(), m_splitRatio);
  SplitTo(left, right);
}

void VChildFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Hiding and showing again must not connect a second time, or each activation would be handled
  // twice.
  if (m_shownOnce) return;
  m_shownOnce = true;
  auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
  QMdiArea* area = subWindow ? subWindow->mdiArea() : nullptr;
  if (!area) return;
  connect(area, &QMdiArea::subWindowActivated, this,
          [this, subWindow](QMdiSubWindow* active) { OnActivate(active == subWindow); });
  // The area may have activated this window before the connection existed; that signal is gone, so
  // its work is done here.
  if (area->activeSubWindow() == subWindow) OnActivate(true);
}

void VChildFrame::OnActivate(bool active) {
  if (!active) return;
  // Every tool window and the layer and zoom boxes follow this document.
  MessageTarget* main = MessageTargetOf(window());
  PostMessage(main, kMsgSelectionChanged);
  PostMessage(main, kMsgLayersChanged);
  m_splitter->SetActivePane(0, 0);
  // Without a current model no zoom is reported; at 150 percent the message carries 150.
  if (m_document->GetCurrentModel())
    PostMessage(main, kMsgZoomChanged, static_cast<WPARAM>(m_document->GetZoom().GetPercent()), 0);
}

}  // namespace vorrel::viewer

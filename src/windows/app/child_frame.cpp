/*
 * Builds a document window and keeps its panes, title and file in step with the document. Commands
 * and messages end in a few shared steps: SwitchRightView for the right pane, TurnTo for the
 * orientation, and SplitTo for the pane sizes. The split ratio is the lasting value from which
 * sizes are worked out again after a resize or a turn. Changes made in the window are reported to
 * the main frame, while those that arrive as messages are applied without a report. Closing passes
 * through SaveModified, which may lead on to Save and SaveAs.
 */
#include "windows/app/child_frame.h"

#include "engine/document/document_application.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/memory_dc.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_filter_list.h"
#include "engine/view/split_ratio.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/app/outline_view.h"
#include "windows/data/data_view.h"
#include "windows/document/document_command_table.h"
#include "windows/document/document_pane_views.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/view_switch_splitter.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace vorrel {

namespace {
constexpr int kUntitledText = 57345;
constexpr int kAskToSaveText = 61440;
// The views 0x823 prints.
constexpr WPARAM kPrintEditor = 2;
constexpr WPARAM kPrintOutline = 3;
// What the leaving and the shown right view hear.
constexpr WPARAM kViewLeaving = 1;
constexpr WPARAM kViewShown = 0;

// One question is shared by all document windows. While it is empty, SaveModified shows the
// message box instead.
CChildFrame::SaveQuestion& SaveQuestionHook() {
  static CChildFrame::SaveQuestion question;
  return question;
}

CChildFrame::PathQuestion& PathQuestionHook() {
  static CChildFrame::PathQuestion question;
  return question;
}

}  // namespace

CChildFrame::CChildFrame(QWidget* parent)
    : QWidget(parent),
      m_document(std::make_unique<CZorbDoc>()),
      m_dialogs(std::make_unique<DocumentWindowDialogs>(this)),
      m_splitter(new ViewSwitchSplitter(this)),
      m_boxNotice(this),
      m_notice(&m_boxNotice) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  m_document->SetUserNotice(m_notice);
  m_document->SetDialogs(m_dialogs.get());
  m_document->SetModifiedListener([this](bool) { UpdateTitle(); });
  // Sets m_view, which is null until here and is used by the lines that follow.
  OnCreateClient();
  m_view->SetUserNotice(m_notice);
  // Only the document's flag is set here; the title is renewed by the modified listener installed
  // above.
  connect(m_view, &DviewBase::DocumentChanged, this, [this] { SetModifiedFlag(true); });
  // The document's commands posted to the diagram view go on to the
  // document: the structure tool window's drop sends the structure
  // insertion to the view under the pointer.
  connect(m_view, &DviewBase::CommandPosted, this,
          [this](int id) { RunPostedDocumentCommand(static_cast<CommandId>(id)); });
  // The main frame's split ratio and orientation reach every document window.
  MessageBus::Global().Register(this);
  UpdateTitle();
}

CChildFrame::~CChildFrame() {
  DetachMessages();
  // The document is a member and is destroyed only after this body, so it has to let go of the
  // listener, frame, notice and controller now. A later call through one of them would reach
  // something already gone.
  m_document->SetModifiedListener(nullptr);
  m_document->AttachFrame(nullptr);
  m_view->SetUserNotice(nullptr);
  m_document->SetUserNotice(nullptr);
  m_document->AttachViewController(nullptr);
  // The right pane's views go before the diagram view that owns the
  // controller they point to.
  for (const int id : {m_analyzerViewId, m_dataViewId, m_outlineViewId, m_editorViewId}) delete RightView(id);
  // Not left to QWidget, whose destructor deletes its children only after m_document and the other
  // members are gone.
  delete m_view;
}

bool CChildFrame::OnCreateClient() {
  m_orientation = kSideBySide;
  m_view = static_cast<DviewBase*>(
      m_splitter->CreateView(0, 0, [](QWidget* pane) -> QWidget* { return new DiagramView(pane); }));
  // Attached before the right pane's views are made, since those are created with the document and
  // the outline also takes m_view.
  m_document->AttachViewController(&m_view->GetController());
  m_document->AddView(m_view);
  // The right pane's views, in the order the document knows them by.
  const auto create = [this](const ViewSwitchSplitter::ViewFactory& factory) {
    return CreateRightPaneView(*m_splitter, *m_document, factory);
  };
  m_editorViewId = create([](QWidget* pane) { return new EditView(pane); });
  m_outlineViewId = create([this](QWidget* pane) { return new OutlineView(pane, m_view); });
  m_dataViewId = create([this](QWidget* pane) {
    auto* data = new DataView(pane);
    data->SetUserNotice(m_notice);
    return data;
  });
  m_analyzerViewId = create([this](QWidget* pane) {
    auto* analyzer = new AnalyzerView(pane);
    // The source keeps a plain pointer to the document, which holds because the destructor deletes
    // this view before the document goes.
    analyzer->SetDocumentTitleSource([document = m_document.get()] { return document->GetTitle(); });
    return analyzer;
  });
  const int half = std::max(width() / 2, 0);
  SplitTo(half, half);
  m_rightViewId = m_editorViewId;
  m_splitter->SetActivePane(0, 1);
  m_splitter->SwitchView(m_rightViewId);
  // ResizePanes does nothing until this is set, so an earlier resize cannot size panes that do not
  // exist. The frame is attached last for the same reason: by then every view is in place.
  m_clientCreated = true;
  m_document->AttachFrame(this);
  return true;
}

void CChildFrame::RunPostedDocumentCommand(CommandId id) {
  // The view has run its own commands and its printing already; the
  // document's print commands reach the view that way, and handing them
  // back would print again and again.
  if (DviewBase::IsViewCommand(id) || DviewBase::IsPrintCommand(id)) return;
  const std::vector<DocumentCommandEntry>& table = GetDocumentCommandTable();
  const bool known =
      std::any_of(table.begin(), table.end(), [id](const DocumentCommandEntry& e) { return e.id == id; });
  // The test stops at an unknown id, so the document is asked only about commands in its table.
  if (!known || !m_document->OnUpdateCommand(id).enabled) return;
  m_document->OnCommand(id);
}

// --- The right pane.

QWidget* CChildFrame::RightView(int viewId) const { return viewId < 0 ? nullptr : m_splitter->GetPaneView(viewId); }

MessageTarget* CChildFrame::MainFrame() const { return MessageTargetOf(window()); }

void CChildFrame::SwitchRightView(int viewId) {
  // A view that was never made stays out, and so does the undo step.
  QWidget* view = RightView(viewId);
  if (!view) return;
  // A stacked split is turned side by side for the switch and turned back at the end. Both turns
  // go through ChangeOrientation, which reports them to the main frame.
  const bool turned = m_orientation != kSideBySide;
  if (turned) ChangeOrientation(kCmdVertical);
  // Choosing the view already shown records no undo step and sends no leaving message, but the
  // view still gets the focus and the shown message.
  if (viewId != m_rightViewId) {
    if (QWidget* leaving = RightView(m_rightViewId)) SendToWindow(leaving, kMsgRefresh, kViewLeaving, 0);
    // Recorded while m_rightViewId still holds the old id: going from Editor to Data stores the
    // editor's id and then the data view's.
    m_view->GetController().RecordUndo(kSwitchViewAction, m_rightViewId, nullptr, 0, 0, viewId, QString());
  }
  m_rightViewId = viewId;
  m_splitter->SwitchView(viewId);
  m_document->SetAnalyzerMode(viewId == m_analyzerViewId);
  view->setFocus();
  SendToWindow(view, kMsgRefresh, kViewShown, 0);
  if (turned) ChangeOrientation(kCmdHorizontal);
}

// --- Orientation and split.

void CChildFrame::ChangeOrientation(CommandId command) {
  const int wanted = command == kCmdHorizontal ? kStacked : kSideBySide;
  if (wanted == m_orientation) return;
  TurnTo(wanted, true);
}

// report is false when the orientation came in as a message, so it is not sent back to the main
// frame.
void CChildFrame::TurnTo(int orientation, bool report) {
  if (orientation == m_orientation) return;
  // A result of 0 leaves m_orientation as it was. The sizes are set afterwards because a turn
  // changes the extent they divide from width to height, or back.
  if (const int turned = m_splitter->ToggleOrientation()) m_orientation = turned;
  ApplySplitRatio();
  if (report) SendMessage(MainFrame(), kMsgSplitOrientationChanged, static_cast<WPARAM>(m_orientation), 0);
}

void CChildFrame::ApplySplitRatio() {
  const QRect frame = frameGeometry();
  const int extent = m_orientation == kSideBySide ? frame.width() : frame.height();
  const auto [first, second] = SplitExtent(extent, m_splitRatio);
  SplitTo(first, second);
}

void CChildFrame::SplitTo(int first, int second) {
  m_idealSizes = {first, second};
  m_splitter->SetPaneSizes(first, second);
}

void CChildFrame::ResizePanes(int width, int height) {
  if (!m_clientCreated) return;
  // Worked out from the stored ratio and not from the former pane sizes, so rounding does not
  // build up over many resizes.
  const auto [first, second] = SplitExtent(m_orientation == kSideBySide ? width : height, m_splitRatio);
  SplitTo(first, second);
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ResizePanes(width(), height());
}

void CChildFrame::OnBarMoved() {
  const auto [a, b] = m_splitter->GetPaneSizes();
  const auto ratio = SplitRatioOfPanes(a, b);
  const auto reported = SplitRatioMessageValue(a, b);
  // Both values must exist before either is used, so the stored ratio and the reported one change
  // together or not at all.
  if (!ratio || !reported) return;
  m_splitRatio = *ratio;
  SendMessage(MainFrame(), kMsgSplitRatioChanged, *reported, 1);
}

void CChildFrame::OnSplitCommand(CommandId id) {
  const int extent = m_orientation == kSideBySide ? width() : height();
  // The three split ids must stay consecutive: 33057 gives choice 0, 33058 gives 1 and 33059 gives
  // 2.
  const auto sizes = SplitChoiceSizes(static_cast<int>(id - kCmdSplitEqual), extent);
  if (!sizes) return;
  SplitTo(sizes->first, sizes->second);
  // Takes the same path as a dragged bar: OnBarMoved reads the sizes the splitter really has,
  // stores their ratio and reports it.
  SendMessage(this, kMsgSplitterMoved);
}

// --- Commands.

bool CChildFrame::IsFrameCommand(CommandId id) {
  // A command added here also needs its case in OnFrameCommand, whose default does nothing, and
  // one in IsFrameCommandChecked if it has a check mark.
  switch (id) {
    case kCmdEditorView:
    case kCmdOutlineView:
    case kCmdDataView:
    case kCmdAnalyzerView:
    case kCmdHorizontal:
    case kCmdVertical:
    case kCmdSplitEqual:
    case kCmdSplitDiagram:
    case kCmdSplitText:
      return true;
    default:
      return false;
  }
}

void CChildFrame::OnFrameCommand(CommandId id) {
  switch (id) {
    case kCmdEditorView:
      SwitchRightView(m_editorViewId);
      break;
    case kCmdOutlineView:
      SwitchRightView(m_outlineViewId);
      break;
    case kCmdDataView:
      SwitchRightView(m_dataViewId);
      break;
    case kCmdAnalyzerView:
      SwitchRightView(m_analyzerViewId);
      break;
    case kCmdHorizontal:
    case kCmdVertical:
      ChangeOrientation(id);
      break;
    case kCmdSplitEqual:
    case kCmdSplitDiagram:
    case kCmdSplitText:
      OnSplitCommand(id);
      break;
    default:
      break;
  }
}

bool CChildFrame::IsFrameCommandChecked(CommandId id) const {
  // The marks are read from the present view and orientation, so they also follow changes that
  // came by message. The split size commands have none.
  switch (id) {
    case kCmdEditorView:
      return m_rightViewId == m_editorViewId;
    case kCmdOutlineView:
      return m_rightViewId == m_outlineViewId;
    case kCmdDataView:
      return m_rightViewId == m_dataViewId;
    case kCmdAnalyzerView:
      return m_rightViewId == m_analyzerViewId;
    case kCmdHorizontal:
      return m_orientation == kStacked;
    case kCmdVertical:
      return m_orientation == kSideBySide;
    default:
      return false;
  }
}

// --- Activation and showing.

void CChildFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the window appears again; a second pass would connect the
  // activation signal twice.
  if (m_shownOnce) return;
  m_shownOnce = true;
  auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!subWindow) return;
  QMdiArea* area = subWindow->mdiArea();
  // With this frame as the context object, Qt drops the connection when the frame is destroyed.
  // When no window is active the pointer is null, which counts as deactivation.
  if (area)
    connect(area, &QMdiArea::subWindowActivated, this,
            [this, subWindow](QMdiSubWindow* active) { OnActivate(active == subWindow); });
  QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
  // The area activates a new window while showing it, before this frame
  // hears of it: the window already active takes its activation now.
  if (active && active == subWindow) OnActivate(true);
  // A new window opened behind another active one is not maximized.
  if (DocumentApplication::Current().IsChildMaximized() && (!active || active == subWindow))
    subWindow->setWindowState(subWindow->windowState() | Qt::WindowMaximized);
}

void CChildFrame::OnActivate(bool active) {
  // The call from showEvent and the area's signal can both report the same state; only a change
  // goes further.
  if (active == m_active) return;
  m_active = active;
  MessageTarget* frame = MainFrame();
  // Posted on leaving as well as on entering, so the main frame hears of both.
  for (MessageId id : {kMsgSyntaxWarnings, kMsgSelectionChanged, kMsgLayersChanged}) PostMessage(frame, id, 0, 0);
  if (!active) PostMessage(frame, kMsgStatusText, static_cast<WPARAM>(-1), 0);
  if (!active) return;
  // Activation makes the diagram pane the active one, whichever pane was active before.
  m_splitter->SetActivePane(0, 0);
  SendMessage(frame, kMsgZoomChanged, static_cast<WPARAM>(m_view->GetController().GetZoom().GetPercent()), 0);
}

// --- Messages.

LRESULT CChildFrame::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  // 1 tells the sender that the message was handled here, 0 that it was not.
  switch (id) {
    case kMsgWarningLineChosen:
      m_document->RefreshTextViews();
      return 1;
    case kMsgPublishToHtml:
      m_document->OnPublishToHtml();
      return 1;
    case kMsgPrintAllLayers:
      PrintAllLayers(static_cast<int>(wParam));
      return 1;
    case kMsgActivatePane:
      m_splitter->SetActivePane(0, wParam == 0 ? 0 : 1);
      return 1;
    case kMsgSplitterMoved:
      OnBarMoved();
      return 1;
    case kMsgSetSplitRatio:
      // -1: the document has no ratio stored, the window keeps its own.
      if (static_cast<std::int32_t>(wParam) == -1) return 1;
      m_splitRatio = SplitRatioFromMessage(wParam);
      // Applies the new ratio at once through SplitTo, which reports nothing back.
      ResizePanes(width(), height());
      return 1;
    case kMsgSetSplitOrientation:
      if (wParam == kSideBySide || wParam == kStacked) TurnTo(static_cast<int>(wParam), false);
      return 1;
    default:
      return 0;
  }
}

void CChildFrame::PrintAllLayers(int viewKind) {
  // Any kind other than the editor's or the outline's prints the diagram.
  QWidget* view = m_view;
  if (viewKind == static_cast<int>(kPrintEditor)) view = RightView(m_editorViewId);
  if (viewKind == static_cast<int>(kPrintOutline)) view = RightView(m_outlineViewId);
  if (!view) return;
  ViewController& controller = m_view->GetController();
  LayerList& layers = controller.GetLayerList();
  // The loop changes the current layer, so this call and RestoreCurrent have to enclose it; a
  // return in between would skip the restoring.
  layers.UpdateCurrent();
  MemoryDC dc;
  for (int index = 0; index < layers.GetLayerCount(); ++index) {
    controller.SwitchToLayer(index);
    // Fetched after the switch, since the controller gives the model of the layer it is on. Texts
    // still waiting for layout get it before the layer is printed.
    if (DiagramModel* layer = controller.GetModel())
      if (BoxList* boxes = layer->GetBoxList()) boxes->LayoutPendingTexts(&dc);
    // Sent and not posted: the view has to print before the next pass switches the layer.
    SendToWindow(view, kMsgCommand, kCmdFilePrintDirect, 0);
  }
  layers.RestoreCurrent();
}

// --- The document's file.

void CChildFrame::SetPathName(const QString& path) {
  // Set before UpdateTitle, which takes the title from this path.
  m_path = path;
  m_document->SetPathName(path);
  UpdateTitle();
}

QString CChildFrame::GetTitle() const {
  // A path ending in "/plans/house.vrd" gives the title "house.vrd".
  if (!m_path.isEmpty()) return QFileInfo(m_path).fileName();
  // A new document keeps the name the template numbered it with.
  const QString& title = m_document->GetTitle();
  return title.isEmpty() ? LoadResourceString(kUntitledText) : title;
}

void CChildFrame::SetModifiedFlag(bool modified) { m_document->SetModifiedFlag(modified); }

void CChildFrame::UpdateTitle() {
  m_document->SetTitle(GetTitle());
  // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise.
  setWindowTitle(GetTitle() + QStringLiteral("[*]"));
  setWindowModified(IsModified());
  emit TitleChanged();
}

void CChildFrame::OnInitialUpdate() {
  m_view->OnInitialUpdate();
  // The cast also covers a view that was never made: its id of -1 gives a null pointer, and the
  // step is skipped.
  if (auto* editor = dynamic_cast<EditView*>(RightView(m_editorViewId))) editor->OnInitialUpdate();
  if (auto* outline = dynamic_cast<OutlineView*>(RightView(m_outlineViewId))) outline->OnInitialUpdate();
  UpdateTitle();
}

bool CChildFrame::Save() {
  if (!m_path.isEmpty()) return SaveAs(m_path);
  QString path;
  // A new document titled "Plan1" is proposed as "Plan1.vrd".
  const QString proposed = GetTitle() + QStringLiteral(".vrd");
  if (PathQuestionHook()) {
    path = PathQuestionHook()(proposed);
  } else {
    path = QFileDialog::getSaveFileName(this, QString(), proposed,
                                        FileFilterList(FileFilterList::kMainDocument).GetNameFilters().join(u";;"));
  }
  if (path.isEmpty()) return false;
  return SaveAs(path);
}

bool CChildFrame::SaveAs(const QString& path) {
  if (!m_document->OnSaveDocument(path)) {
    // An empty message: the user declined to overwrite the file.
    if (!m_document->GetLastMessage().isEmpty()) m_notice->ShowMessage(m_document->GetLastMessage());
    return false;
  }
  // Reached only after a successful save, so a failed one leaves the window with its former path
  // and title.
  SetPathName(path);
  return true;
}

bool CChildFrame::SaveModified() {
  // The document can refuse before the user is asked anything.
  if (!m_document->SaveModifiedAllowed()) return false;
  if (!IsModified()) return true;
  SaveAnswer answer = kCancel;
  if (SaveQuestionHook()) {
    answer = SaveQuestionHook()(GetTitle());
  } else {
    const auto button =
        QMessageBox::question(this, QString(), LoadResourceString(kAskToSaveText).arg(GetTitle()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Closing the box without choosing counts as Cancel, so the document stays open.
    answer = button == QMessageBox::Yes ? kSave : button == QMessageBox::No ? kDiscard : kCancel;
  }
  if (answer == kCancel) return false;
  if (answer == kDiscard) return true;
  return Save();
}

void CChildFrame::SetUserNotice(UserNotice* notice) {
  // Null falls back to the window's own box, so m_notice can be used without a check.
  m_notice = notice ? notice : &m_boxNotice;
  m_view->SetUserNotice(m_notice);
  m_document->SetUserNotice(m_notice);
}

void CChildFrame::SetSaveQuestion(SaveQuestion question) { SaveQuestionHook() = std::move(question); }

void CChildFrame::SetPathQuestion(PathQuestion question) { PathQuestionHook() = std::move(question); }

bool CChildFrame::IsFrameMaximized() const {
  // The maximized state belongs to the subwindow around this frame, not to the frame itself.
  const QWidget* window = parentWidget();
  return window && window->isMaximized();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  // The save question comes up only if the document agrees to close, and OnCloseDocument runs only
  // once both have passed.
  if (m_document->CanCloseFrame() && SaveModified()) {
    m_document->OnCloseDocument();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vorrel

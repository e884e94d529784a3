// The diagram view's mouse and keyboard: what reaches the mouse tracker,
// the selection and the Analyzer's path recording, in which coordinates,
// and what is posted afterwards; the edit and marker-menu requests that a
// click leaves behind.

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/link_array.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/message_box_notice.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace vorrel {

namespace {
constexpr int kBranchCollapsedMessage = 6741;
constexpr int kMoreEntriesText = 40310;

// Virtual key codes the key handlers and the tracker share.
constexpr int kKeyDelete = 0x2E;
// The four arrow codes must stay consecutive, with left lowest and down highest, because
// IsArrowKey tests them as one range.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;

// Commands the handlers post.
constexpr int kCutCommand = 57635;
constexpr int kNotesCommand = 32996;

// The id ranges of the marker popups; the last id of a range is the
// "More..." item.
struct MenuRange {
  // Both ends belong to the range: ordinary entries take the ids from first to last - 1, and last
  // is kept for the closing item.
  int first;
  int last;
};
// Room for ten attachments, 32872 to 32881, before the closing item at 32882.
constexpr MenuRange kAttachmentIds{32872, 32882};
constexpr MenuRange kLinkIds{32925, 32930};
// Starts right after kLinkIds ends, so neither range can grow towards the other without two menu
// items sharing a command id.
constexpr MenuRange kLinkToIds{32931, 32946};

// Undo action codes of a text edit.
constexpr int kTypeTextAction = 34;
constexpr int kTypeFreeTextAction = 35;
constexpr int kEditTableHeaderAction = 28;

// Free shape types that the edit request tells apart.
constexpr int kTextShapeType = static_cast<int>(FreeShapeType::Text);
constexpr int kDescriptionShapeType = static_cast<int>(FreeShapeType::DescriptionLabel);
// Only free lines of this style take a text.
constexpr int kTextLineStyle = 2;

// Holds no button bits, so that the wheel handler can use it as well as the mouse handlers.
// Modifiers other than Shift and Control are dropped.
int ModifierFlags(Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= DviewBase::kShiftFlag;
  if (modifiers & Qt::ControlModifier) flags |= DviewBase::kControlFlag;
  return flags;
}

// Qt reports the buttons still held after the event, so the flags of a left release no longer
// contain the left button.
int MouseFlags(const QMouseEvent& event) {
  int flags = ModifierFlags(event.modifiers());
  if (event.buttons() & Qt::LeftButton) flags |= DviewBase::kLeftButtonFlag;
  if (event.buttons() & Qt::RightButton) flags |= DviewBase::kRightButtonFlag;
  return flags;
}

// The point is relative to the viewport and knows nothing of scrolling. Handlers convert it with
// DeviceToDiagram, or add the scroll position, before they hit-test or track with it.
Point ClientPoint(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return Point(p.x(), p.y());
}

// Returns 0 for a key the view doesn't handle; the key events take that as the sign to pass the
// event to the base class.
int VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    default:
      return 0;
  }
}

bool IsArrowKey(int key) { return key >= kKeyLeft && key <= kKeyDown; }
}  // namespace

// --- Qt's events to the handlers.

void DviewBase::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    OnLButtonDown(MouseFlags(*event), ClientPoint(*event));
  else if (event->button() == Qt::RightButton)
    OnRButtonDown(MouseFlags(*event), ClientPoint(*event));
  // Accepted whatever the button, so a middle press, which has no handler here, isn't offered to
  // the parent widget either.
  event->accept();
}

void DviewBase::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonUp(MouseFlags(*event), ClientPoint(*event));
  event->accept();
}

void DviewBase::mouseDoubleClickEvent(QMouseEvent* event) {
  // The frame hears of every left double click first, wherever it falls,
  // so that an embedding program's handler runs before the view's own.
  if (event->button() == Qt::LeftButton) SendMessage(GetFrame(), kMsgDoubleClick);
  // Qt delivers the first press and release before the double click, so OnLButtonDown has already
  // had its chance to select the object under the mouse. A second release follows and runs
  // OnLButtonUp again.
  if (event->button() == Qt::LeftButton) OnLButtonDblClk(MouseFlags(*event), ClientPoint(*event));
  event->accept();
}

void DviewBase::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(MouseFlags(*event), ClientPoint(*event));
  event->accept();
}

void DviewBase::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // A horizontal wheel reports its turn across; it scrolls across.
  const bool across = delta.y() == 0 && delta.x() != 0;
  // The Shift bit is how OnMouseWheel is told to use the horizontal bar. A turn of x = -120, y = 0
  // therefore arrives as Shift with delta -120 and scrolls right; when both axes turn, only y
  // counts.
  int flags = ModifierFlags(event->modifiers());
  if (across) flags |= kShiftFlag;
  OnMouseWheel(flags, across ? delta.x() : delta.y());
  event->accept();
}

void DviewBase::keyPressEvent(QKeyEvent* event) {
  // Escape is taken only while a navigator pick is running. At other times VirtualKey returns 0
  // for it and the base class gets it.
  if (event->key() == Qt::Key_Escape && m_navigatorPick) {
    CancelNavigatorPick();
    return;
  }
  const int key = VirtualKey(event->key());
  if (!key) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  OnKeyDown(key, event->modifiers() & Qt::ControlModifier);
}

void DviewBase::keyReleaseEvent(QKeyEvent* event) {
  const int key = VirtualKey(event->key());
  // A held key makes Qt send repeated release events too. Leaving those out lets OnKeyUp run once,
  // at the real release, so a whole series of nudges ends as one.
  if (!key || event->isAutoRepeat()) {
    QAbstractScrollArea::keyReleaseEvent(event);
    return;
  }
  OnKeyUp(key);
}

bool DviewBase::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // The base class dispatches the move to mouseMoveEvent first, so OnSetCursor asks the tracker
    // for a cursor that fits its state after the move. When OnSetCursor returns false, the
    // viewport goes back to the inherited cursor.
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    if (!OnSetCursor()) viewport()->unsetCursor();
    return handled;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// --- The handlers.

void DviewBase::ApplyPendingEditorText() {
  // The editor gets its message by SendMessage, so it has dealt with its pending text before
  // RefreshModel runs. Without an edit view the model is refreshed alone.
  if (!m_controller.IsRefreshPending()) return;
  if (EditorPartner* editor = m_controller.GetEditView()) SendMessage(editor, kMsgCompilePending);
  m_controller.RefreshModel();
}

void DviewBase::SelectAfterClick(DiagramObject* hit, int flags, bool redrawUnchanged) {
  // A changed selection repaints the whole viewport and informs the panels. An unchanged one
  // redraws at most the hit object, and a click on empty space that changes nothing redraws
  // nothing.
  if (m_controller.GetSelection().SelectObject(hit, flags)) {
    viewport()->update();
    m_controller.NotifyPanels();
  } else if (hit && (redrawUnchanged || hit->HasSelectableParts())) {
    // A selection that stayed as it was may still have picked another part
    // of the object (a lane of a table).
    hit->Invalidate(this);
  }
}

void DviewBase::OnLButtonDown(int flags, Point point) {
  // The stages below run in a fixed order, and each may end the click: navigator pick, running
  // drag, Analyzer mode, then ordinary selection. Only the last one reaches the message to the
  // frame at the end.
  m_controller.SetActiveWindow(this);
  m_dataTip.Hide();
  if (m_navigatorPick) {
    EndNavigatorPick(point);
    return;
  }
  // This can refresh the model, so it has to come before the hit tests and before any object
  // pointer is taken.
  ApplyPendingEditorText();
  MouseTracker& tracker = m_controller.GetTracker();
  Point diagram = point;
  // A press in the middle of a drag belongs to that drag: the tracker gets it and the selection
  // stays untouched.
  if (tracker.IsDragging()) {
    DeviceToDiagram(diagram);
    tracker.OnButtonDown(diagram.x, diagram.y);
    return;
  }
  if (m_controller.GetAnalyzerMode()) {
    AnalyzerPathClick(flags, point);
    return;
  }
  DeviceToDiagram(diagram);
  bool markerHit = false;
  // With a tool armed, the press is the tool's: nothing is hit-tested or selected, and the tracker
  // alone receives it.
  if (!tracker.IsToolArmed()) {
    Selection& selection = m_controller.GetSelection();
    DiagramObject* hit = selection.HitTest(diagram.x, diagram.y);
    DiagramModel* model = m_controller.GetModel();
    int marker = kNoMarker;
    vorrel::Box* box = model ? model->GetBoxList()->HitTestMarkers(diagram.x, diagram.y, marker) : nullptr;
    // A marker under an object of a higher stacking level belongs to that
    // object's click.
    if (box && (!hit || box->GetLayer() >= hit->GetLayer())) {
      hit = box;
      markerHit = true;
    }
    // A press on what is selected already, as the start of a drag of it
    // is, leaves the picture as it is.
    SelectAfterClick(hit, flags, false);
  }
  // The tracker hears of the press after the selection has been settled, so a drag that starts
  // here works on the object just clicked.
  tracker.OnButtonDown(diagram.x, diagram.y);
  // Posted rather than sent, so the popup opens only after this press has been handled completely.
  // OnMarkerMenu finds the marker again by itself.
  if (markerHit) PostMessage(this, kMsgMarkerMenu);
  SendMessage(GetFrame(), kMsgEditorClicked);
}

void DviewBase::AnalyzerPathClick(int flags, Point point) {
  Point diagram = point;
  DeviceToDiagram(diagram);
  AnalysisData& paths = m_controller.GetPathList();
  AnalysisPath* path = paths.GetCurrentPath();
  // Taken before the click adds a step, because the new step then becomes the end of the path. If
  // the path ends in B and C is clicked, the line to mark runs from B to C.
  vorrel::Box* lastBox = path ? path->GetLastBox() : nullptr;
  Selection& selection = m_controller.GetSelection();
  DiagramObject* hit = selection.HitTest(diagram.x, diagram.y);
  DiagramModel* model = m_controller.GetModel();
  int marker = kNoMarker;
  vorrel::Box* box = model ? model->GetBoxList()->HitTestMarkers(diagram.x, diagram.y, marker) : nullptr;
  bool markerHit = false;
  const auto addToPath = [&](vorrel::Box* step) {
    // The line is marked only if the controller accepted the step and there was a box before it;
    // the first box of a path has no line leading to it.
    if (m_controller.AddBoxToPath(step, 1) && lastBox) lastBox->MarkLineTo(this, step);
  };
  if (box && (!hit || box->GetLayer() >= hit->GetLayer())) {
    hit = box;
    markerHit = true;
    // A box that is already highlighted isn't added again; a click on its marker then only selects
    // it and opens the menu.
    if (!box->HasState(vorrel::Box::kPathHighlight)) {
      // After StartPath, path and lastBox still hold null. addToPath works all the same, since it
      // goes through the controller, and it marks no line.
      if (!path) {
        paths.StartPath();
        SendMessage(GetFrame(), kMsgPathStarted);
      }
      addToPath(box);
    }
    // Passes 0 for the flags, so a held Shift or Control has no influence on this selection.
    SelectAfterClick(hit, 0, true);
  } else if (auto* hitBox = dynamic_cast<vorrel::Box*>(hit)) {
    // Selecting the box comes first. Only when that changes nothing does the click try to pick a
    // part of the box, and then the box alone is redrawn.
    if (selection.SelectObject(hitBox, 0)) {
      viewport()->update();
      m_controller.NotifyPanels();
    } else if (hitBox->SelectPartAt(diagram.x, diagram.y, flags)) {
      hitBox->Invalidate(this);
    }
    if (!path)
      SendMessage(GetFrame(), kMsgPathStarted);
    else
      addToPath(hitBox);
  } else if (!hit) {
    // A click on empty space clears the selection and tells the Analyzer view that recording has
    // ended. A hit on an object that isn't a box enters none of the branches, so path and
    // selection stay as they are.
    selection.SelectObject(nullptr, 0);
    PostMessage(m_controller.GetAnalyzerView(), kMsgPathRecordingEnded);
  }
  // Repeated here for every click, because the path can have changed while the selection did not.
  m_controller.NotifyPanels();
  if (markerHit) PostMessage(this, kMsgMarkerMenu);
  PostMessage(GetFrame(), kMsgSelectionChanged);
}

void DviewBase::OnLButtonUp(int flags, Point point) {
  // Called before the tracker can act on the release and again at the end. When the current object
  // claims the mouse, only this first call takes place.
  m_controller.StoreLockedPositions();
  DiagramObject* current = m_controller.GetSelection().GetCurrentObject();
  if (current && current->ClaimsMouse()) return;
  Point diagram = point;
  DeviceToDiagram(diagram);
  int changed = 0;
  // If the controller isn't idle, the tracker doesn't see the release; changed stays 0 and the
  // message for an unchanged diagram is posted.
  if (m_controller.IsIdle()) changed = m_controller.GetTracker().OnButtonUp(flags, diagram.x, diagram.y);
  PostMessage(this, changed ? kMsgDiagramChanged : kMsgAfterLayout);
  PostMessage(GetFrame(), kMsgSelectionChanged);
  m_controller.StoreLockedPositions();
}

void DviewBase::OnLButtonDblClk(int, Point) {
  DiagramObject* current = m_controller.GetSelection().GetCurrentObject();
  if (current && current->ClaimsMouse()) return;
  // The tracker gets the first say: text editing is requested only if it returns 0, and not at all
  // while the controller is busy.
  if (m_controller.IsIdle() && m_controller.GetTracker().OnDoubleClick() == 0) PostMessage(this, kMsgEditObjectText);
}

void DviewBase::OnRButtonDown(int, Point point) {
  m_controller.SetActiveWindow(this);
  m_dataTip.Hide();
  MouseTracker& tracker = m_controller.GetTracker();
  // A right press abandons a running drag before anything is selected.
  if (tracker.IsDragging()) tracker.Reset();
  Point diagram = point;
  DeviceToDiagram(diagram);
  Selection& selection = m_controller.GetSelection();
  DiagramObject* hit = selection.HitTest(diagram.x, diagram.y);
  // A press on the current object leaves the selection alone, so several selected objects stay
  // selected. Any other hit, empty space included, replaces the selection.
  if (hit != selection.GetCurrentObject() && selection.SelectObject(hit, 0)) {
    viewport()->update();
    m_controller.NotifyPanels();
  }
  SendMessage(GetFrame(), kMsgEditorClicked);
}

void DviewBase::OnMouseMove(int flags, Point point) {
  // During a navigator pick, as during path recording below, the tracker sees no moves. The cursor
  // set here is kept because OnSetCursor returns true in the same two cases.
  if (m_navigatorPick) {
    viewport()->setCursor(CursorTable::Global().GetCursor(kNavigatorCursor));
    return;
  }
  if (m_controller.GetAnalyzerMode() && m_controller.GetPathList().IsRecording()) {
    viewport()->setCursor(CursorTable::Global().GetCursor(kPathRecordingCursor));
    return;
  }
  // Tracked points stay inside the drag's clip, as a confined cursor would.
  const Point clamped = ClampToDragClip(point);
  const Point scroll = GetScrollPosition();
  // Adding the scroll position turns viewport points into diagram points: (100, 50) with the view
  // scrolled down by 200 is tracked as (100, 250).
  if (m_controller.IsIdle()) m_controller.GetTracker().OnMouseMove(flags, clamped.x + scroll.x, clamped.y + scroll.y);
}

bool DviewBase::OnSetCursor() {
  // These two cases must match the early returns of OnMouseMove; otherwise viewportEvent would
  // replace the cursor that was just set there.
  if (m_navigatorPick) return true;
  if (m_controller.GetAnalyzerMode() && m_controller.GetPathList().IsRecording()) return true;
  const Point point = GetCursorPoint();
  const TrackerCursor cursor = m_controller.GetTracker().GetCursor(point.x, point.y);
  const CursorTable& table = CursorTable::Global();
  // The tracker names a table and an index into it. Its default answer returns false, which makes
  // viewportEvent unset the cursor.
  switch (cursor.table) {
    case TrackerCursor::kMain:
      viewport()->setCursor(table.GetCursor(cursor.index));
      return true;
    case TrackerCursor::kGrip:
      viewport()->setCursor(table.GetGripCursor(cursor.index));
      return true;
    case TrackerCursor::kTool:
      viewport()->setCursor(table.GetToolCursor(cursor.index));
      return true;
    case TrackerCursor::kDefault:
      break;
  }
  return false;
}

void DviewBase::OnMouseWheel(int flags, int delta) {
  // The wheel is ignored during a drag, since scrolling would move the diagram away under the
  // points being tracked.
  if (delta == 0 || m_controller.GetTracker().IsDragging()) return;
  // One step per message, whatever the number of notches it reports.
  const int step = delta > 0 ? -1 : 1;
  QScrollBar* bar = (flags & kShiftFlag) ? horizontalScrollBar() : verticalScrollBar();
  // The scroll bar limits the value to its own range, so a turn at either end needs no check here.
  bar->setValue(bar->value() + step * kLineStepY);
}

void DviewBase::OnKeyDown(int key, bool control) {
  int analyzerMode = 0;
  {
    // The lock covers only the reading of the mode and is released before any message is posted or
    // the tracker is called.
    CriticalSection::Scope lock(m_viewLock);
    analyzerMode = m_controller.GetAnalyzerMode();
  }
  if (analyzerMode) return;
  if (key == kKeyDelete) {
    // Delete goes out as the same command that OnEditObject posts for a text shape left empty.
    PostMessage(this, kMsgCommand, kCutCommand);
    return;
  }
  if (!IsArrowKey(key)) return;
  DiagramObject* current = m_controller.GetSelection().GetCurrentObject();
  // Connector lines aren't nudged. OnKeyUp repeats this test, so a key that started no nudge ends
  // none.
  if (!current || current->GetKind() == kConnectorLineKind) return;
  m_controller.GetTracker().OnNudgeKey(key, control ? kControlFlag : 0);
}

void DviewBase::OnKeyUp(int key) {
  int analyzerMode = 0;
  {
    CriticalSection::Scope lock(m_viewLock);
    analyzerMode = m_controller.GetAnalyzerMode();
  }
  if (analyzerMode || !IsArrowKey(key)) return;
  DiagramObject* current = m_controller.GetSelection().GetCurrentObject();
  if (!current || current->GetKind() == kConnectorLineKind) return;
  // The change is announced once, on release, and only if the tracker reports one; the steps made
  // while the key was held post nothing from here.
  if (m_controller.GetTracker().OnNudgeEnd()) PostMessage(this, kMsgDiagramChanged);
}

// --- Editing the current object's text.

LRESULT DviewBase::OnEditObject() {
  Selection& selection = m_controller.GetSelection();
  DiagramObject* object = selection.GetCurrentObject();
  if (!object) return 1;
  const int kind = object->GetKind();
  EditorPartner* editor = m_controller.GetEditView();
  const bool editorShows = editor && editor->IsWindowVisible();
  // Boxes and connector lines need a visible editor or an active in-place session. Other kinds can
  // have their text edited without either.
  if (!editorShows && !IsInPlaceActive() && (kind == kBoxKind || kind == kConnectorLineKind)) return 1;
  if (selection.GetCount() >= 2 || kind == kOleObjectKind) return 1;
  if (kind == kFreeLineKind) {
    const LineAttributes* format = object->GetLineFormat();
    if (!format || format->Get(LineAttributes::Field::Kind) != kTextLineStyle) return 1;
  }
  auto* table = dynamic_cast<DeploymentTableBase*>(object);
  // A deployment table is edited one header at a time, so without a selected header there is
  // nothing to edit.
  if (kind == kDeploymentTableKind && !(table && table->GetSelectedHeader())) return 1;
  auto* box = dynamic_cast<vorrel::Box*>(object);
  // A collapsed box that could be expanded isn't edited; the user gets a message instead, through
  // m_notice if one is set.
  if (box && box->GetExpandState() == 0 && box->IsExpandable()) {
    const QString message = LoadResourceString(kBranchCollapsedMessage);
    if (m_notice)
      m_notice->ShowMessage(message);
    else
      MessageBoxNotice(this).ShowMessage(message);
    return 1;
  }
  TextContent content;
  // False leaves the object as it was: nothing is recorded for undo and no layout runs.
  if (!EditObjectText(object, content)) return 1;
  auto* shape = dynamic_cast<FreeShape*>(object);
  const int shapeType = shape ? static_cast<int>(shape->GetShapeType()) : -1;
  // A text or description shape whose text was emptied is removed by the cut command. Other
  // objects may keep an empty text.
  if (content.text.isEmpty() && (shapeType == kTextShapeType || shapeType == kDescriptionShapeType)) {
    PostMessage(this, kMsgCommand, kCutCommand);
    return 1;
  }
  DiagramModel* model = m_controller.GetModel();
  ObjectList* list = object->GetOwnerList();
  // Boxes, title boxes, description labels and the connector and goto lines keep this code. A
  // table header gets 28, and the remaining objects, such as a free text shape, get 35 when there
  // is a model.
  int action = kTypeTextAction;
  if (kind == kDeploymentTableKind)
    action = kEditTableHeaderAction;
  else if (kind != kBoxKind && kind != kTitleBoxKind && shapeType != kDescriptionShapeType && model &&
           list != model->GetConnectorLines() && list != model->GetGotoLines())
    action = kTypeFreeTextAction;
  // Must come before SetTextContent, while the object still holds the old text that an undo has to
  // bring back.
  m_controller.RecordTextChange(object, content.text, action, kind != kDeploymentTableKind);
  object->SetTextContent(content);
  if (editor) editor->ObjectTextChanged(object);
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // Cleared first, so that the test after UpdateTextLayout shows whether this very change asked
  // for a new layout.
  if (boxes) boxes->SetLayoutPending(0);
  object->UpdateTextLayout();
  InvalidateRect(kWholeViewRect, true);
  if (boxes && boxes->GetLayoutPending()) OnMessage(kMsgDiagramChanged, 0, 0);
  // A title box runs the diagram change whatever the pending flag says.
  if (kind == kTitleBoxKind) OnMessage(kMsgDiagramChanged, 0, 0);
  return 1;
}

// --- The marker menus.

std::unique_ptr<QMenu> DviewBase::BuildMarkerMenu(vorrel::Box* box, int marker) {
  DiagramModel* model = m_controller.GetModel();
  // A null result means there is no menu to show. The same comes back for an unknown marker and
  // for a list without entries.
  if (!box || !model) return nullptr;
  QStringList entries;
  MenuRange range{};
  BoxList& boxes = *model->GetBoxList();
  switch (marker) {
    case kAttachmentMarker: {
      const AttachmentList& attachments = box->GetAttachments();
      for (int i = 0; i < attachments.GetCount(); ++i) {
        const QString description = attachments.GetField(i, AttachmentList::kDescriptionField);
        // An attachment without a description is listed by its attachment field, so no item is
        // left blank.
        entries << (description.isEmpty() ? attachments.GetField(i, AttachmentList::kAttachmentField) : description);
      }
      range = kAttachmentIds;
      break;
    }
    case kLinkToMarker:
      boxes.GetLinkToEntries().GetLabelsFor(box->GetPosition(), entries);
      range = kLinkIds;
      break;
    case kLinkLabelMarker:
      boxes.GetLinkLabels().GetLabelsFor(box->GetPosition(), entries);
      range = kLinkToIds;
      break;
    default:
      return nullptr;
  }
  if (entries.isEmpty()) return nullptr;
  // The caller owns the menu although the view is its Qt parent; deleting it takes it off the
  // view's children, so it isn't deleted twice.
  auto menu = std::make_unique<QMenu>(this);
  int id = range.first;
  for (const QString& entry : entries) {
    // With twelve attachments, ten get the ids 32872 to 32881, the closing item gets 32882 and the
    // loop stops. With exactly ten, the loop ends before this test and no closing item appears.
    if (id == range.last) {
      menu->addSeparator();
      menu->addAction(LoadResourceString(kMoreEntriesText))->setData(id);
      break;
    }
    menu->addAction(entry)->setData(id++);
  }
  return menu;
}

void DviewBase::RunMenu(QMenu& menu, MessageTarget* owner) {
  // An installed runner replaces the popup entirely; no command is posted from here for it.
  if (m_menuRunner) {
    m_menuRunner(menu);
    return;
  }
  QAction* chosen = menu.exec(QCursor::pos());
  // Closing the menu without a choice gives null, and no command is posted.
  if (!chosen) return;
  PostMessage(owner, kMsgCommand, static_cast<WPARAM>(chosen->data().toInt()));
}

LRESULT DviewBase::OnMarkerMenu() {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return 1;
  // The message was posted, so the mouse may have moved since the press. The marker is looked up
  // at the present cursor position, and if none is there nothing happens.
  const Point point = GetCursorPoint();
  int marker = kNoMarker;
  vorrel::Box* box = model->GetBoxList()->HitTestMarkers(point.x, point.y, marker);
  if (!box) return 1;
  // The notes marker has no menu; its click goes straight to the frame as a command.
  if (marker == kNotesMarker) {
    PostMessage(GetFrame(), kMsgCommand, kNotesCommand);
    return 1;
  }
  // The attachment commands belong to the notification window, the link
  // commands to the view.
  MessageTarget* owner = marker == kAttachmentMarker ? GetFrame() : this;
  // The menu is destroyed right after RunMenu returns. That works because the posted command
  // carries only the chosen id and no pointer to the menu.
  if (std::unique_ptr<QMenu> menu = BuildMarkerMenu(box, marker)) RunMenu(*menu, owner);
  return 1;
}

}  // namespace vorrel

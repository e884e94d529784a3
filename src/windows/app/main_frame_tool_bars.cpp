// The main window's tool bars and the document window's view commands: the
// bars are built from their button tables, and the frame answers what the
// bars and the document windows tell it.

#include "windows/app/main_frame.h"

#include "engine/document/document_application.h"
#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "engine/util/drawing_globals.h"
#include "windows/app/child_frame.h"
#include "windows/document/document_command_table.h"
#include "windows/layout/artist_dialog.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/layers_tool_bar.h"
#include "windows/widgets/popup_tool_bar.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/tool_bar_resource.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace vorrel {

namespace {

// Selects the branch of the switch in CreateToolBars, and with it the widget class and the Create
// function of a bar.
enum class BarKind { kPlain, kStandard, kDiagramTools, kLayers };

struct BarEntry {
  int titleId;
  // Doubles as the key in m_toolBars, so GetToolBar(105) finds the standard bar.
  int resourceId;
  int controlId;
  BarKind kind;
};

// The functions below look bars up by the literals 105, 175 and 197, so a resource id altered here
// has to be altered there too.
constexpr BarEntry kBars[] = {
    {6096, 105, 0xE800, BarKind::kStandard},     {6097, 174, 0x804A, BarKind::kPlain},
    {6098, 175, 0x804B, BarKind::kDiagramTools}, {6121, 209, 0x807F, BarKind::kPlain},
    {6292, 197, 0x8075, BarKind::kLayers},       {6132, 225, 0x80B8, BarKind::kPlain},
    {6145, 266, 0x80F1, BarKind::kPlain},        {6146, 267, 0x80F6, BarKind::kPlain},
};
constexpr int kToolBarAlignPaletteId = 269;
constexpr int kAlignPaletteControlId = 0x810D;
constexpr int kAlignPaletteRows = 2;
constexpr int kAlignPaletteImages = 6;
constexpr int kSwitchViewCommand = 32791;
constexpr CommandId kViewCommands[] = {32792, 32806, 32793, 32794};
constexpr CommandId kOrientationCommands[] = {33405, 33406};
constexpr CommandId kSplitCommands[] = {33057, 33058, 33059};
constexpr int kLayerListCharWidth = 7;
constexpr int kDiagramToolsId = 175;
// How far inside the work area a pop-up is brought back.
constexpr int kWorkAreaMargin = 10;

// A press on the arrow of a drop-down button runs the frame's own pop-up
// (the Align tool bar, the artist picker) in place of the button's menu.
class ArrowPressFilter : public QObject {
 public:
  // The frame becomes the QObject parent and deletes the filter with itself, so callers need not
  // keep the pointer.
  ArrowPressFilter(CMainFrame* frame, std::function<void()> onArrow) : QObject(frame), m_onArrow(std::move(onArrow)) {}

  // Returning true swallows the press, so the button neither opens its menu nor triggers; false
  // passes it on as usual. Double clicks are taken too, because Qt delivers the second of two
  // quick presses as MouseButtonDblClick, which would otherwise reach the button.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    auto* button = qobject_cast<QToolButton*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!button || mouse->button() != Qt::LeftButton) return false;
    const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
    // The arrow is the strip at the right edge: on a button 40 wide with an indicator of 12, a
    // press at x 28 or beyond runs the callback, and one at 27 stays an ordinary click.
    if (mouse->position().x() < button->width() - arrow) return false;
    m_onArrow();
    return true;
  }

 private:
  std::function<void()> m_onArrow;
};

}  // namespace

// The palette is not in kBars, but it is entered in m_toolBars under its own resource id, which is
// how ShowAlignPalette finds it later.
QToolBar* CMainFrame::CreateAlignToolBar() {
  auto* palette = new PopupToolBar(this);
  CreatePaletteToolBar(palette, this, kToolBarAlignPaletteId, 0, false, kAlignPaletteControlId, true, -1);
  SetToolBarRows(palette, kAlignPaletteRows);
  m_toolBars[kToolBarAlignPaletteId] = palette;
  return palette;
}

// The steps depend on their order: the bars must exist before the palette's images and the
// drop-down menus are attached to them, and CreateViewSwitchCommands comes last because it looks
// for its button on the standard bar.
void CMainFrame::CreateToolBars() {
  // The bars find the document's actions of their commands by name.
  for (const int resource : ToolBarResourceIds()) {
    // A resource that yields no value counts as an empty list. Entries of 0 or less are not looked
    // up as commands, and ids without a document action are passed over.
    for (const int command : LoadToolBarResource(resource).value_or(std::vector<int>{})) {
      QAction* action = command > 0 ? m_documentActions->GetAction(static_cast<CommandId>(command)) : nullptr;
      if (action) action->setObjectName(CommandObjectName(command));
    }
  }
  for (const BarEntry& entry : kBars) {
    QToolBar* bar = nullptr;
    switch (entry.kind) {
      case BarKind::kStandard: {
        auto* standard = new FrameToolBar(this);
        CreateStandardToolBar(standard, this, entry.resourceId, 0, true, entry.controlId, true, entry.titleId);
        bar = standard;
        break;
      }
      case BarKind::kLayers: {
        auto* layers = new LayersToolBar(this);
        CreateDrawingToolBar(layers, this, entry.resourceId, 0, true, entry.controlId, true, entry.titleId);
        bar = layers;
        break;
      }
      case BarKind::kDiagramTools:
        bar = new QToolBar(this);
        CreateDiagramToolBar(bar, this, entry.resourceId, 0, true, entry.controlId, true, entry.titleId);
        break;
      case BarKind::kPlain:
        bar = new QToolBar(this);
        CreateFrameToolBar(bar, this, entry.resourceId, 0, true, entry.controlId, true, entry.titleId);
        break;
    }
    m_toolBars[entry.resourceId] = bar;
  }
  QToolBar* palette = CreateAlignToolBar();
  QToolBar* diagramTools = m_toolBars[175];
  AddToolBarBitmap(diagramTools, kAlignPaletteImages, kToolBarAlignPaletteId);
  // The alignment arrow pops the palette up; its menu offers the same
  // commands to the keyboard.
  if (QMenu* align = ToolBarDropDownMenu(diagramTools, kAlignLeftCommand)) {
    // The menu shares the palette's QAction objects instead of copying them, so the enabled and
    // checked states agree in both places.
    for (QAction* action : ToolBarButtons(palette))
      if (!action->isSeparator()) align->addAction(action);
  }
  // Kept in a member so that WatchAlignArrow can install it; it must be set before that call,
  // which does nothing while it is null.
  m_alignArrowFilter = new ArrowPressFilter(this, [this] { ShowAlignPalette(); });
  WatchAlignArrow();
  // The Artist arrow opens the artist picker; its menu offers the artists
  // to the keyboard.
  if (QMenu* artists = ToolBarDropDownMenu(diagramTools, kArtistCommand)) {
    for (CommandId id = kDocCmdFirstArtist; id <= kDocCmdLastArtist; ++id)
      if (QAction* action = m_documentActions->GetAction(id)) artists->addAction(action);
  }
  if (QAction* artist = FindToolBarButton(diagramTools, kArtistCommand))
    if (QWidget* button = diagramTools->widgetForAction(artist))
      button->installEventFilter(new ArrowPressFilter(this, [this] { ShowArtistPicker(); }));
  // The history of Undo and Redo and the layer menu under their arrows.
  const auto fillOnShow = [this](QToolBar* bar, int command, auto build) {
    // Hooks a builder to the menu under a button's arrow, so the entries are made afresh at each
    // opening. A button without such a menu is left alone.
    QMenu* menu = ToolBarDropDownMenu(bar, command);
    if (!menu) return;
    connect(menu, &QMenu::aboutToShow, this, [menu, build] {
      menu->clear();
      std::unique_ptr<QMenu> built = build();
      if (!built) return;
      QMenu* items = built.release();
      // The built menu still owns its actions and addActions only borrows them, so it must outlive
      // the showing. Passing its window flags keeps it a separate pop-up; a plain setParent would
      // reset them and embed it in the outer menu.
      items->setParent(menu, items->windowFlags());
      menu->addActions(items->actions());
      // The deletion waits for the event loop, so an entry chosen as the menu closes can still
      // trigger. The connection ends with the deleted menu, so openings do not pile up handlers.
      connect(menu, &QMenu::aboutToHide, items, &QObject::deleteLater);
    });
  };
  for (const int command : {kUndoCommand, kRedoCommand})
    fillOnShow(m_toolBars[105], command,
               [this, command] { return m_documentActions->BuildHistoryMenu(static_cast<CommandId>(command)); });
  // The layers under the Next Layer arrow, as the menu opens.
  if (QMenu* layers = ToolBarDropDownMenu(m_toolBars[197], kNextLayerCommand))
    connect(layers, &QMenu::aboutToShow, this, [this, layers] { FillLayerDropDown(*layers); });
  CreateViewSwitchCommands();
}

void CMainFrame::CreateViewSwitchCommands() {
  // Makes one frame action whose handler passes the command to the active document window, and
  // files it in m_frameActions, where UpdateFrameCommands keeps it current.
  const auto add = [this](CommandId id, bool checkable) {
    // Only the part before the first line break becomes the caption: "Split\nSplit the window"
    // would give "Split".
    auto* action = new QAction(LoadResourceString(static_cast<int>(id)).section(u'\n', 0, 0), this);
    action->setObjectName(CommandObjectName(static_cast<int>(id)));
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, id] {
      if (CChildFrame* child = GetActiveChild()) child->OnFrameCommand(id);
      // Qt flips a checkable action by itself on a click; this sets the mark back to what the
      // child reports. It does not loop, since setChecked emits no triggered signal.
      UpdateFrameCommands();
    });
    m_frameActions[id] = action;
  };
  for (CommandId id : kViewCommands) add(id, true);
  for (CommandId id : kOrientationCommands) add(id, true);
  for (CommandId id : kSplitCommands) add(id, false);
  // Switch View opens the list of the views at once.
  QToolBar* standard = m_toolBars[105];
  if (QAction* button = FindToolBarButton(standard, kSwitchViewCommand)) {
    if (auto* tool = qobject_cast<QToolButton*>(standard->widgetForAction(button))) {
      std::unique_ptr<QMenu> views = BuildPopupMenu(kSwitchViewMenu);
      if (views) {
        QMenu* menu = views.release();
        menu->setParent(this, menu->windowFlags());
        // The states are refreshed at each opening, as the active document window may have changed
        // since the last one.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateFrameCommands);
        tool->setMenu(menu);
        tool->setPopupMode(QToolButton::InstantPopup);
        button->setEnabled(true);
      }
    }
  }
  UpdateFrameCommands();
}

// Finds the button through the index stored as a property on the bar. Calling this again is
// harmless for the same button, because Qt moves a filter already installed instead of adding it
// twice.
void CMainFrame::WatchAlignArrow() {
  QToolBar* tools = GetToolBar(kDiagramToolsId);
  if (!tools || !m_alignArrowFilter) return;
  const std::vector<QAction*> buttons = ToolBarButtons(tools);
  const int index = tools->property("alignButtonIndex").toInt();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (QWidget* button = tools->widgetForAction(buttons[static_cast<size_t>(index)]))
    button->installEventFilter(m_alignArrowFilter);
}

// An edge that sticks out is brought back past the border by the margin; one that merely touches
// it stays. In an area from 0 to 1919, a left edge at -5 moves to 10 and a right edge at 1950
// moves to 1909. Right and bottom are tested last, so a rectangle larger than the area keeps those
// edges inside and overhangs at the left or top.
QRect CMainFrame::PlaceInsideWorkArea(const QRect& wanted, const QRect& workArea) {
  QRect placed = wanted;
  if (placed.left() < workArea.left()) placed.moveLeft(workArea.left() + kWorkAreaMargin);
  if (placed.right() > workArea.right()) placed.moveRight(workArea.right() - kWorkAreaMargin);
  if (placed.top() < workArea.top()) placed.moveTop(workArea.top() + kWorkAreaMargin);
  if (placed.bottom() > workArea.bottom()) placed.moveBottom(workArea.bottom() - kWorkAreaMargin);
  return placed;
}

void CMainFrame::ShowAlignPalette() {
  QToolBar* tools = GetToolBar(kDiagramToolsId);
  QToolBar* palette = GetToolBar(kToolBarAlignPaletteId);
  if (!tools || !palette) return;
  const std::vector<QAction*> buttons = ToolBarButtons(tools);
  const int index = tools->property("alignButtonIndex").toInt();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  QWidget* button = tools->widgetForAction(buttons[static_cast<size_t>(index)]);
  if (!button) return;
  // The palette floats as a small window of its own, without a caption.
  if (!palette->isWindow()) {
    // Done once only, since the palette is a window from then on. The bar leaves the frame's
    // layout first, and setParent hides it, so the show call below is needed each time.
    removeToolBar(palette);
    palette->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
  }
  palette->adjustSize();
  // The wanted place is directly under the button, left edges aligned, in global coordinates
  // because the palette is a top-level window.
  const QRect wanted(button->mapToGlobal(QPoint(0, button->height())), palette->sizeHint());
  QScreen* screen = button->screen();
  const QRect placed = screen ? PlaceInsideWorkArea(wanted, screen->availableGeometry()) : wanted;
  palette->move(placed.topLeft());
  palette->show();
  palette->raise();
  palette->activateWindow();
  palette->setFocus();
}

void CMainFrame::ShowArtistPicker() {
  DviewBase* view = GetActiveView();
  QToolBar* tools = GetToolBar(kDiagramToolsId);
  QAction* artist = tools ? FindToolBarButton(tools, kArtistCommand) : nullptr;
  QWidget* button = artist ? tools->widgetForAction(artist) : nullptr;
  // Checked before the unlocking, so the user is not asked about locked boxes when no picker could
  // open.
  if (!view || !button) return;
  // A new artist moves every box: boxes locked in place are freed first,
  // with the user's consent, or the picker stays closed.
  if (!view->GetController().UnlockAbsoluteLocks(1)) return;
  const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
  // A floating bar has no dock side to go by, so the picker opens below it; a docked one lets its
  // area decide.
  const int placement =
      tools->isFloating() ? ArtistDialog::kBelow : ArtistDialog::PlacementForDockArea(toolBarArea(tools));
  auto* picker =
      new ArtistDialog(Rect::fromQRect(onScreen), placement, DocumentApplication::Current().GetCurrentArtist(), this);
  picker->show();
}

// Uses find rather than the index operator, so an unknown id gives null and leaves no empty entry
// in the map.
QToolBar* CMainFrame::GetToolBar(int resourceId) const {
  const auto found = m_toolBars.find(resourceId);
  return found == m_toolBars.end() ? nullptr : found->second;
}

// Without an active document window every frame action is disabled and the checkable ones lose
// their mark.
void CMainFrame::UpdateFrameCommands() {
  CChildFrame* child = GetActiveChild();
  for (const auto& [id, action] : m_frameActions) {
    action->setEnabled(child != nullptr);
    if (action->isCheckable()) action->setChecked(child && child->IsFrameCommandChecked(id));
  }
  // The window arrangements only while the diagram is drawn for the screen.
  for (const CommandId id : {kCmdArrangeIcons, kCmdCascade, kCmdTile})
    if (const auto found = m_shellActions.find(id); found != m_shellActions.end())
      found->second->setEnabled(RenderMode() == kRenderScreen);
}

void CMainFrame::RefillLayerBox() {
  auto* bar = qobject_cast<LayersToolBar*>(GetToolBar(197));
  ItemTipCombo* box = bar ? bar->GetLayerBox() : nullptr;
  if (!box) return;
  // Emptied before the view is tested, so the box does not keep the layers of a document that is
  // no longer active.
  box->clear();
  DviewBase* view = GetActiveView();
  if (!view) return;
  LayerList& layers = view->GetController().GetLayerList();
  QStringList names;
  layers.GetLayerNames(names);
  qsizetype longest = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Numbers shown start at 1 while the box index starts at 0. The name is inserted last, so a
    // percent sign within it is not taken for a place marker.
    const QString entry = QStringLiteral("%1 : %2").arg(i + 1).arg(names.at(i));
    longest = std::max(longest, entry.size());
    box->addItem(entry);
  }
  box->setCurrentIndex(layers.GetCurrentLayerIndex());
  // The list drops down wide enough for the longest entry.
  box->view()->setMinimumWidth(static_cast<int>(kLayerListCharWidth * longest));
}

// Messages handled here return 1, even when no view is there to act on; all others go on to
// OnShellMessage.
LRESULT CMainFrame::OnToolBarMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  DviewBase* view = GetActiveView();
  switch (id) {
    case kMsgZoomTo:
      if (!view) return 1;
      if (wParam == static_cast<WPARAM>(ZoomComboBox::kFitInWindowValue))
        GetActiveChild()->GetDocument().ZoomToFit();
      else
        view->ZoomAroundCentre(static_cast<int>(wParam));
      // Reports the percentage the controller now holds, not the one asked for, so that the bar
      // also shows the result of fitting to the window.
      OnToolBarMessage(kMsgZoomChanged, static_cast<WPARAM>(view->GetController().GetZoom().GetPercent()), 0);
      return 1;
    case kMsgShowPaneView:
      if (CChildFrame* child = GetActiveChild()) child->SwitchRightView(static_cast<int>(wParam));
      // Moves the check marks to the view now shown.
      UpdateFrameCommands();
      return 1;
    case kMsgZoomChanged:
      if (QToolBar* standard = GetToolBar(105)) SendMessage(qobject_cast<FrameToolBar*>(standard), id, wParam, lParam);
      UpdateCommands();
      return 1;
    case kMsgLayerChosen:
      if (CChildFrame* child = GetActiveChild()) {
        child->GetDocument().ActivateLayer(static_cast<int>(wParam), true);
        // The Editor shows the new layer's script at its zoom.
        if (EditorPartner* editor = child->GetDocument().GetEditView()) PostMessage(editor, kMsgReapplyZoom);
        view->viewport()->update();
        // Follows ActivateLayer so that the box picks up the new current index.
        RefillLayerBox();
      }
      return 1;
    // A ratio of 0.25 arrives as 25000 and is stored as 25000.0, without dividing.
    case kMsgSplitRatioChanged:
      // The controller keeps the ratio as the message gives it, times 100000.
      if (view) view->GetController().SetSplitRatio(static_cast<float>(static_cast<std::uint32_t>(wParam)));
      return 1;
    case kMsgSplitOrientationChanged:
      if (view) view->GetController().SetSplitOrientation(static_cast<int>(wParam));
      return 1;
    default:
      return OnShellMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel

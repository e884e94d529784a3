/*
 * Builds the tool strip from toolbar and menu resources and keeps it in step with the control.
 * Apart from the two buttons that open menus, buttons and menu entries hand their command id to
 * the control's RunCommand, and their enabled state is asked back from the control. The
 * constructor places the parts once, from left to right; InitialUpdate joins the format bar to the
 * Editor when the views exist. From then on Refresh decides which context bar shows and renews the
 * button states and the layer box.
 */
#include "control/ui/ocx_tool_bar1.h"

#include "control/ui/a_diagram_view.h"
#include "control/ui/edit_view_ocx.h"
#include "control/ui/zorbocx_ctrl.h"
#include "engine/app/menu_resource.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/tool_bar_resource.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kOcxLayerComboWidth = 120;
constexpr int kOcxZoomComboWidth = 70;
constexpr int kOcxSpliterMenuTitle = 42203;  // "Spliter"

// A command's text up to its line break: its menu text and its tip.
QString OcxCommandText(int id) { return LoadResourceString(id).section(u'\n', 0, 0); }

// Takes the part after the first line break, or the whole text when there is none: "Align\nAlign
// shapes" gives "Align shapes". At most 79 characters are kept.
QString OcxCommandTip(int id) {
  const QString text = LoadResourceString(id);
  return (text.contains(u'\n') ? text.section(u'\n', 1, 1) : text).left(79);
}

}  // namespace

OCX_TOOL_BAR1::OCX_TOOL_BAR1(CZorbocxCtrl* control) : QWidget(control), m_control(control) {
  setFixedHeight(kHeight);
  setAutoFillBackground(true);
  int x = 0;
  m_switchBar = MakeBar(kSwitchViewBar, x, 5);
  x += m_switchBar->sizeHint().width();
  m_layerCombo = new QComboBox(this);
  SetControlId(m_layerCombo, kLayerComboId);
  m_layerCombo->setGeometry(x, 1, kOcxLayerComboWidth, kHeight - 4);
  x += kOcxLayerComboWidth;
  // activated comes only from a choice by the user, so refilling the box in code posts no message.
  // The index travels as wParam.
  connect(m_layerCombo, &QComboBox::activated, this,
          [this](int index) { PostToWindow(m_control, kMsgLayerChosen, static_cast<WPARAM>(index), 0); });
  m_layerBar = MakeBar(kLayerBar, x, 5);
  x += m_layerBar->sizeHint().width();
  m_zoomCombo = new ZoomComboBox(this);
  SetControlId(m_zoomCombo, kZoomComboId);
  m_zoomCombo->Init();
  m_zoomCombo->setCurrentIndex(2);
  m_zoomCombo->setGeometry(x, 1, kOcxZoomComboWidth, kHeight - 4);
  x += kOcxZoomComboWidth + 4;
  // The context bars share one place.
  m_analyzerBar = MakeBar(kAnalyzerBar, x, 0);
  m_diagramBar = MakeBar(kDiagramBar, x, 0);
  m_formatBar = new FormatToolBar(this);
  // A local widget that only carries the place (x, 4) to the format bar's creation; it is
  // destroyed when the constructor ends.
  QWidget placeholder(this);
  placeholder.move(x, 4);
  m_formatBar->CreateForRichText(this, &placeholder);

  // The switch button's menu opens under the button, the Layers button's at
  // the pointer, the align arrow's under its button.
  if (QAction* button = m_switchBar->actions().value(0)) {
    // MakeBar has connected the button to RunCommand; without this disconnect a click would run
    // the command as well as open the menu.
    disconnect(button, &QAction::triggered, nullptr, nullptr);
    connect(button, &QAction::triggered, this, [this] {
      // Built afresh for each click, since entries take their enabled and checked states only when
      // they are added.
      const std::unique_ptr<QMenu> menu = BuildSwitchViewMenu();
      menu->exec(m_switchBar->mapToGlobal(m_switchBar->rect().bottomLeft()));
    });
  }
  if (QAction* button = m_layerBar->actions().value(0)) {
    disconnect(button, &QAction::triggered, nullptr, nullptr);
    // The temporary owner lives to the end of this statement, so the menu is deleted only after
    // exec has returned.
    connect(button, &QAction::triggered, this, [this] { BuildLayersMenu()->exec(QCursor::pos()); });
  }
  for (QAction* action : m_diagramBar->actions()) {
    if (action->data().toInt() != kCmdAlign) continue;
    auto* align = new QMenu(this);
    for (const int id : LoadToolBarResource(kAlignMenuBar).value_or(std::vector<int>{})) AddMenuCommand(align, id);
    if (auto* button = qobject_cast<QToolButton*>(m_diagramBar->widgetForAction(action))) {
      button->setMenu(align);
      // Only the arrow opens the menu; a click on the button itself still runs kCmdAlign.
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  // The drop-down arrow widened the bar: every button shows.
  m_diagramBar->adjustSize();
  m_analyzerBar->hide();
  m_diagramBar->hide();
  m_formatBar->hide();
}

OCX_TOOL_BAR1::~OCX_TOOL_BAR1() { DetachMessages(); }

// Makes a bar from the resource's list of ids and moves it to (x, y). A resource that cannot be
// loaded gives an empty bar, not a null pointer.
QToolBar* OCX_TOOL_BAR1::MakeBar(int resourceId, int x, int y) {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("toolBar%1").arg(resourceId));
  bar->setIconSize(QSize(16, 15));
  for (const int id : LoadToolBarResource(resourceId).value_or(std::vector<int>{})) {
    if (id == kToolBarSeparator) {
      bar->addSeparator();
      continue;
    }
    QAction* action = bar->addAction(OcxCommandText(id));
    // UpdateButtons and the constructor find the command again through this data; separators get
    // none and read as 0.
    action->setData(id);
    action->setToolTip(OcxCommandTip(id));
    const QString picture = QStringLiteral(":/vorrel/toolbars/pictures/%1.svg").arg(id);
    if (QFile::exists(picture)) action->setIcon(QIcon(picture));
    connect(action, &QAction::triggered, this, [this, id] { m_control->RunCommand(static_cast<CommandId>(id)); });
  }
  bar->adjustSize();
  bar->move(x, y);
  return bar;
}

QToolBar* OCX_TOOL_BAR1::GetBar(int resourceId) const {
  switch (resourceId) {
    case kSwitchViewBar:
      return m_switchBar;
    case kLayerBar:
      return m_layerBar;
    case kDiagramBar:
      return m_diagramBar;
    case kAnalyzerBar:
      return m_analyzerBar;
    default:
      return nullptr;
  }
}

void OCX_TOOL_BAR1::AddMenuCommand(QMenu* menu, CommandId id) {
  QAction* action = menu->addAction(OcxCommandText(static_cast<int>(id)));
  action->setData(static_cast<int>(id));
  const QString picture = QStringLiteral(":/vorrel/toolbars/pictures/%1.svg").arg(id);
  if (QFile::exists(picture)) action->setIcon(QIcon(picture));
  action->setEnabled(m_control->IsCommandEnabled(id));
  if (m_control->IsCommandChecked(id)) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  connect(action, &QAction::triggered, this, [this, id] { m_control->RunCommand(id); });
}

namespace {

// Walks the resource items and calls itself for each popup, so submenus nest as deep as the
// resource does. addCommand is passed in because AddMenuCommand is private to OCX_TOOL_BAR1 and
// out of reach here. List items add nothing.
void AddOcxMenuItems(QMenu* menu, const std::vector<MenuResourceItem>& items,
                     const std::function<void(QMenu*, CommandId)>& addCommand) {
  for (const MenuResourceItem& item : items) {
    switch (item.kind) {
      case MenuResourceItem::Kind::kCommand:
        addCommand(menu, item.command);
        break;
      case MenuResourceItem::Kind::kSeparator:
        menu->addSeparator();
        break;
      case MenuResourceItem::Kind::kPopup:
        AddOcxMenuItems(menu->addMenu(OcxCommandText(item.caption)), item.items, addCommand);
        break;
      case MenuResourceItem::Kind::kList:
        break;
    }
  }
}

}  // namespace

// Puts the entries of every top-level popup of the resource straight into one menu, then adds the
// split submenu. If the resource does not load, the split submenu is still there.
std::unique_ptr<QMenu> OCX_TOOL_BAR1::BuildSwitchViewMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const auto add = [this](QMenu* into, CommandId id) { AddMenuCommand(into, id); };
  if (const std::optional<MenuResource> resource = LoadMenuResource(kSwitchViewMenu))
    for (const MenuResourceItem& top : resource->items)
      if (top.kind == MenuResourceItem::Kind::kPopup) AddOcxMenuItems(menu.get(), top.items, add);
  QMenu* split = menu->addMenu(LoadResourceString(kOcxSpliterMenuTitle));
  // Counts through the ids, so the split commands from kCmdSplitEqual to kCmdSplitText must stay
  // consecutive.
  for (CommandId id = CZorbocxCtrl::kCmdSplitEqual; id <= CZorbocxCtrl::kCmdSplitText; ++id) AddMenuCommand(split, id);
  return menu;
}

std::unique_ptr<QMenu> OCX_TOOL_BAR1::BuildLayersMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const auto add = [this](QMenu* into, CommandId id) { AddMenuCommand(into, id); };
  if (const std::optional<MenuResource> resource = LoadMenuResource(kLayersMenu))
    for (const MenuResourceItem& top : resource->items)
      if (top.kind == MenuResourceItem::Kind::kPopup) {
        AddOcxMenuItems(menu.get(), top.items, add);
        // Only the first popup is used, unlike in BuildSwitchViewMenu.
        break;
      }
  return menu;
}

// Call it once, after the Editor has been made: a second call would connect the signals again and
// run each handler twice. The first three connections have the Editor as their context, so they
// end when it is destroyed.
void OCX_TOOL_BAR1::InitialUpdate() {
  if (EditView* editor = m_control->GetEditView()) {
    connect(m_formatBar, &FormatToolBar::FormatChanged, editor,
            [editor](const MaskedCharFormat& format) { editor->OnFontsBarSetFormat(format); });
    connect(m_formatBar, &FormatToolBar::FormatRequested, editor,
            [editor](MaskedCharFormat* format, bool* answered) { editor->OnFontsBarGetFormat(format, answered); });
    connect(m_formatBar, &FormatToolBar::ReturnPressed, editor, [editor] { editor->OnFontsBarReturn(); });
    connect(m_formatBar, &FormatToolBar::CommandTriggered, this,
            [this](int id) { m_control->RunCommand(static_cast<CommandId>(id)); });
    // The Editor owns the format bar and answers its tips.
    EDIT_VIEW::GiveToolTips(*m_formatBar);
  }
  RefillLayerCombo();
  Refresh();
}

OCX_TOOL_BAR1::ContextBar OCX_TOOL_BAR1::ChooseContextBar(bool editorShown, bool editorActive) {
  if (!editorShown) return ContextBar::kNone;
  return editorActive ? ContextBar::kFormat : ContextBar::kDiagram;
}

// The Analyzer bar follows the right pane alone. When that pane shows the Analyzer, the Editor
// counts as hidden and ChooseContextBar gives kNone, so the bars that share one place do not
// overlap.
void OCX_TOOL_BAR1::Refresh() {
  ViewController* controller = m_control->GetController();
  EditView* editor = m_control->GetEditView();
  const bool editorShown = editor && m_control->GetRightPane() == CZorbocxCtrl::kEditorPane;
  const bool editorActive =
      controller && editor && controller->GetActiveWindow() == static_cast<FocusWindow*>(editor);
  const ContextBar context = ChooseContextBar(editorShown, editorActive);
  m_diagramBar->setVisible(context == ContextBar::kDiagram);
  m_formatBar->setVisible(context == ContextBar::kFormat);
  m_analyzerBar->setVisible(m_control->GetRightPane() == CZorbocxCtrl::kAnalyzerPane);
  UpdateButtons();
  RefillLayerCombo();
}

void OCX_TOOL_BAR1::UpdateButtons() {
  for (QToolBar* bar : {m_switchBar, m_layerBar, m_diagramBar, m_analyzerBar}) {
    for (QAction* action : bar->actions()) {
      const int id = action->data().toInt();
      if (id == 0) continue;
      // The two menu buttons stay usable; their entries carry the states.
      const bool menuButton = id == kCmdSwitchView || id == kCmdLayersButton;
      action->setEnabled(menuButton || m_control->IsCommandEnabled(static_cast<CommandId>(id)));
    }
  }
}

void OCX_TOOL_BAR1::RefillLayerCombo() {
  // Clearing and refilling change the current index; with signals blocked no listener takes that
  // for a choice.
  const QSignalBlocker blocker(m_layerCombo);
  m_layerCombo->clear();
  ViewController* controller = m_control->GetController();
  if (!controller) return;
  const LayerList& layers = controller->GetLayerList();
  // A null layer still gets an entry, with an empty name, so that positions in the box stay equal
  // to layer indexes, which kMsgLayerChosen carries.
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    m_layerCombo->addItem(layers.GetAt(i) ? layers.GetAt(i)->GetName() : QString());
  m_layerCombo->setCurrentIndex(layers.GetCurrentLayerIndex());
}

void OCX_TOOL_BAR1::OnZoomTo(int percent) {
  ViewController* controller = m_control->GetController();
  DiagramView* view = m_control->GetDiagramView();
  if (!controller || !view) return;
  // kFitInWindowValue is a marker, not a percentage to apply: the zoom comes from FitInWindow, and
  // the box then shows its result.
  if (percent == ZoomComboBox::kFitInWindowValue) {
    m_zoomCombo->SetZoom(ADiagramView::FitInWindow(*view));
    return;
  }
  view->ZoomAroundCentre(percent);
  view->viewport()->update();
}

// Returns 1 for the two messages it handles and 0 for others. On a selection change the format bar
// is synced before Refresh decides whether it shows.
LRESULT OCX_TOOL_BAR1::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgZoomTo:
      OnZoomTo(static_cast<int>(wParam));
      return 1;
    case kMsgSelectionChanged:
      m_formatBar->SyncToView();
      Refresh();
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel

/*
 * Builds tool bars from tables of command numbers and finds their buttons again later.
 * CreateFrameToolBar does the common work; the variants call it first, then add drop-down arrows
 * or swap in a combo box. A button is a QAction whose data holds its command, and the lookups go
 * by that number. A bar starts as one line of actions; SetToolBarRows moves them into a
 * ToolBarRows grid, after which the helpers read the grid instead. The image list and the Align
 * Left index are kept as dynamic properties on the bar.
 */
#include "windows/widgets/tool_bar_creation.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/layers_tool_bar.h"
#include "windows/widgets/tool_bar_resource.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace vorrel {

namespace {

constexpr char kImagesProperty[] = "toolBarImages";
constexpr char kAlignButtonProperty[] = "alignButtonIndex";
constexpr char kRowsName[] = "toolBarRows";

// The buttons of a bar laid out in rows: it holds the buttons' actions in
// order, each shown by a tool button in its grid.
class ToolBarRows : public QWidget {
 public:
  ToolBarRows(const std::vector<QAction*>& actions, QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    setObjectName(QLatin1String(kRowsName));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    for (QAction* action : actions) {
      // Separators are kept as actions too, though they get no button, so an index counted on the
      // bar's line stays the same in rows.
      addAction(action);
      if (action->isSeparator()) continue;
      auto* button = new QToolButton(this);
      button->setDefaultAction(action);
      button->setAutoRaise(true);
      m_buttons.push_back(button);
    }
  }

  int Rows() const { return m_rows; }
  void SetRows(int rows) {
    const int count = static_cast<int>(m_buttons.size());
    // The upper bound is at least 1, so an empty bar still has one row and the next line never
    // divides by zero. Columns round up: 7 buttons in 3 rows give (7 + 2) / 3 = 3 columns, filled
    // 3, 3 and 1.
    m_rows = std::clamp(rows, 1, std::max(count, 1));
    const int columns = (count + m_rows - 1) / m_rows;
    for (QToolButton* button : m_buttons) m_grid->removeWidget(button);
    for (int i = 0; i < count; ++i) m_grid->addWidget(m_buttons[i], i / columns, i % columns);
    adjustSize();
  }
  QToolButton* ButtonOf(const QAction* action) const {
    for (QToolButton* button : m_buttons)
      if (button->defaultAction() == action) return button;
    return nullptr;
  }

 private:
  QGridLayout* m_grid;
  std::vector<QToolButton*> m_buttons;
  int m_rows = 1;
};

ToolBarRows* RowsOf(QToolBar* bar) {
  // ToolBarRows has no Q_OBJECT, so qobject_cast can't single it out; hence the name and the
  // dynamic_cast. Null means the bar is still one line.
  return dynamic_cast<ToolBarRows*>(bar->findChild<QWidget*>(QLatin1String(kRowsName), Qt::FindDirectChildrenOnly));
}

int CommandOf(const QAction* action) { return action->data().toInt(); }

// "Prompt\nTip" gives the tip; a menu text alone gives itself without its
// accelerator mark.
QString TipText(int command) {
  const QString text = LoadResourceString(command);
  const qsizetype newline = text.indexOf(u'\n');
  // After the newline, "Save && Close" becomes "Save & Close". A menu text such as "&Print..."
  // ends up as "Print".
  if (newline >= 0) return text.mid(newline + 1).replace(QStringLiteral("&&"), QStringLiteral("&"));
  QString tip = text;
  tip.remove(u'&');
  if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
  return tip;
}

QAction* ButtonAction(QToolBar* bar, QMainWindow* parent, int command) {
  QAction* action = parent ? parent->findChild<QAction*>(CommandObjectName(command)) : nullptr;
  if (!action) {
    // Until the command has its handler, its button shows disabled.
    action = new QAction(TipText(command), bar);
    action->setObjectName(CommandObjectName(command));
    action->setEnabled(false);
  }
  action->setData(command);
  if (action->icon().isNull()) {
    const QImage picture = ToolBarButtonPicture(command);
    if (!picture.isNull()) action->setIcon(QIcon(QPixmap::fromImage(picture)));
  }
  // An action without a tip of its own answers with one made from its text, so a tip equal to the
  // text counts as missing.
  if (action->toolTip().isEmpty() || action->toolTip() == action->text()) action->setToolTip(TipText(command));
  return action;
}

QToolButton* ButtonWidget(QToolBar* bar, QAction* action) {
  if (ToolBarRows* rows = RowsOf(bar)) return rows->ButtonOf(action);
  return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

// The combo takes the placeholder's place at the given width, under the
// placeholder's command.
QWidgetAction* PlaceCombo(QToolBar* bar, int placeholder, QComboBox* combo, int width, int dropHeight) {
  QAction* button = FindToolBarButton(bar, placeholder);
  if (!button) return nullptr;
  combo->setFixedWidth(width);
  // The drop height becomes a number of entries, at least one: 150 pixels with a font 16 high give
  // 150 / 20 = 7.
  combo->setMaxVisibleItems(std::max(1, dropHeight / std::max(1, combo->fontMetrics().height() + 4)));
  auto* action = new QWidgetAction(bar);
  action->setDefaultWidget(combo);
  action->setData(placeholder);
  action->setObjectName(CommandObjectName(placeholder));
  // The placeholder marks the spot, so it must stay in the bar until the combo's action is in.
  bar->insertAction(button, action);
  bar->removeAction(button);
  // An action made for this bar goes with its button; one that belongs to the frame must live on,
  // since it can be shown elsewhere.
  if (button->parent() == bar) delete button;
  return action;
}

}  // namespace

QString CommandObjectName(int command) { return QStringLiteral("command%1").arg(command); }

bool CreateFrameToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                        bool dockable, int titleId) {
  if (!bar) return false;
  const int id = controlId == -1 ? kDefaultToolBarId : controlId;
  SetControlId(bar, id);
  bar->setObjectName(QStringLiteral("toolBar%1").arg(id));
  bar->setIconSize(QSize(16, 15));
  const auto buttons = LoadToolBarResource(resourceId);
  if (!buttons) return false;
  for (const int command : *buttons) {
    if (command == kToolBarSeparator)
      bar->addSeparator();
    else
      bar->addAction(ButtonAction(bar, parent, command));
  }
  // A plain 0 reads back as an empty list, so AddToolBarBitmap starts afresh. The count it is
  // given includes separators, so it is high enough for every picture of the table.
  bar->setProperty(kImagesProperty, 0);
  AddToolBarBitmap(bar, static_cast<int>(buttons->size()), resourceId);
  if (dockable) {
    bar->setMovable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    if (parent) parent->addToolBar(Qt::TopToolBarArea, bar);
  } else {
    bar->setMovable(false);
    bar->setFloatable(false);
    if (parent && bar->parentWidget() != parent) bar->setParent(parent);
    const QSize size = bar->sizeHint();
    bar->setGeometry(xOffset, 1, size.width(), size.height());
  }
  bar->setWindowTitle(titleId == -1 ? QString() : LoadResourceString(titleId));
  // setParent hides a widget, so visibility is set after the bar has its parent.
  bar->setVisible(show);
  return true;
}

bool CreateStandardToolBar(FrameToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show,
                           int controlId, bool dockable, int titleId) {
  if (!CreateFrameToolBar(bar, parent, resourceId, xOffset, show, controlId, dockable, titleId)) return false;
  MakeDropDownButton(bar, kUndoCommand);
  MakeDropDownButton(bar, kRedoCommand);
  auto* zoom = new ZoomComboBox(bar);
  const int zoomWidth = ComboBoxWidthFor(*zoom, kZoomBoxWidth, QStringLiteral("1000%"));
  // A table without the placeholder leaves the box unplaced; it is then deleted, and the bar still
  // counts as built.
  if (PlaceCombo(bar, kZoomPlaceholderCommand, zoom, zoomWidth, kZoomBoxDropHeight)) {
    zoom->Init();
    bar->SetZoomBox(zoom);
  } else {
    delete zoom;
  }
  return true;
}

bool CreateDiagramToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                          bool dockable, int titleId) {
  if (!CreateFrameToolBar(bar, parent, resourceId, xOffset, show, controlId, dockable, titleId)) return false;
  for (const int command : {kArtistCommand, kAlignLeftCommand, kLockedPositionCommand})
    MakeDropDownButton(bar, command);
  bar->setProperty(kAlignButtonProperty, ToolBarButtonIndex(bar, kAlignLeftCommand));
  return true;
}

bool CreateDrawingToolBar(LayersToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show,
                          int controlId, bool dockable, int titleId) {
  if (!CreateFrameToolBar(bar, parent, resourceId, xOffset, show, controlId, dockable, titleId)) return false;
  MakeDropDownButton(bar, kNextLayerCommand);
  auto* layers = new ItemTipCombo(bar);
  layers->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  if (PlaceCombo(bar, kLayerPlaceholderCommand, layers, kLayerBoxWidth, kLayerBoxDropHeight)) {
    bar->SetLayerBox(layers);
  } else {
    delete layers;
  }
  return true;
}

bool CreatePaletteToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                          bool dockable, int titleId) {
  if (controlId == -1) return false;
  if (!CreateFrameToolBar(bar, parent, resourceId, xOffset, show, controlId, dockable, titleId)) return false;
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return true;
}

void AddToolBarBitmap(QToolBar* bar, int imageCount, int bitmapId) {
  QVariantList images = bar->property(kImagesProperty).toList();
  const auto commands = LoadToolBarResource(bitmapId);
  if (commands) {
    int added = 0;
    for (const int command : *commands) {
      if (added >= imageCount) break;
      // Separators have no picture and don't count: a limit of 3 over button, separator, button,
      // button takes all three buttons.
      if (command == kToolBarSeparator) continue;
      images.append(ToolBarButtonPicture(command));
      ++added;
    }
  }
  bar->setProperty(kImagesProperty, images);
}

int ToolBarImageCount(const QToolBar* bar) { return static_cast<int>(bar->property(kImagesProperty).toList().size()); }

void MakeDropDownButton(QToolBar* bar, int command) {
  QAction* action = FindToolBarButton(bar, command);
  if (!action) return;
  QToolButton* button = ButtonWidget(bar, action);
  if (!button) return;
  // setMenu takes no ownership, so the button is made the menu's parent. A menu already there is
  // kept, so a second call leaves its entries alone.
  if (!button->menu()) button->setMenu(new QMenu(button));
  button->setPopupMode(QToolButton::MenuButtonPopup);
  if (!bar->isWindow() && !bar->parentWidget()) bar->adjustSize();
}

QMenu* ToolBarDropDownMenu(QToolBar* bar, int command) {
  QAction* action = FindToolBarButton(bar, command);
  QToolButton* button = action ? ButtonWidget(bar, action) : nullptr;
  return button && button->popupMode() == QToolButton::MenuButtonPopup ? button->menu() : nullptr;
}

std::vector<QAction*> ToolBarButtons(QToolBar* bar) {
  // Once in rows, the bar's own list holds the action that wraps the grid, so the buttons must
  // come from the grid.
  const QList<QAction*> actions = RowsOf(bar) ? RowsOf(bar)->actions() : bar->actions();
  return {actions.begin(), actions.end()};
}

QAction* FindToolBarButton(QToolBar* bar, int command) {
  const int index = ToolBarButtonIndex(bar, command);
  return index < 0 ? nullptr : ToolBarButtons(bar)[static_cast<size_t>(index)];
}

int ToolBarButtonIndex(QToolBar* bar, int command) {
  const std::vector<QAction*> buttons = ToolBarButtons(bar);
  // A separator carries no data and would read as command 0, hence the test before the comparison.
  // With a repeated command, the first button wins.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (!buttons[i]->isSeparator() && CommandOf(buttons[i]) == command) return static_cast<int>(i);
  return -1;
}

int ToolBarButtonCount(QToolBar* bar) { return static_cast<int>(ToolBarButtons(bar).size()); }

int GetToolBarRows(QToolBar* bar) {
  const ToolBarRows* rows = RowsOf(bar);
  return rows ? rows->Rows() : 1;
}

void SetToolBarRows(QToolBar* bar, int rows) {
  // A bar on one line counts as 1 row, so asking for 1 builds no grid. A grid once built stays,
  // even when it goes back to one row.
  if (GetToolBarRows(bar) == rows) return;
  ToolBarRows* grid = RowsOf(bar);
  if (!grid) {
    // The buttons move from the bar's line into the rows.
    const std::vector<QAction*> buttons = ToolBarButtons(bar);
    // Removing an action doesn't delete it, so the grid can take it over. The grid makes new tool
    // buttons, so drop-down arrows set before the move aren't carried over.
    for (QAction* action : buttons) bar->removeAction(action);
    grid = new ToolBarRows(buttons, bar);
    bar->addWidget(grid);
  }
  grid->SetRows(rows);
  bar->adjustSize();
  bar->update();
  if (auto* frame = qobject_cast<QMainWindow*>(bar->parentWidget())) frame->update();
}

int ComboBoxWidthFor(const QComboBox& combo, int width, const QString& widestText) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  const QFontMetrics metrics = combo.fontMetrics();
  const QSize text(metrics.horizontalAdvance(widestText), metrics.height());
  // The style adds its frame and arrow to the text size. If 40 pixels of text come to 68, a width
  // of 55 grows to 68, while a width of 100 stays.
  return std::max(width, combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo).width());
}

}  // namespace vorrel

#pragma once

// How the main window builds its tool bars from their button tables: one
// routine for every bar, and variants that put controls into a bar (drop-down
// arrows on chosen buttons, a combo box in place of a placeholder button, a
// palette in several rows). A button takes the frame's action of its command
// (an action among the frame's descendants named "command<id>"); a command
// the frame has no action for yet gets a disabled button of the bar's own.

#include <QString>

#include <vector>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

namespace vorrel {

class FrameToolBar;
class LayersToolBar;

// The control id a bar gets when none is given.
inline constexpr int kDefaultToolBarId = 0xE800;
// The commands whose buttons make room for the zoom and the layer box.
inline constexpr int kZoomPlaceholderCommand = 32978;
inline constexpr int kLayerPlaceholderCommand = 32884;
inline constexpr int kZoomBoxWidth = 55;
inline constexpr int kZoomBoxDropHeight = 150;
inline constexpr int kLayerBoxWidth = 100;
inline constexpr int kLayerBoxDropHeight = 200;
// The Standard bar's drop-downs, the Diagram Tools bar's and the Layers bar's.
inline constexpr int kUndoCommand = 57643;
inline constexpr int kRedoCommand = 57644;
inline constexpr int kArtistCommand = 33015;
inline constexpr int kAlignLeftCommand = 33031;
inline constexpr int kLockedPositionCommand = 33440;
inline constexpr int kNextLayerCommand = 32852;

// The bars' boxes come with widths for frames and arrows narrower than the
// style's: a box gets at least the width that shows its widest expected
// text whole, so that "100%" never shows as ".00%".
int ComboBoxWidthFor(const QComboBox& combo, int width, const QString& widestText);

// The name under which a frame's action of a command is found.
QString CommandObjectName(int command);

// Builds a bar from its button table: the control id (kDefaultToolBarId for
// -1), the title (none for -1), docking at every side when dockable, else
// placed in the parent at the x offset and one pixel down; shown or hidden.
// False when the table does not exist.
bool CreateFrameToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                        bool dockable, int titleId);
// The Standard bar: drop-down arrows on Undo and Redo, the zoom box in place
// of its placeholder.
bool CreateStandardToolBar(FrameToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show,
                           int controlId, bool dockable, int titleId);
// The Diagram Tools bar: drop-down arrows on Artist, Align Left and Locked
// Position; the bar keeps the index of the Align Left button.
bool CreateDiagramToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                          bool dockable, int titleId);
// The Layers bar: a drop-down arrow on Next Layer, the layer box in place of
// its placeholder.
bool CreateDrawingToolBar(LayersToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show,
                          int controlId, bool dockable, int titleId);
// A palette bar, only with a control id (false for -1): fixed in size, with
// tool tips; it keeps the count of its images.
bool CreatePaletteToolBar(QToolBar* bar, QMainWindow* parent, int resourceId, int xOffset, bool show, int controlId,
                          bool dockable, int titleId);

// Adds the pictures of a button table to the bar's images (as many as asked
// and the table has) and keeps the new count.
void AddToolBarBitmap(QToolBar* bar, int imageCount, int bitmapId);
int ToolBarImageCount(const QToolBar* bar);

// A drop-down arrow on the button of a command; nothing when the bar has no
// such button. The owner fills the arrow's menu (ToolBarDropDownMenu).
void MakeDropDownButton(QToolBar* bar, int command);
QMenu* ToolBarDropDownMenu(QToolBar* bar, int command);

// The buttons of a bar in order, separators included (as the bar's actions,
// or those of its rows once it has more than one).
std::vector<QAction*> ToolBarButtons(QToolBar* bar);
// The button of a command, null when the bar has none.
QAction* FindToolBarButton(QToolBar* bar, int command);
int ToolBarButtonIndex(QToolBar* bar, int command);
int ToolBarButtonCount(QToolBar* bar);
int GetToolBarRows(QToolBar* bar);
// Lays the buttons out in that many rows (more when the buttons need them),
// then the parent's layout follows.
void SetToolBarRows(QToolBar* bar, int rows);

}  // namespace vorrel

#pragma once

// The control's diagram view: the program's diagram view, which also takes
// the commands that the program's document and frames handle there (the
// layer steps, the property and information windows, zoom, the grid, the
// diagram's direction, Diagram Properties, Box Numbering, alignment,
// deployment tables and super headers, Page Layout, the structure tool
// window's insertion), and whose context menu appears only while the
// container allows context menus, with the direction and tool bar
// submenus of the control.

#include "windows/view/diagram_view.h"

#include <functional>
#include <span>

namespace vorrel {

class CZorbocxCtrl;
class DiagramModel;

class DIAGRAM_VIEW : public DiagramView {
  Q_OBJECT

 public:
  static constexpr CommandId kCmdPreviousLayer = 33157;
  static constexpr CommandId kCmdNextLayer = 33158;
  static constexpr CommandId kCmdZoomIn = 32781;
  static constexpr CommandId kCmdZoomOut = 32782;
  static constexpr CommandId kCmdShowGrid = 33048;
  static constexpr CommandId kCmdFirstDirection = 32834;
  static constexpr CommandId kCmdLastDirection = 32837;
  // Print Preview of the diagram, from the control's Switch View menu.
  static constexpr CommandId kCmdPreviewDiagram = 32816;
  // Page Setup of the current layer (also from the Switch View menu) and of
  // every layer.
  static constexpr CommandId kCmdPageSetup = 32798;
  static constexpr CommandId kCmdPageSetupCurrentLayer = 33379;
  static constexpr CommandId kCmdPageSetupAllLayers = 33378;
  static constexpr CommandId kCmdRebuild = 32886;
  static constexpr CommandId kCmdCenterDiagram = 32854;
  static constexpr CommandId kCmdDiagramProperties = 33000;
  static constexpr CommandId kCmdBoxNumbering = 33212;
  static constexpr CommandId kCmdPageLayout = 32801;
  static constexpr CommandId kCmdFirstAlign = 33031;
  static constexpr CommandId kCmdLastAlign = 33036;
  static constexpr CommandId kCmdInsertTable = 32947;
  static constexpr CommandId kCmdVerticalSuperHeader = 33228;
  static constexpr CommandId kCmdHorizontalSuperHeader = 33229;
  // Inserts the structure the structure tool window asked for.
  static constexpr CommandId kCmdInsertStructure = 32786;
  static constexpr int kZoomStep = 10;
  // Diagram Properties over a layer; true when the layer must be laid out
  // again. Tests put their own in place of the dialog.
  using DiagramPropertiesRunner = std::function<bool(DiagramModel& layer, QWidget* parent)>;
  static void SetDiagramPropertiesRunner(DiagramPropertiesRunner runner);

  DIAGRAM_VIEW(CZorbocxCtrl& control, QWidget* parent);

  // The commands the control's diagram view takes over from the program's
  // document and frames.
  static bool IsControlCommand(CommandId id);
  // The program's diagram view commands the control leaves out: the shape
  // library and the internal command belong to the program's windows.
  static bool IsWithdrawnCommand(CommandId id);
  bool IsControlCommandEnabled(CommandId id) const;
  bool IsControlCommandChecked(CommandId id) const;
  // False when the command is not one of these or is disabled.
  bool RunControlCommand(CommandId id);

  // The context menu of the current object with the control's submenus;
  // null when none shows.
  std::unique_ptr<QMenu> BuildControlContextMenu();
  // An Editor text waiting to be applied, the Analyzer on or a simulation
  // running.
  bool IsControllerBusy() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // In the control's own preview window; its Print prints the current
  // layer as Print Diagram does, once the preview has ended.
  bool ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;

 private:
  // The direction the direction items check: the selected structure's
  // root's, or the layer's; -1 for none.
  int CheckedDirection() const;
  void SetDirection(int direction);
  void ShowBoxInformation(int page, int insertKind);
  bool IsAlignEnabled() const;
  std::unique_ptr<QMenu> BuildBusyContextMenu();
  // Items of the control's commands, enabled and checked as the control
  // says; a submenu's items with their tool-bar pictures.
  void AddCommandSubmenu(QMenu& menu, int textId, const QString& name, std::span<const CommandId> commands);
  void AddCommandItems(QMenu& menu, std::span<const CommandId> commands);
  // The commands that run a dialog of the program's document.
  bool RunLayerContentCommand(CommandId id);
  void InsertStructure();
  // A screen point in diagram coordinates.
  Point ScreenToDiagram(Point screen);

  CZorbocxCtrl& m_control;
};

}  // namespace vorrel

#pragma once

// The control's tool bar strip, 30 pixels high: from the left the Switch
// View button (its menu holds the views, the split settings and the print
// commands), the layer box, the Layers button, the zoom box, and in one
// shared place the button bar of what the user works in: the Analyzer bar
// while the Analyzer view shows, else the diagram bar or the Editor's
// format bar (the context-bar rule below). The buttons run and show the
// state of the control's commands.

#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QMenu;
class QToolBar;

namespace vorrel {

class CZorbocxCtrl;
class FormatToolBar;
class ZoomComboBox;

class OCX_TOOL_BAR1 : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 30;
  static constexpr int kLayerComboId = 3103;
  static constexpr int kZoomComboId = 3105;
  static constexpr int kSwitchViewBar = 434;
  static constexpr int kLayerBar = 278;
  static constexpr int kDiagramBar = 440;
  static constexpr int kAnalyzerBar = 323;
  static constexpr int kAlignMenuBar = 269;
  static constexpr int kSwitchViewMenu = 438;
  static constexpr int kLayersMenu = 439;
  static constexpr CommandId kCmdSwitchView = 32791;
  static constexpr CommandId kCmdLayersButton = 33399;
  static constexpr CommandId kCmdAlign = 33031;

  // Which context bar shows.
  enum class ContextBar { kNone, kDiagram, kFormat };

  explicit OCX_TOOL_BAR1(CZorbocxCtrl* control);
  ~OCX_TOOL_BAR1() override;

  // Once the views exist: the format bar works on the Editor, the layer box
  // is filled and the bars follow the selection.
  void InitialUpdate();
  // The context bars, the Analyzer bar, the button states and the layer box
  // as the control now stands.
  void Refresh();
  void UpdateButtons();
  void RefillLayerCombo();

  // The context-bar rule: nothing while the Editor is hidden, the format
  // bar while it shows and is the active view, else the diagram bar.
  static ContextBar ChooseContextBar(bool editorShown, bool editorActive);

  QComboBox* GetLayerCombo() const { return m_layerCombo; }
  ZoomComboBox* GetZoomCombo() const { return m_zoomCombo; }
  QToolBar* GetBar(int resourceId) const;
  FormatToolBar* GetFormatBar() const { return m_formatBar; }
  // The Switch View menu as it pops up; the caller owns it.
  std::unique_ptr<QMenu> BuildSwitchViewMenu();
  std::unique_ptr<QMenu> BuildLayersMenu();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  QToolBar* MakeBar(int resourceId, int x, int y);
  void AddMenuCommand(QMenu* menu, CommandId id);
  void OnZoomTo(int percent);

  CZorbocxCtrl* m_control;
  QToolBar* m_switchBar = nullptr;
  QToolBar* m_layerBar = nullptr;
  QToolBar* m_diagramBar = nullptr;
  QToolBar* m_analyzerBar = nullptr;
  FormatToolBar* m_formatBar = nullptr;
  QComboBox* m_layerCombo = nullptr;
  ZoomComboBox* m_zoomCombo = nullptr;
};

}  // namespace vorrel

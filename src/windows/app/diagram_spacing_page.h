#pragma once

// The "Properties" page of Diagram Properties and Default Diagram
// Properties: the least distances between boxes and between GOTO lines,
// the drawing grid (Fine, Normal, Coarse or a Custom spacing), the display
// switches, and the zoom and splitter position new documents open with. It
// edits the container's working copies of a layer's properties and page
// grid; the line offsets have no control and are carried through.

#include "engine/platform/message_target.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

namespace vorrel {

class ModelProperties;
class PageGrid;
class SPINER;
class UserNotice;

class DiagramSpacingPage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 265;
  enum ControlId {
    kGridXSpin = 2308,
    kGridYSpin = 2309,
    kBoxDistanceXSpin = 2310,
    kBoxDistanceYSpin = 2311,
    kGotoDistanceXSpin = 2312,
    kGotoDistanceYSpin = 2313,
    kGridXCombo = 2305,
    kGridYCombo = 2306,
    kShowGridCheck = 2368,
    kShowLockedCheck = 2395,
    kShowPageBreaksCheck = 2397,
    kAutoPaginationCheck = 2394,
    kHideGotoLinesCheck = 2344,
    kZoomCombo = 2294,
    kSplitterSlider = 2650,
    kSplitterGroup = 2652,
    kZoomLabel = 2653,
    kSplitterLabel = 2654,
  };
  enum GridChoice { kFineGrid = 0, kNormalGrid = 1, kCoarseGrid = 2, kCustomGrid = 3 };
  // The zoom list offers 10 to 200 percent; other entries are refused.
  static constexpr int kLeastZoom = 10;
  static constexpr int kMostZoom = 200;
  static constexpr int kHelpTopicId = 290;  // "diagramproperties.htm"

  explicit DiagramSpacingPage(QWidget* parent = nullptr);
  ~DiagramSpacingPage() override;

  void Bind(ModelProperties* properties, PageGrid* grid);
  // Every control again from the bound records.
  void Load();
  // The zoom entry as a percent, or 0 when it is not one the page accepts
  // (no digits, or outside kLeastZoom to kMostZoom).
  int ReadZoom() const;
  // Reads the controls into the bound records; 1 when a value that the
  // layout depends on changed (distances, line offsets, automatic
  // pagination). The zoom entry must have been checked with ReadZoom.
  int Apply();
  // The distances, line offsets, grid spacing and the layout switches of
  // the default records into the bound records; Load shows them.
  void GetDefaults();
  // Diagram Properties keeps the zoom and splitter values but shows no
  // control for them.
  void HideSplitterAndZoom();

  bool IsChanged() const { return m_changed; }
  static int GridChoiceOf(int spacing);

  SPINER* GetSpin(int id) const;
  QComboBox* GetGridCombo(int axis) const { return m_gridCombos[static_cast<size_t>(axis)]; }
  QComboBox* GetZoomCombo() const { return m_zoomCombo; }
  QSlider* GetSplitterSlider() const { return m_splitter; }
  QCheckBox* GetCheck(int id) const;
  QGroupBox* GetSplitterGroup() const { return m_splitterGroup; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Enter neither applies nor closes the dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void ShowMembers();
  void ReadControls();
  // axis 0 horizontal, 1 vertical: the combo shows the choice, the edit is
  // writable only for Custom, a fixed choice sets its spacing.
  void ApplyGridChoice(int axis, int choice);

  ModelProperties* m_properties = nullptr;
  PageGrid* m_grid = nullptr;

  int m_boxDistanceX = 0;
  int m_boxDistanceY = 0;
  int m_gotoDistanceX = 0;
  int m_gotoDistanceY = 0;
  int m_lineOffset1 = 0;
  int m_lineOffset2 = 0;
  int m_gridX = 0;
  int m_gridY = 0;
  int m_showGrid = 0;
  int m_hideGotoLines = 0;
  int m_autoPagination = 0;
  int m_showLocked = 0;
  int m_showPageBreaks = 0;
  int m_zoom = 0;
  float m_splitterPosition = 0;
  int m_loadedSplitterTick = 0;
  std::array<int, 2> m_gridChoice{};
  bool m_changed = false;

  std::array<SPINER*, 6> m_spins{};
  std::array<QComboBox*, 2> m_gridCombos{};
  std::array<QCheckBox*, 5> m_checks{};
  QComboBox* m_zoomCombo;
  QSlider* m_splitter;
  QGroupBox* m_splitterGroup;
  QLabel* m_zoomLabel;
  QLabel* m_splitterLabel;
};

}  // namespace vorrel

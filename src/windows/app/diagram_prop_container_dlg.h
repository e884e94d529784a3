#pragma once

// Diagram Properties: the "Properties" and "Background" pages over working
// copies of a layer's properties and page grid. OK checks the zoom entry,
// applies both pages and, when the copies differ from the layer's records,
// records one "Diagram Data" undo step before it stores them; the dialog
// then tells its caller whether the diagram must be laid out again.
// DiagramPropertiesContainer is the part it shares with Default Diagram
// Properties.

#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "windows/widgets/placed_dialog.h"

class QPushButton;
class QTabWidget;

namespace vorrel {

class DIAGRAM_FILL_DLG;
class DiagramModel;
class DiagramSpacingPage;
class UserNotice;

class DiagramPropertiesContainer : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kTabControl = 2367;
  static constexpr int kGetDefaultsButton = 2304;

  ~DiagramPropertiesContainer() override;

  DiagramSpacingPage& GetSpacingPage() const { return *m_spacing; }
  DIAGRAM_FILL_DLG& GetFillPage() const { return *m_fill; }
  QTabWidget& GetTabs() const { return *m_tabs; }
  QPushButton* GetDefaultsButton() const { return m_getDefaults; }
  const ModelProperties& GetWorkingProperties() const { return m_properties; }
  const PageGrid& GetWorkingGrid() const { return m_grid; }
  int GetHelpTopicId() const { return GetHelpTopic(); }
  // Where a refused zoom entry is reported; a message box by default.
  void SetNotice(UserNotice* notice) { m_notice = notice; }

  // The page of the current tab takes the defaults and shows them.
  void OnGetDefaults();
  void accept() override;

 protected:
  struct Setup {
    int caption;
    int rectKey;
    int helpTopic;
    bool getDefaults;
  };
  DiagramPropertiesContainer(const ModelProperties& properties, const PageGrid& grid, const Setup& setup,
                             QWidget* parent);
  // After both pages applied to the working copies: stores them.
  virtual void Store(int relayout) = 0;

  ModelProperties m_properties;
  PageGrid m_grid;

 private:
  DiagramSpacingPage* m_spacing;
  DIAGRAM_FILL_DLG* m_fill;
  QTabWidget* m_tabs;
  QPushButton* m_getDefaults = nullptr;
  UserNotice* m_notice = nullptr;
};

class DIAGRAM_PROP_CONTAINER_DLG : public DiagramPropertiesContainer {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 376;
  static constexpr int kRectKey = 19;

  explicit DIAGRAM_PROP_CONTAINER_DLG(DiagramModel& layer, QWidget* parent = nullptr);

  // 1 after an OK that changed what the layout depends on.
  int GetRelayout() const { return m_relayout; }

 protected:
  void Store(int relayout) override;

 private:
  DiagramModel& m_layer;
  int m_relayout = 0;
};

}  // namespace vorrel

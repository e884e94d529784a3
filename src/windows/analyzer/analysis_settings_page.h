#pragma once

// What the two pages of the Analysis & Simulation Settings dialog share:
// their own copy of the settings block, of which each page shows and keeps
// only its own fields, loaded from and stored into the current layer or
// the defaults of new layers.

#include "engine/model/model_properties.h"

#include <QWidget>

namespace vorrel {

class AnalysisData;
class ViewController;

// The check both pages show for the chosen start and end boxes.
inline constexpr int kUseStartEndBoxesTextId = 93805;

// True when the document has chosen start or end boxes.
bool HasStartOrEndBoxes(const AnalysisData& paths);

class AnalysisSettingsPage : public QWidget {
  Q_OBJECT

 public:
  AnalysisSettingsPage(bool defaultsMode, ViewController* controller, QWidget* parent);

  // The page as it opens: the defaults in defaults mode, else the current
  // layer's values with the checks that the document's analyzer data
  // allows.
  void Open();
  void LoadFromLayer();
  void StoreIntoLayer();
  void LoadDefaults();
  void StoreDefaults();

  const AnalysisSettings& GetValues() const { return m_values; }
  bool IsDefaultsMode() const { return m_defaultsMode; }

 protected:
  // The page's own fields, from the block and into it.
  virtual void TakeFields(const AnalysisSettings& from) = 0;
  virtual void GiveFields(AnalysisSettings& to) const = 0;
  virtual void UpdateControls() = 0;
  virtual void ReadControls() = 0;
  // Outside defaults mode, after every load: controls the document cannot
  // use are disabled and their fields set to what can be used.
  virtual void ApplyDocumentRules(const AnalysisData& paths) = 0;

  AnalysisSettings m_values;

 private:
  // The current layer's block; null without a controller or layer.
  AnalysisSettings* LayerSettings() const;
  void ShowLoaded();

  bool m_defaultsMode;
  ViewController* m_controller;
};

}  // namespace vorrel

#pragma once

// Show Diagram Extras: the punctuation page and the other-details page of
// one extras record (a layer's, or the global defaults when opened for
// them) on two tabs. OK stores both pages back into the record; IsChanged
// then tells whether either page changed a flag. Get Defaults fills both
// pages from the global defaults; in default mode there is no such button.

#include "windows/widgets/placed_dialog.h"

class QPushButton;
class QTabWidget;

namespace vorrel {

struct BreakCharacterFlags;
class EXTRAS_INDICATORS_DLG;
class EXTRAS_PUNCTUATION_DLG;

class ShowExtrasDialog : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 311;
  static constexpr int kTabControl = 2403;
  static constexpr int kGetDefaultsButton = 2304;
  static constexpr int kRectKey = 18;
  static constexpr int kDefaultExtrasTopicId = 288;  // "defaultdiagramextras.htm"
  static constexpr int kDiagramExtrasTopicId = 289;  // "diagramextras.htm"

  ShowExtrasDialog(BreakCharacterFlags& record, bool defaultMode, QWidget* parent = nullptr);

  bool IsChanged() const { return m_changed; }
  bool IsDefaultMode() const { return m_defaultMode; }
  EXTRAS_INDICATORS_DLG& GetIndicatorsPage() const { return *m_indicators; }
  EXTRAS_PUNCTUATION_DLG& GetPunctuationPage() const { return *m_punctuation; }
  QTabWidget& GetTabs() const { return *m_tabs; }
  QPushButton* GetDefaultsButton() const { return m_getDefaults; }
  int GetHelpTopicId() const { return GetHelpTopic(); }

  // Both pages take the global defaults and show them.
  void OnGetDefaults();
  void accept() override;

  // Builds, runs and stores: true when OK changed the record.
  static bool Run(BreakCharacterFlags& record, bool defaultMode, QWidget* parent);

 private:
  BreakCharacterFlags& m_record;
  bool m_defaultMode;
  QTabWidget* m_tabs;
  EXTRAS_PUNCTUATION_DLG* m_punctuation;
  EXTRAS_INDICATORS_DLG* m_indicators;
  QPushButton* m_getDefaults = nullptr;
  bool m_changed = false;
};

}  // namespace vorrel

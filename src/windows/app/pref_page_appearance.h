#pragma once

// The pages of the Preferences sheet that set how text windows look: the
// Editor, the data grids and the notes, each a font and two colours, and
// the Analysis page's two path colours and animation delay. Colours are
// kept as palette indexes; a colour outside the palette becomes black.

#include "engine/util/preferences.h"
#include "windows/app/preference_page.h"

#include <map>

class QCheckBox;

namespace vorrel {

class FontPanel;
class PageColorButton;
class SPINER;

// Two colour buttons over two palette indexes of the page.
class ColorPreferencePage : public PreferencePage {
  Q_OBJECT

 public:
  static constexpr int kFirstColorButton = 2104;
  static constexpr int kSecondColorButton = 2112;

  ColorPreferencePage(int helpTopicId, QWidget* parent);

  PageColorButton* GetColorButton(int id) const;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A button for an index of the page's copy.
  PageColorButton* AddColorButton(int id, qint32* field);
  // Each button shows its field's colour, also as its Automatic colour.
  void ShowColors();

 private:
  std::map<int, std::pair<PageColorButton*, qint32*>> m_buttons;
};

// The font, font colour and background of the Editor, the grids or the
// notes.
class TextAppearancePage : public ColorPreferencePage {
  Q_OBJECT

 public:
  TextAppearancePage(QWidget* parent = nullptr);

  void SetValues(const TextAppearance& values);
  const TextAppearance& GetValues() const { return m_values; }
  FontPanel& GetFontPanel() const { return *m_fontPanel; }

 private:
  TextAppearance m_values;
  FontPanel* m_fontPanel = nullptr;
};

class PREF_PAGE_EDITOR_DLG : public TextAppearancePage {
  Q_OBJECT

 public:
  static constexpr int kActivateMacrosBox = 2345;
  static constexpr int kAssignStartStopBox = 2413;

  explicit PREF_PAGE_EDITOR_DLG(QWidget* parent = nullptr);

  void SetValues(const EditorAppearance& values);
  EditorAppearance GetEditorValues() const;

 private:
  qint32 m_activateMacrosValue = 0;
  qint32 m_assignStartStopValue = 0;
  QCheckBox* m_activateMacros;
  QCheckBox* m_assignStartStop;
};

class PREF_PAGE_GRID_DLG : public TextAppearancePage {
  Q_OBJECT

 public:
  explicit PREF_PAGE_GRID_DLG(QWidget* parent = nullptr) : TextAppearancePage(parent) {}
};

class PREF_PAGE_NOTES_DLG : public TextAppearancePage {
  Q_OBJECT

 public:
  explicit PREF_PAGE_NOTES_DLG(QWidget* parent = nullptr) : TextAppearancePage(parent) {}
};

// The colours of the current box and path and the delay of the analyzer's
// animation.
class PREF_PAGE_ANALYSIS_DLG : public ColorPreferencePage {
  Q_OBJECT

 public:
  static constexpr int kDelaySpin = 2308;

  explicit PREF_PAGE_ANALYSIS_DLG(QWidget* parent = nullptr);

  // Box colour, path colour and delay of the record.
  void SetValues(const AnalysisPreferences& values);
  // The three values into a record, the rest of it as it was.
  void GetValues(AnalysisPreferences& values) const;
  SPINER& GetSpin() const { return *m_spin; }
  void SaveControls() override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  qint32 m_boxColor = 0;
  qint32 m_pathColor = 0;
  int m_delay = 0;
  SPINER* m_spin;
};

}  // namespace vorrel

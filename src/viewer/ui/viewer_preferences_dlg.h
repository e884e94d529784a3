#pragma once

// "Viewer Preferences": how a path plays in the viewer: the colours of the
// current box and of the current path (palette indexes), whether the path
// is marked, and the delay between steps in units of 10 ms.

#include <QDialog>

class QCheckBox;

namespace vorrel {
class CColorButton;
class SPINER;
}  // namespace vorrel

namespace vorrel::viewer {

class VIEWER_PREFERENCES_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kBoxColorButton = 2104;
  static constexpr int kPathColorButton = 2112;
  static constexpr int kDelaySpinner = 2308;
  // A colour outside the palette is stored as this index.
  static constexpr int kOutsidePaletteIndex = 40;

  explicit VIEWER_PREFERENCES_DLG(QWidget* parent = nullptr);
  ~VIEWER_PREFERENCES_DLG() override;

  // The four values, read in before the dialog runs and out after OK.
  int m_boxColor = 0;
  int m_pathColor = 0;
  int m_delay = 0;
  int m_showPath = 0;

  // Shows the values in the controls (the dialog does so as it opens).
  void Initialize();
  // A colour a button chose: the automatic colour stands for the button's
  // own default; the palette index is kept.
  void OnColorChosen(unsigned colour, int buttonId);

  CColorButton& GetBoxColorButton() { return *m_boxButton; }
  CColorButton& GetPathColorButton() { return *m_pathButton; }
  QCheckBox& GetShowPathBox() { return *m_showPathBox; }
  SPINER& GetDelaySpinner() { return *m_spinner; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CColorButton* m_boxButton;
  CColorButton* m_pathButton;
  QCheckBox* m_showPathBox;
  SPINER* m_spinner;
  bool m_initialized = false;
};

}  // namespace vorrel::viewer

#pragma once

// "Title Properties": the font, text colour and horizontal alignment of a
// layer's diagram title. The dialog takes the three from an attribute
// snapshot of the title and writes them back into it on OK; the caller
// applies what differs. It opens where it was last moved while the program
// runs, centred the first time.

#include "engine/platform/log_font.h"
#include "windows/widgets/placed_dialog.h"

#include <array>

class QAbstractButton;
class QButtonGroup;

namespace vorrel {

class COLOR_BUTTON;
class FontPanel;
class ObjectFormat;

class TitlePropertiesDialog : public PlacedDialog {
  Q_OBJECT

 public:
  enum ControlId { kColorButton = 2136, kLeftRadio = 2137, kCenterRadio = 2138, kRightRadio = 2139 };
  static constexpr int kResourceId = 148;
  // The text colour before SetFrom.
  static constexpr int kInitialColour = 8;

  explicit TitlePropertiesDialog(QWidget* parent = nullptr);
  ~TitlePropertiesDialog() override;

  // The rectangle the dialog last stood at; empty until it is moved.
  static Rect& TitleDialogRect();

  // The font, the text colour index and the horizontal alignment.
  void SetFrom(const ObjectFormat& format);
  void GetResult(ObjectFormat& format) const;

  const LogFont& GetFont() const { return m_font; }
  int GetColourIndex() const { return m_colourIndex; }
  int GetAlignment() const { return m_alignment; }
  FontPanel& GetFontPanel() const { return *m_fontPanel; }
  COLOR_BUTTON& GetColorButton() const { return *m_colorButton; }
  QAbstractButton* GetAlignmentRadio(int alignment) const;

 private:
  // The members into the controls.
  void ShowMembers();

  LogFont m_font;
  int m_colourIndex = kInitialColour;
  int m_alignment = 0;
  COLOR_BUTTON* m_colorButton;
  QButtonGroup* m_alignments;
  FontPanel* m_fontPanel;
};

}  // namespace vorrel

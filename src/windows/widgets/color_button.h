#pragma once

// The colour button of the dialogs and tool bars: it shows its colour as a
// swatch (or as a bar under a small picture) beside a drop-down arrow. A
// click on the swatch applies the colour at once; a click on the arrow opens
// the palette popup under the button. Automatic (0xFF000000) stands for the
// button's own default colour and is drawn as that.

#include "engine/platform/message_target.h"
#include "windows/widgets/last_chosen_color.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace vorrel {

class ColourPalettePopup;

class CColorButton : public QPushButton, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kEdge = 2;
  static constexpr int kPictureSize = 13;

  explicit CColorButton(QWidget* parent = nullptr);
  ~CColorButton() override;
  // For windows that create their controls by class name.
  static CColorButton* CreateObject(QWidget* parent) { return new CColorButton(parent); }

  // Picture n for the enabled button, n + 1 for the disabled one; false
  // when there is no picture n.
  bool LoadBitmaps(int id);
  int GetPictureId() const { return m_pictureId; }

  void SetColor(COLORREF colour);
  COLORREF GetColor() const { return m_colour; }
  COLORREF GetDefaultColor() const { return m_defaultColour; }
  void SetDefaultColor(COLORREF colour) { m_defaultColour = colour; }
  // The colour drawn: the current one, or the default for Automatic.
  COLORREF GetEffectiveColor() const { return m_colour == kAutomaticColor ? m_defaultColour : m_colour; }
  // 0 text, 1 fill, 2 line: the kind whose last chosen colour a choice
  // updates; -1 remembers nothing.
  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }
  void SetTexts(const QString& automaticText, const QString& customText);
  // Leaves the box that opens the colour dialog out of the popup, for a
  // colour that is kept as a palette index only.
  void SetPaletteOnly() { m_customText.clear(); }
  bool IsPopupOpen() const { return m_popupOpen; }
  // The open popup, or none.
  ColourPalettePopup* GetPopup() const;

  // The rectangle that shows the colour, in the button's coordinates.
  QRect SwatchRect() const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void OnClicked();
  virtual void OnSelEndOK(COLORREF colour);
  void OnSelEndCancel(COLORREF colour);
  void OnPreview(COLORREF colour);
  void OpenPopup();
  void SetPopupOpen(bool open) { m_popupOpen = open; }
  void RememberChoice(COLORREF colour);
  void SendToParent(MessageId id, COLORREF colour);

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int m_kind = -1;
  QImage m_picture;
  QImage m_disabledPicture;
  int m_pictureId = -1;
  COLORREF m_colour = kAutomaticColor;
  COLORREF m_defaultColour;
  QString m_automaticText;
  QString m_customText;
  bool m_popupOpen = false;
  QPointer<ColourPalettePopup> m_popup;
  std::optional<QPoint> m_releasedAt;
};

}  // namespace vorrel

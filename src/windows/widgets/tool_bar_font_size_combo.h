#pragma once

// The tool bar's font-size box: sizes in points, read and shown as twips.
// Its list is rebuilt for the face in the name box each time it drops down.

#include "windows/widgets/tool_bar_combo_base.h"

namespace vorrel {

class ToolBarFontSizeCombo : public ToolBarComboBase {
  Q_OBJECT

 public:
  static constexpr int kTwipsPerPoint = 20;

  explicit ToolBarFontSizeCombo(QWidget* parent = nullptr);

  // The text as twips: -1 for an empty text, -2 for one that is no number
  // (or has anything but blanks after it), 0 for a negative number.
  static int GetTwipSize(const QString& text);
  // Empty for a negative value; half points with one decimal.
  static QString TwipsToPointString(int twips);

  int GetTwipSize() const { return GetTwipSize(currentText()); }
  // Shows the size unless it is the last one set.
  void SetTwipSize(int twips);
  int GetLastTwipSize() const { return m_lastTwips; }
  // The sizes of the face: the standard ones for an outline face, the
  // face's own, in increasing order, for a bitmap face; none without a face.
  void EnumFontSizes(const QString& face);
  // In order of size, once.
  void InsertSize(int twips);

  void showPopup() override;

 protected:
  void OnKillFocus() override;

 private:
  int m_lastTwips = 0;
};

}  // namespace vorrel

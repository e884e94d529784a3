#pragma once

// The font-size box of the dialogs: sizes in points, kept in the bound font
// record as the negative cell height of a 96-dpi screen.

#include "windows/widgets/font_combo_base.h"

namespace vorrel {

class FontSizeCombo : public FontComboBase {
  Q_OBJECT

 public:
  static constexpr int kRangeMessageId = 6001;
  static constexpr int kDefaultPoints = 10;

  explicit FontSizeCombo(QWidget* parent = nullptr);

  void SetRange(int minimum, int maximum);
  // The standard sizes, then the bound size.
  void Fill();
  // The bound size in points; a record without a negative height is set to
  // the default size first.
  void ShowSize();
  // Reads the leading number of the text; outside the range the last size
  // comes back with the range message and the record keeps its height.
  void ApplyText() override;
  void OnSelChange() { ApplyText(); }

  int GetMinimum() const { return m_minimum; }
  int GetMaximum() const { return m_maximum; }

 protected:
  void OnKey(int key) override;

 private:
  int m_minimum = 1;
  int m_maximum = 999;
};

// Points of a 96-dpi cell height and back.
int PointsFromLogHeight(int height);
int LogHeightFromPoints(int points);

}  // namespace vorrel

#pragma once

// The page setup of a diagram: paper size, orientation and margins in the
// layout's units. For one layer of a diagram of several the paper and the
// margins are shared by all layers and show disabled; only the orientation
// can change.

#include "engine/output/print_setup.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace vorrel {

class PageLayout;

class PageSetupDialog : public QDialog {
 public:
  // metric: margins in millimetres and a result in hundredths of a
  // millimetre, else inches and thousandths of an inch.
  PageSetupDialog(const PageLayout& layout, bool metric, bool paperAndMarginsDisabled, QWidget* parent);

  // The paper as it stands for the orientation chosen, with the margins.
  PrinterPage GetResult() const;

  // Shows the dialog modally; tests answer in its place with a runner.
  int Run();
  using Runner = std::function<int(PageSetupDialog&)>;
  static void SetRunner(Runner runner);

  QComboBox* PaperBox() const { return m_paper; }
  QRadioButton* PortraitButton() const { return m_portrait; }
  QRadioButton* LandscapeButton() const { return m_landscape; }
  // Left, top, right, bottom.
  QDoubleSpinBox* MarginBox(int side) const { return m_margins[side]; }

 private:
  bool m_metric;
  Rect m_minimumMargins;
  int m_paperCode;
  QComboBox* m_paper = nullptr;
  QRadioButton* m_portrait = nullptr;
  QRadioButton* m_landscape = nullptr;
  QDoubleSpinBox* m_margins[4] = {};
};

}  // namespace vorrel

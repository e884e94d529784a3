/*
 * Fills a page setup form from a PageLayout and turns the controls back into a PrinterPage. The
 * constructor converts the layout's lengths once into result units, hundredths of a millimetre or
 * thousandths of an inch, and sets the controls from them; GetResult reads the controls and
 * converts back. The metric flag given at construction fixes the units for both directions. Run
 * shows the dialog, or hands it to a runner that all instances share.
 */
#include "windows/output/page_setup_dialog.h"

#include "engine/model/page_layout.h"
#include "engine/platform/string_table.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

constexpr int kPageSetupTitleId = 94211;
constexpr int kPaperGroupId = 94212;
constexpr int kOrientationGroupId = 94213;
constexpr int kPortraitId = 94214;
constexpr int kLandscapeId = 94215;
constexpr int kMarginsInchesId = 94216;
constexpr int kMarginsMillimetresId = 94217;
constexpr int kMarginSideIds[4] = {94218, 94219, 94220, 94221};

constexpr QPageSize::PageSizeId kPaperChoices[] = {
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid, QPageSize::A3,
    QPageSize::A4,     QPageSize::A5,    QPageSize::B5,        QPageSize::B4,
};

// As a function's static the runner is empty until SetRunner fills it, and Run tests it for that.
PageSetupDialog::Runner& PageSetupRunner() {
  static PageSetupDialog::Runner runner;
  return runner;
}

// Layout units per inch or millimetre.
double UnitsPerShownUnit(bool metric) { return metric ? 100.0 : 1000.0; }

// From the millimetres: a size of inches keeps only two decimals there.
QSizeF PaperInUnits(const QPageSize& size, bool metric) {
  // A4 shows why: 210 mm gives 8267.7 thousandths of an inch, while 8.27 inches would give 8270,
  // too far off for the tolerance of 2 units in the constructor's paper match.
  constexpr double kMillimetresPerInch = 25.4;
  const QSizeF millimetres = size.size(QPageSize::Millimeter);
  return metric ? millimetres * 100.0 : millimetres / kMillimetresPerInch * 1000.0;
}

}  // namespace

PageSetupDialog::PageSetupDialog(const PageLayout& layout, bool metric, bool paperAndMarginsDisabled,
                                 QWidget* parent)
    : QDialog(parent), m_metric(metric), m_paperCode(layout.paperCode) {
  setWindowTitle(LoadResourceString(kPageSetupTitleId));
  // The layout's values in the units shown.
  const double scale = UnitsPerShownUnit(metric) / layout.GetUnitsPerInch() * (metric ? 25.4 : 1.0);
  // For a layout of 1000 units per inch shown in millimetres the scale is 100 / 1000 * 25.4 =
  // 2.54, so a margin of 500 becomes 1270, that is 12.7 mm.
  const auto toUnits = [scale](int value) { return value * scale; };
  m_minimumMargins = Rect(qRound(toUnits(layout.minimumMargins.left)), qRound(toUnits(layout.minimumMargins.top)),
                          qRound(toUnits(layout.minimumMargins.right)), qRound(toUnits(layout.minimumMargins.bottom)));

  auto* paperGroup = new QGroupBox(LoadResourceString(kPaperGroupId), this);
  m_paper = new QComboBox(paperGroup);
  // The shorter side goes first because the listed papers are upright; a landscape layout then
  // finds the same entry.
  const QSizeF current(std::min(layout.paperSize.cx, layout.paperSize.cy) * scale,
                       std::max(layout.paperSize.cx, layout.paperSize.cy) * scale);
  int chosen = -1;
  for (const QPageSize::PageSizeId id : kPaperChoices) {
    const QPageSize size(id);
    m_paper->addItem(size.name(), static_cast<int>(id));
    const QSizeF units = PaperInUnits(size, metric);
    // Whole layout units and the conversion can shift a side a little, so sides less than 2 units
    // apart count as equal.
    if (std::abs(units.width() - current.width()) < 2 && std::abs(units.height() - current.height()) < 2)
      chosen = m_paper->count() - 1;
  }
  if (chosen < 0 && layout.paperSize.cx > 0 && layout.paperSize.cy > 0) {
    // A paper of the printer's that the list lacks is kept as it is.
    m_paper->addItem(QStringLiteral("%1 x %2").arg(current.width() / UnitsPerShownUnit(metric)).arg(
                         current.height() / UnitsPerShownUnit(metric)),
                     QSizeF(current));
    chosen = m_paper->count() - 1;
  }
  // With no match and no usable size the first entry, Letter, is selected.
  m_paper->setCurrentIndex(std::max(chosen, 0));
  auto* paperLayout = new QVBoxLayout(paperGroup);
  paperLayout->addWidget(m_paper);

  auto* orientationGroup = new QGroupBox(LoadResourceString(kOrientationGroupId), this);
  m_portrait = new QRadioButton(LoadResourceString(kPortraitId), orientationGroup);
  m_landscape = new QRadioButton(LoadResourceString(kLandscapeId), orientationGroup);
  (layout.orientation == PageLayout::kLandscape ? m_landscape : m_portrait)->setChecked(true);
  auto* orientationLayout = new QHBoxLayout(orientationGroup);
  orientationLayout->addWidget(m_portrait);
  orientationLayout->addWidget(m_landscape);

  auto* marginGroup = new QGroupBox(LoadResourceString(metric ? kMarginsMillimetresId : kMarginsInchesId), this);
  auto* marginLayout = new QFormLayout(marginGroup);
  // The same order as kMarginSideIds and as the margin calls in GetResult, which match by index.
  const int values[4] = {layout.margins.left, layout.margins.top, layout.margins.right, layout.margins.bottom};
  for (int side = 0; side < 4; ++side) {
    auto* box = new QDoubleSpinBox(marginGroup);
    // Decimals and range come before the value, since setValue rounds and clamps to those in
    // force; the default maximum of 99.99 would cut a margin of 120 mm.
    box->setDecimals(metric ? 1 : 2);
    box->setRange(0, metric ? 500 : 20);
    box->setSingleStep(metric ? 1 : 0.1);
    box->setValue(toUnits(values[side]) / UnitsPerShownUnit(metric));
    m_margins[side] = box;
    marginLayout->addRow(LoadResourceString(kMarginSideIds[side]), box);
  }

  // Disabled boxes keep their values, so GetResult still returns the shared paper and margins.
  paperGroup->setEnabled(!paperAndMarginsDisabled);
  marginGroup->setEnabled(!paperAndMarginsDisabled);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* main = new QVBoxLayout(this);
  main->addWidget(paperGroup);
  main->addWidget(orientationGroup);
  main->addWidget(marginGroup);
  main->addWidget(buttons);
}

// An empty runner tests false, so passing an empty function to SetRunner brings back the modal
// exec.
int PageSetupDialog::Run() { return PageSetupRunner() ? PageSetupRunner()(*this) : exec(); }

void PageSetupDialog::SetRunner(Runner runner) { PageSetupRunner() = std::move(runner); }

PrinterPage PageSetupDialog::GetResult() const {
  PrinterPage page;
  page.metric = m_metric;
  const QVariant data = m_paper->currentData();
  QSizeF paper;
  // The type of the item's data tells the entries apart: a QSizeF is the layout's own paper,
  // already in result units, and keeps the layout's paper code; an int is a QPageSize id.
  if (data.typeId() == QMetaType::QSizeF) {
    paper = data.toSizeF();
    page.paperCode = m_paperCode;
  } else {
    const QPageSize size(static_cast<QPageSize::PageSizeId>(data.toInt()));
    paper = PaperInUnits(size, m_metric);
    page.paperCode = size.windowsId();
  }
  page.orientation = m_landscape->isChecked() ? PageLayout::kLandscape : PageLayout::kPortrait;
  const Size tray(qRound(paper.width()), qRound(paper.height()));
  // The entries are upright, so landscape swaps the sides: A4 in metric goes from 21000 x 29700 to
  // 29700 x 21000. The margins are not turned with it.
  page.paper = page.orientation == PageLayout::kLandscape ? Size(tray.cy, tray.cx) : tray;
  const auto margin = [this](int side) { return qRound(m_margins[side]->value() * UnitsPerShownUnit(m_metric)); };
  page.margins = Rect(margin(0), margin(1), margin(2), margin(3));
  page.minimumMargins = m_minimumMargins;
  return page;
}

}  // namespace vorrel

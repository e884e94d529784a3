/*
 * Asks for the row and column counts and the header style of a new deployment table. Each style
 * button shows a small picture painted from the header bands that DeploymentTableBase reports for
 * its style, and the same bands decide which counts may be changed. A click and a SetStyle with an
 * existing button both end in OnStyleClicked, which fixes a count at one where the style lacks the
 * headers for it. On OK, accept copies the controls into the members that the getters return.
 */
#include "windows/document/insert_deployment_table_dialog.h"

#include "engine/model/deployment_table_base.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kInsertTableCaption = 40358;
constexpr int kInsertTableRowsLabel = 40359;
constexpr int kInsertTableColumnsLabel = 40360;
constexpr int kInsertTableStyleText = 40361;
constexpr int kInsertTableHelpTopic = 310;
constexpr int kInsertTableRowsEdit = 2269;
constexpr int kInsertTableColumnsEdit = 2270;
constexpr int kInsertTablePictureSide = 32;

// The picture of a header style: a small table of three by three lanes with
// the bands the style shows shaded.
QPixmap InsertTableStylePicture(int style) {
  const DeploymentTableBase::HeaderBands bands = DeploymentTableBase::GetHeaderBands(style);
  QPixmap picture(kInsertTablePictureSide, kInsertTablePictureSide);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  constexpr int kBand = 6;
  // Side 27 from 2; drawRect's outline reaches one pixel further, to 29, which leaves two pixels
  // free on every side of the 32.
  const QRect table(2, 2, kInsertTablePictureSide - 5, kInsertTablePictureSide - 5);
  // The lanes are what the bands leave over: with top and left bands they start at 8, 8 and
  // measure 21 by 21.
  QRect lanes = table.adjusted(bands.left ? kBand : 0, bands.top ? kBand : 0, bands.right ? -kBand : 0,
                               bands.bottom ? -kBand : 0);
  const QColor shade(160, 160, 160);
  if (bands.top) painter.fillRect(QRect(lanes.left(), table.top(), lanes.width(), kBand), shade);
  // QRect's bottom is its last row inside, so one more starts the band right below the lanes.
  if (bands.bottom) painter.fillRect(QRect(lanes.left(), lanes.bottom() + 1, lanes.width(), kBand), shade);
  if (bands.left) painter.fillRect(QRect(table.left(), lanes.top(), kBand, lanes.height()), shade);
  if (bands.right) painter.fillRect(QRect(lanes.right() + 1, lanes.top(), kBand, lanes.height()), shade);
  painter.setPen(Qt::black);
  painter.drawRect(table);
  painter.drawRect(lanes);
  // Lanes across only where there are row headers, down only where there
  // are column headers, as the fixed counts of the style make them.
  const bool rows = bands.left || bands.right || !(bands.top || bands.bottom);
  // The last term covers a style without bands, which gets lines both ways.
  const bool columns = bands.top || bands.bottom || !(bands.left || bands.right);
  for (int i = 1; i < 3; ++i) {
    if (columns) {
      // For lanes from 8 and 21 wide, the lines fall at 15 and 22. They run the table's full
      // height, so they divide the header bands too.
      const int x = lanes.left() + lanes.width() * i / 3;
      painter.drawLine(x, table.top(), x, table.bottom());
    }
    if (rows) {
      const int y = lanes.top() + lanes.height() * i / 3;
      painter.drawLine(table.left(), y, table.right(), y);
    }
  }
  return picture;
}

QSpinBox* InsertTableCountSpin(QWidget* parent, int id) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(InsertDeploymentTableDialog::kMinimumCount, InsertDeploymentTableDialog::kMaximumCount);
  spin->setValue(InsertDeploymentTableDialog::kDefaultCount);
  // The count changes by its arrows only.
  spin->findChild<QLineEdit*>()->setReadOnly(true);
  SetControlId(spin, id);
  return spin;
}
}  // namespace

InsertDeploymentTableDialog::InsertDeploymentTableDialog(QWidget* parent)
    : PlacedDialog(parent),
      m_rows(InsertTableCountSpin(this, kInsertTableRowsEdit)),
      m_columns(InsertTableCountSpin(this, kInsertTableColumnsEdit)),
      m_styles(new QButtonGroup(this)) {
  setWindowTitle(LoadResourceString(kInsertTableCaption));
  RememberPlace(kRectKey);
  SetHelpTopic(kInsertTableHelpTopic);
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kInsertTableRowsLabel), m_rows);
  form->addRow(LoadResourceString(kInsertTableColumnsLabel), m_columns);
  outer->addLayout(form);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kStyleCount; ++i) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setIcon(InsertTableStylePicture(i));
    button->setIconSize(QSize(kInsertTablePictureSide, kInsertTablePictureSide));
    button->setToolTip(LoadResourceString(kInsertTableStyleText).arg(i + 1));
    SetControlId(button, kFirstStyleButton + i);
    // The style number is the button's id in the group, which SetStyle and accept rely on. Style 5
    // sits in the second row, third column, and its tooltip counts it as 6.
    m_styles->addButton(button, i);
    grid->addWidget(button, i / 3, i % 3);
  }
  m_styles->setExclusive(true);
  outer->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
  connect(m_styles, &QButtonGroup::idClicked, this, [this](int style) { OnStyleClicked(style); });
}

QAbstractButton* InsertDeploymentTableDialog::StyleButton(int style) const { return m_styles->button(style); }

void InsertDeploymentTableDialog::SetStyle(int style) {
  m_style = style;
  QAbstractButton* button = m_styles->button(style);
  if (!button) {
    if (QAbstractButton* checked = m_styles->checkedButton()) {
      // An exclusive group doesn't let its checked button be unchecked, so the rule is lifted for
      // a moment. This path serves kNoStyle, which has no button, and leaves the counts alone.
      m_styles->setExclusive(false);
      checked->setChecked(false);
      m_styles->setExclusive(true);
    }
    return;
  }
  button->setChecked(true);
  // Called directly because idClicked comes from clicks only, not from setChecked.
  OnStyleClicked(style);
}

void InsertDeploymentTableDialog::OnStyleClicked(int style) {
  // Both counts are freed first, so that one fixed by the previous style can be changed again; its
  // value stays at 1. A style with only a left band then fixes the columns and leaves the rows
  // free.
  m_rows->setEnabled(true);
  m_columns->setEnabled(true);
  const DeploymentTableBase::HeaderBands bands = DeploymentTableBase::GetHeaderBands(style);
  // Without row headers there is one row; without column headers one column.
  if (!bands.left && !bands.right) {
    m_rows->setValue(1);
    m_rows->setEnabled(false);
  }
  if (!bands.top && !bands.bottom) {
    m_columns->setValue(1);
    m_columns->setEnabled(false);
  }
}

void InsertDeploymentTableDialog::accept() {
  const int checked = m_styles->checkedId();
  // The group answers -1 when no button is pressed, which becomes kNoStyle. The pressed button
  // wins over whatever SetStyle stored.
  m_style = checked >= 0 ? checked : kNoStyle;
  m_resultRows = m_rows->value();
  m_resultColumns = m_columns->value();
  QDialog::accept();
}

}  // namespace vorrel

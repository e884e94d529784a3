/*
 * Lets the user pick one of three join kinds from exclusive picture buttons and keeps the choice
 * in m_nKind. The constructor gives each button its kind as group id, so clicks, lookups and Init
 * all work with the kind itself. Init has to run before the dialog is shown, because it fills in
 * the table names and marks the current kind. A click changes m_nKind at once, even if the dialog
 * is cancelled later, so the caller must look at the dialog's result before using GetKind.
 */
#include "querywizard/ui/join_properties.h"

#include "engine/platform/painter_dc.h"
#include "engine/platform/string_table.h"
#include "querywizard/field_join.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kJoinPropertiesCaption = 4100;
constexpr int kInnerJoinExplanation = 4101;
constexpr int kLeftJoinExplanation = 3159;
constexpr int kRightJoinExplanation = 3160;
constexpr int kJoinPictureWidth = 40;

// A join line drawn by its own kind between two window edges that stand
// the picture's width apart, on the picture's light grey.
class PictureJoin : public CFieldJoin {
 public:
  int GetKindId() const override { return 0; }
  // Paints nothing, as JoinKindPicture calls the arrow methods itself; that is why they are made
  // public here.
  int Draw(CDC*, bool) override { return 1; }
  using CFieldJoin::DrawArrowAtLeft;
  using CFieldJoin::DrawArrowAtRight;
};
}  // namespace

QPixmap JoinKindPicture(int kind, int height) {
  QPixmap picture(kJoinPictureWidth, height);
  picture.fill(QColor(192, 192, 192));
  QPainter painter(&picture);
  PainterDC dc(painter);
  PictureJoin line;
  const int y = height / 2;
  // The ends are the first and last pixel columns, 0 and 39 for a width of 40.
  line.SetEnds(Point(0, y), Point(kJoinPictureWidth - 1, y));
  if (kind == kInnerJoinKind) {
    // Each LineTo goes on from where the last one stopped, so the three pens give a thick piece
    // from 0 to 6, a thin one to 33 and a thick one to 39.
    dc.SelectObject(Pen{PenStyle::Solid, 3, RGB(0, 0, 0)});
    dc.MoveTo(0, y);
    dc.LineTo(6, y);
    dc.SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
    dc.LineTo(kJoinPictureWidth - 7, y);
    dc.SelectObject(Pen{PenStyle::Solid, 3, RGB(0, 0, 0)});
    dc.LineTo(kJoinPictureWidth - 1, y);
  } else if (kind == kLeftOuterJoinKind) {
    line.DrawArrowAtLeft(&dc, false);
  } else {
    line.DrawArrowAtRight(&dc, false);
  }
  return picture;
}

CJoinProperties::CJoinProperties(QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kJoinPropertiesCaption));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  m_kinds = new QButtonGroup(this);
  m_kinds->setExclusive(true);
  m_leftText = new QLabel(this);
  m_rightText = new QLabel(this);
  // The two outer join labels stay empty until Init knows the table names; the inner join sentence
  // is complete already.
  const struct {
    int kind;
    int pictureHeight;
    QLabel* text;
  } rows[] = {
      {kInnerJoinKind, 11, new QLabel(LoadResourceString(kInnerJoinExplanation), this)},
      {kLeftOuterJoinKind, 9, m_leftText},
      {kRightOuterJoinKind, 8, m_rightText},
  };
  int row = 0;
  for (const auto& r : rows) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setIcon(QIcon(JoinKindPicture(r.kind, r.pictureHeight)));
    button->setIconSize(QSize(kJoinPictureWidth, r.pictureHeight));
    button->setObjectName(QStringLiteral("kind%1").arg(r.kind));
    button->setAccessibleName(LoadResourceString(r.kind == kInnerJoinKind       ? 3145
                                                 : r.kind == kLeftOuterJoinKind ? 3146
                                                                                : 3147));
    // The id must be the kind, since Init, KindButton and showEvent look buttons up by it.
    m_kinds->addButton(button, r.kind);
    r.text->setWordWrap(true);
    r.text->setBuddy(button);
    grid->addWidget(button, row, 0, Qt::AlignTop);
    grid->addWidget(r.text, row, 1);
    ++row;
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This signal reports user clicks but not setChecked, which is why Init stores the kind itself.
  connect(m_kinds, &QButtonGroup::idClicked, this, [this](int kind) { m_nKind = kind; });
}

void CJoinProperties::Init(const QString& firstTable, const QString& secondTable, int kind) {
  m_strFirstTable = firstTable;
  m_strSecondTable = secondTable;
  m_nKind = kind;
  // Passing both names in one arg call replaces them in a single pass, so a table name that
  // contains %1 or %2 is left as it is.
  m_leftText->setText(LoadResourceString(kLeftJoinExplanation).arg(firstTable, secondTable));
  m_rightText->setText(LoadResourceString(kRightJoinExplanation).arg(firstTable, secondTable));
  // A kind without a button leaves all three unchecked, while GetKind still returns it.
  if (QAbstractButton* button = m_kinds->button(kind)) button->setChecked(true);
}

QAbstractButton* CJoinProperties::KindButton(int kind) const { return m_kinds->button(kind); }

void CJoinProperties::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus starts on the current kind, so the keyboard choice begins there.
  if (QAbstractButton* button = m_kinds->button(m_nKind)) button->setFocus();
}

}  // namespace vorrel

/*
 * Builds the About box in two layers: labels and buttons held by a grid layout, and a ground with
 * two images painted beneath them. The constructor lays everything out once and notes where the
 * picture belongs. Each paint event then uses that stored corner, so the images need no widgets of
 * their own.
 */
#include "windows/app/about_dlg.h"

#include "engine/app/application_links.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/resource_image.h"
#include "windows/widgets/control_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vorrel {

namespace {
constexpr int kCaptionId = 92451;  // "About Vorrel"
constexpr int kProductId = 92452;  // "Vorrel"
constexpr int kCopyrightId = 92453;
constexpr int kHomePageTextId = 92454;  // "Home Page..."
constexpr int kOkTextId = 92449;
const QColor kGround(0x0b, 0x25, 0x45);
const QString kWhiteText = QStringLiteral("color: white; background: transparent;");
constexpr QSize kPictureSize(360, 110);
}  // namespace

CAboutDlg::CAboutDlg(MessageTarget* mainFrame, QWidget* parent)
    : QDialog(parent),
      m_mainFrame(mainFrame),
      m_version(new QLabel(AboutVersionText(), this)),
      m_homePage(new QPushButton(LoadResourceString(kHomePageTextId), this)) {
  setWindowTitle(LoadResourceString(kCaptionId));
  SetControlId(m_version, kVersionText);
  SetControlId(m_homePage, kHomePageButton);
  auto* product = new QLabel(LoadResourceString(kProductId), this);
  QFont big = product->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  product->setFont(big);
  auto* copyright = new QLabel(LoadResourceString(kCopyrightId), this);
  // The placeholder only marks where the picture goes.
  auto* place = new QWidget(this);
  SetControlId(place, kPicturePlace);
  place->setFixedSize(kPictureSize);
  // A hidden widget normally gives up its space in the layout. Retaining it keeps the 360 by 110
  // gap open after the placeholder is hidden at the end of the constructor.
  QSizePolicy keepPlace = place->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  place->setSizePolicy(keepPlace);
  auto* ok = new QPushButton(LoadResourceString(kOkTextId), this);
  ok->setDefault(true);
  for (QWidget* text : std::initializer_list<QWidget*>{product, m_version, copyright, m_homePage, ok})
    text->setStyleSheet(kWhiteText);
  m_homePage->setFlat(true);
  ok->setFlat(true);

  auto* grid = new QGridLayout(this);
  // The left and top margins match kLogoCorner (20, 7), so the painted logo starts at the corner
  // of the empty cell 0,0, which the next two lines keep at least 76 wide and 64 high.
  grid->setContentsMargins(20, 7, 20, 12);
  grid->setColumnMinimumWidth(0, 64 + 12);
  grid->setRowMinimumHeight(0, 64);
  grid->addWidget(product, 0, 1);
  grid->addWidget(place, 1, 0, 1, 3);
  grid->addWidget(m_version, 2, 0, 1, 3);
  grid->addWidget(copyright, 3, 0, 1, 3);
  grid->addWidget(m_homePage, 4, 0, 1, 2, Qt::AlignLeft);
  grid->addWidget(ok, 4, 2, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_homePage, &QPushButton::clicked, this, [this] {
    // Without a main frame the click does nothing; in either case the box stays open.
    if (m_mainFrame) SendMessage(m_mainFrame, kMsgCommand, kCmdProductHomePage);
  });

  QByteArray bytes;
  LoadGifResource(m_picture, bytes, kPictureId);
  LoadGifResource(m_logo, bytes, kLogoId);
  // The order matters: the dialog takes its size, the layout is made to place its children at once
  // instead of when shown, and only then does the placeholder's geometry give the real corner.
  adjustSize();
  layout()->activate();
  m_pictureCorner = place->geometry().topLeft();
  place->hide();
}

void CAboutDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kGround);
  // The target rectangle scales the picture to 360 by 110, while the logo is drawn from its corner
  // at its own size. An image that is null is skipped, leaving plain ground.
  if (!m_picture.isNull()) painter.drawImage(QRect(m_pictureCorner, kPictureSize), m_picture);
  if (!m_logo.isNull()) painter.drawImage(kLogoCorner, m_logo);
}

}  // namespace vorrel

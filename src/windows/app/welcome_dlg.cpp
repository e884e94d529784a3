/*
 * Builds the start dialog, shows tips in it and turns a button press into a stored choice that the
 * caller reads after the dialog ends. The constructor makes the buttons first, then fills the
 * recent list and opens the tips file, since filling the list changes a button already made.
 * Presses go through OnButton, which records the choice and any path before it closes the dialog.
 * Tips travel from the tips file through m_tipText to the panel, and the reading position is
 * stored again on destruction.
 */
#include "windows/app/welcome_dlg.h"

#include "engine/app/recent_file_list.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/resource_bitmap.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kWelcomeCaptionId = 249;
constexpr int kDontShowId = 2081;
constexpr int kTipGroupId = 2085;
constexpr int kFlowChartNameId = 6054;  // "Blank Flow Chart.vrd"
constexpr int kOrgChartNameId = 6055;   // "Blank Org Chart.vrd"
constexpr int kBlankNameId = 6056;      // "Blank.vrd"
constexpr int kTipsAbsentId = 6057;
constexpr int kTipsCorruptedId = 6058;
constexpr int kTipHeaderId = 6059;
// The strings behind kHeaderFontId and kTipFontId are used as font family names, not as text to
// show.
constexpr int kHeaderFontId = 6060;
constexpr int kTipFontId = 6062;
constexpr int kTipBitmapId = 250;
constexpr int kRecentEmptyPicture = 258;
constexpr int kRecentPicture = 257;
constexpr int kBitmapMargin = 5;
constexpr int kTextMargin = 10;
const QLatin1StringView kTipsFileName("Tips.tip");

}  // namespace

// --- The tip panel.

WelcomeTipPanel::WelcomeTipPanel(QWidget* parent) : QWidget(parent), m_bitmap(ResourceBitmap(kTipBitmapId)) {
  setMinimumSize(420, 130);
  setAutoFillBackground(false);
}

void WelcomeTipPanel::SetTip(const QString& tip) {
  m_tip = tip;
  update();
}

// Without a bitmap a 32 by 32 square stands in, so the header and the tip, both placed from this
// rectangle, keep a sensible layout.
QRect WelcomeTipPanel::BitmapRect() const {
  return QRect(QPoint(kBitmapMargin, kBitmapMargin), m_bitmap.isNull() ? QSize(32, 32) : m_bitmap.size());
}

QRect WelcomeTipPanel::TipRect() const {
  const QRect band = BitmapRect();
  return QRect(0, band.bottom() + 1, width(), height() - band.bottom() - 1)
      .adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin);
}

void WelcomeTipPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect bitmap = BitmapRect();
  if (!m_bitmap.isNull()) painter.drawPixmap(bitmap.topLeft(), m_bitmap);
  painter.setPen(Qt::black);
  QFont header(LoadResourceString(kHeaderFontId));
  header.setStyleHint(QFont::SansSerif);
  header.setPixelSize(24);
  header.setWeight(QFont::Bold);
  painter.setFont(header);
  const QRect headerRect(bitmap.right() + 1 + kTextMargin, bitmap.top(), width() - bitmap.right() - kTextMargin,
                         bitmap.height());
  painter.drawText(headerRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, LoadResourceString(kTipHeaderId));
  QFont body(LoadResourceString(kTipFontId));
  body.setPixelSize(14);
  body.setWeight(QFont::Normal);
  painter.setFont(body);
  // Only the painted copy is trimmed; GetTip still answers the text as it was set.
  painter.drawText(TipRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_tip.trimmed());
}

// --- The dialog.

WELCOME_DLG::WELCOME_DLG(const QString& templateFolder, const QString& applicationKey, QWidget* parent)
    : QDialog(parent),
      m_templateFolder(templateFolder),
      m_applicationKey(applicationKey),
      m_recentList(new ItemTipCombo(this)),
      m_dontShowBox(new QCheckBox(LoadResourceString(kDontShowId), this)),
      m_tipPanel(new WelcomeTipPanel(this)) {
  setWindowTitle(LoadResourceString(kWelcomeCaptionId));
  auto* grid = new QGridLayout;
  grid->addWidget(AddButton(kFlowChartButton, 252), 0, 0);
  grid->addWidget(AddButton(kOrgChartButton, 253), 0, 1);
  grid->addWidget(AddButton(kTemplateButton, 255), 0, 2);
  grid->addWidget(AddButton(kBlankPageButton, 254), 1, 0);
  grid->addWidget(AddButton(kBrowseButton, 256), 1, 1);
  grid->addWidget(AddButton(kTutorialsButton, 577), 1, 2);
  grid->addWidget(AddButton(kRecentButton, kRecentPicture), 2, 0);
  grid->addWidget(m_recentList, 2, 1, 1, 2, Qt::AlignVCenter);

  auto* tipGroup = new QGroupBox(LoadResourceString(kTipGroupId), this);
  auto* tipLayout = new QVBoxLayout(tipGroup);
  tipLayout->addWidget(m_tipPanel);
  // Button ids double as string ids: the label is loaded with the same number that names the
  // button, here and in AddButton. Changing an id changes the label too.
  auto* nextTip = new QPushButton(LoadResourceString(kNextTipButton), tipGroup);
  nextTip->setObjectName(QStringLiteral("nextTip"));
  tipLayout->addWidget(nextTip, 0, Qt::AlignRight);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(tipGroup);
  layout->addWidget(m_dontShowBox);
  layout->addWidget(buttons);
  // Closing this way leaves the choice at kNoChoice, as no button handler runs.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Keeps the answer current even when the dialog is closed without one of the picture buttons,
  // which read the box themselves.
  connect(m_dontShowBox, &QCheckBox::toggled, this, [this](bool on) { m_dontShow = on; });
  connect(nextTip, &QPushButton::clicked, this, [this] { ReadNextTip(); });

  // Has to come after the AddButton calls: it looks up the recent-file button in m_buttons and
  // uses it without a null check.
  FillRecentFiles();
  // A missing file and a bad stored position are told apart. When the file cannot be opened there
  // is nothing to step through, so the next-tip button is disabled; when only the seek fails, the
  // button stays enabled and the panel starts with the message.
  if (m_tipsFile.Open(GetProgramDirectory() + u'/' + kTipsFileName)) {
    if (m_tipsFile.Seek(TipsFile::LoadStoredPosition(m_applicationKey)))
      ReadNextTip();
    else
      m_tipText = LoadResourceString(kTipsCorruptedId);
  } else {
    m_tipText = LoadResourceString(kTipsAbsentId);
    nextTip->setEnabled(false);
  }
  // Needed for the two message cases, which set only m_tipText; after ReadNextTip it merely
  // repeats the same text.
  m_tipPanel->SetTip(m_tipText);
}

WELCOME_DLG::~WELCOME_DLG() {
  // When the tips file was not opened, the stored position is left as it was rather than
  // overwritten.
  if (m_tipsFile.IsOpen()) TipsFile::StorePosition(m_applicationKey, m_tipsFile.GetPosition());
}

QToolButton* WELCOME_DLG::AddButton(ButtonId id, int picture) {
  auto* button = new QToolButton(this);
  button->setText(LoadResourceString(id));
  button->setIcon(ResourceBitmap(picture));
  button->setIconSize(QSize(48, 48));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setMinimumWidth(150);
  // The id is captured by value because the handler runs long after this call has returned.
  connect(button, &QToolButton::clicked, this, [this, id] { OnButton(id); });
  m_buttons.insert(id, button);
  return button;
}

QToolButton* WELCOME_DLG::GetButton(ButtonId id) const { return m_buttons.value(id, nullptr); }

void WELCOME_DLG::FillRecentFiles() {
  RecentFileList recent(m_applicationKey);
  recent.Load();
  QStringList paths = recent.GetPaths();
  // The list is sorted, whatever the order of use.
  paths.sort(Qt::CaseInsensitive);
  m_recentList->addItems(paths);
  // Because of the sort, the entry chosen first is the first by name, not the file used last.
  if (!paths.isEmpty()) m_recentList->setCurrentIndex(0);
  m_recentEmpty = paths.isEmpty();
  m_buttons.value(kRecentButton)->setIcon(ResourceBitmap(m_recentEmpty ? kRecentEmptyPicture : kRecentPicture));
}

void WELCOME_DLG::ReadNextTip() {
  QString tip;
  switch (m_tipsFile.ReadNextTip(tip)) {
    case TipsFile::ReadResult::kTip:
      m_tipText = tip;
      break;
    // A failed rewind is reported in a box and the panel keeps the tip it had; the case of no tip
    // replaces the text instead.
    case TipsFile::ReadResult::kRewindFailed:
      QMessageBox::warning(this, windowTitle(), LoadResourceString(kTipsCorruptedId));
      break;
    case TipsFile::ReadResult::kNoTip:
      m_tipText = LoadResourceString(kTipsCorruptedId);
      break;
  }
  m_tipPanel->SetTip(m_tipText);
}

// Choice and path are stored before done(), so they are ready when the caller gets control back.
// The path is only put together here; whether the file exists is not checked.
void WELCOME_DLG::ChooseTemplate(int choice, int nameId, int result) {
  m_choice = choice;
  m_templatePath = m_templateFolder + u'/' + LoadResourceString(nameId);
  done(result);
}

void WELCOME_DLG::OnButton(ButtonId id) {
  m_dontShow = m_dontShowBox->isChecked();
  switch (id) {
    case kFlowChartButton:
      ChooseTemplate(kBlankFlowChart, kFlowChartNameId, QDialog::Accepted);
      break;
    case kOrgChartButton:
      ChooseTemplate(kBlankOrgChart, kOrgChartNameId, QDialog::Accepted);
      break;
    // The dialog result alone cannot tell this from Close: both are Rejected, but here GetChoice
    // answers kBlankPage and a template path is set, while after Close it answers kNoChoice.
    case kBlankPageButton:
      // Like Close, which makes the same blank document.
      ChooseTemplate(kBlankPage, kBlankNameId, QDialog::Rejected);
      break;
    case kTemplateButton:
      m_choice = kDiagramTemplate;
      accept();
      break;
    case kBrowseButton:
      m_choice = kExistingFile;
      accept();
      break;
    case kRecentButton:
      // With no recent file the press does nothing and the dialog stays open.
      if (m_recentList->count() == 0) return;
      m_choice = kRecentFile;
      m_recentPath = m_recentList->currentText();
      accept();
      break;
    case kTutorialsButton:
      // The choice is untouched and the dialog stays open, so the user can still pick a document
      // afterwards.
      emit CommandRequested(kTutorialsButton);
      break;
    default:
      break;
  }
}

}  // namespace vorrel

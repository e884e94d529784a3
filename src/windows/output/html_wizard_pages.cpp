/*
 * Builds the pages' controls and moves values between them and HtmlExportOptions. The attachment
 * and multi-page pages fill their controls from the options in Load and write their own fields
 * back in Store. The directory page turns the typed text into an absolute folder and, if the user
 * agrees, creates it. Through Sheet() the pages reach what they share: the notice, the default
 * folder, the finishing flag and the list of created folders. The final page asks the sheet for
 * the current choices when it is entered and formats them as text.
 */
#include "windows/output/html_wizard_pages.h"

#include "engine/output/html_export_options.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/file_functions.h"
#include "windows/output/html_wizard.h"
#include "windows/output/named_control.h"
#include "windows/widgets/resource_bitmap.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// A page title is this text followed by the caption ending the page passes to its base class.
constexpr int kWizardCaptionId = 94600;  // "Vorrel HTML Output Wizard: "
constexpr int kDirCaptionId = 94601;     // "Destination Directory"
constexpr int kAttachCaptionId = 94602;  // "Box Attachments"
constexpr int kOptionsCaptionId = 94603; // "Multi-Page Options"
constexpr int kFinalCaptionId = 94604;   // "Ready for Output"
constexpr int kQualityCaptionId = 94605; // "Graphics Files Quality"
constexpr int kSaveInId = 94606;
constexpr int kBrowseTextId = 94607;
constexpr int kDirTextId = 94608;
constexpr int kDirIntroId = 94609;
constexpr int kStartingPageId = 94610;
constexpr int kAttachGroupId = 94611;
constexpr int kAttachTextId = 94612;
constexpr int kImageMapId = 94613;
constexpr int kAttachedDiagramsId = 94614;
constexpr int kUnderlineId = 94615;
constexpr int kGenerateDataId = 94616;
constexpr int kGenerateNotesId = 94617;
constexpr int kAllInOneId = 94618;
constexpr int kFilePerPageId = 94619;
constexpr int kThumbnailsId = 94620;
constexpr int kTextLabelsId = 94621;
constexpr int kSelectTemplateId = 94622;
constexpr int kTemplatePreviewId = 94623;
// Read as this id plus the list index, 94624 to 94627, so the four must stay consecutive and in
// the order of the pageTemplate values.
constexpr int kFirstTemplateNameId = 94624;  // four names, in template order
constexpr int kPageMapStyleId = 94628;
constexpr int kFinalTextId = 94629;
constexpr int kQualityGroupId = 94630;
// The other two quality captions follow at 94632 and 94633, in the order 100, 75, 50.
constexpr int kQualityHighId = 94631;
constexpr int kBrowseTitleId = 6150;      // "Destination Directory"
constexpr int kBlankFolderId = 6151;      // "Destination Directory is blank:\nDefault is being restored"
constexpr int kCreateFolderId = 6152;     // "Directory %s doesn't exist.\nWould you like to create directory?"
constexpr int kFolderNotMadeId = 6153;    // "Unable to create directory"
constexpr int kBrowseCaptionId = 6155;    // "Select Destination Directory"
// BuildSummary adds offsets 0 to 21 to this base, so the ids 6156 to 6177 belong to the summary.
constexpr int kSummaryFirstId = 6156;
constexpr int kSidePictureId = 182;
constexpr int kTemplatePicturesId = 188;
// Width and height of one picture in the template strip, and so also the step from one picture to
// the next.
constexpr int kTemplatePictureWidth = 125;
constexpr int kTemplatePictureHeight = 126;

QString WizardText(int id) { return LoadResourceString(id); }

// The offset counts from 6156: offset 12 reads string 6168.
QString SummaryText(int offset) { return LoadResourceString(kSummaryFirstId + offset); }
}  // namespace

// --- The frame every page shares.

HtmlWizardPageBase::HtmlWizardPageBase(int captionEndId, QWidget* parent)
    : QWizardPage(parent), m_content(new QVBoxLayout) {
  // The sheet copies the title of the current page into its window caption, so the title carries
  // the common prefix as well.
  setTitle(WizardText(kWizardCaptionId) + WizardText(captionEndId));
  // Finish is enabled on every page, not only on the last.
  setFinalPage(true);
  auto* row = new QHBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(ResourceBitmap(kSidePictureId));
  picture->setAlignment(Qt::AlignTop);
  row->addWidget(picture);
  // Nesting the content layout hands its ownership to the row, and the stretch of 1 gives it the
  // width the picture does not need.
  row->addLayout(m_content, 1);
}

// Null as long as the page has not been added to a wizard, so callers test the result before they
// use it.
HTML_WIZARD* HtmlWizardPageBase::Sheet() const { return qobject_cast<HTML_WIZARD*>(wizard()); }

// --- Destination directory.

HTML_WIZARD_DIR_DLG::HTML_WIZARD_DIR_DLG(QWidget* parent)
    : HtmlWizardPageBase(kDirCaptionId, parent),
      m_folder(NamedControl(new QLineEdit(this), 2180)),
      m_browse(NamedControl(new QPushButton(WizardText(kBrowseTextId), this), 2181)),
      m_startingLabel(NamedControl(new QLabel(WizardText(kStartingPageId), this), 2355)),
      m_startingPage(NamedControl(new QLineEdit(this), 2627)),
      m_startingBrowse(NamedControl(new QPushButton(WizardText(kBrowseTextId), this), 2626)) {
  auto* intro = new QLabel(WizardText(kDirIntroId), this);
  intro->setWordWrap(true);
  auto* text = new QLabel(WizardText(kDirTextId), this);
  text->setWordWrap(true);
  Content()->addWidget(intro);
  Content()->addWidget(text);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(new QLabel(WizardText(kSaveInId), this));
  folderRow->addWidget(m_folder, 1);
  folderRow->addWidget(m_browse);
  Content()->addLayout(folderRow);
  auto* startingRow = new QHBoxLayout;
  startingRow->addWidget(m_startingLabel);
  startingRow->addWidget(m_startingPage, 1);
  startingRow->addWidget(m_startingBrowse);
  Content()->addLayout(startingRow);
  Content()->addStretch(1);
  connect(m_browse, &QPushButton::clicked, this, &HTML_WIZARD_DIR_DLG::OnBrowse);
  // Children that are not hidden explicitly would appear together with the page. Hidden ones take
  // no room, so the row closes up.
  for (QWidget* unused : {static_cast<QWidget*>(m_startingLabel), static_cast<QWidget*>(m_startingPage),
                          static_cast<QWidget*>(m_startingBrowse)})
    unused->hide();
}

// Trimming makes a text of spaces alone count as blank in validatePage.
QString HTML_WIZARD_DIR_DLG::GetFolderText() const { return m_folder->text().trimmed(); }

// The edit shows the platform's own separators; validatePage turns them back into "/" before it
// resolves the path.
void HTML_WIZARD_DIR_DLG::SetFolderText(const QString& folder) { m_folder->setText(QDir::toNativeSeparators(folder)); }

// Runs when the page is entered going forward. The folder text is left alone, because the sheet
// has already set it in LoadOptions.
void HTML_WIZARD_DIR_DLG::initializePage() {
  m_startingLabel->hide();
  m_startingPage->hide();
  m_startingBrowse->hide();
  m_folder->show();
}

// Starts the dialog from the text in the edit and puts the picked folder back there. Cancelling
// changes nothing, and the checks wait for validatePage.
void HTML_WIZARD_DIR_DLG::OnBrowse() {
  QFileDialog dialog(this, WizardText(kBrowseTitleId), GetFolderText());
  dialog.setWindowTitle(WizardText(kBrowseCaptionId));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SetFolderText(dialog.selectedFiles().front());
}

// Called for Next by QWizard and for Finish by HTML_WIZARD::done, which sets the finishing flag
// around the call. A blank text becomes the default folder, the text becomes an absolute path, and
// a folder that is not there is offered for creation. The path is written back to the edit before
// it is tested, so GetFolder later returns the same folder that was checked here.
bool HTML_WIZARD_DIR_DLG::validatePage() {
  HTML_WIZARD* sheet = Sheet();
  if (!sheet) return true;
  UserNotice& notice = sheet->Notice();
  const bool finishing = sheet->IsFinishing();
  if (GetFolderText().isEmpty()) {
    notice.ShowMessage(WizardText(kBlankFolderId));
    // On Next the restored folder runs through the checks below like a typed one, so the question
    // about creating it may follow at once.
    SetFolderText(sheet->GetDefaultFolder());
    // Finish stays on the page so that the restored folder can be seen.
    if (finishing) return false;
  }
  // A typed relative folder lies beside the document, never in whatever
  // folder the program happens to run in.
  const QString typed = QDir::fromNativeSeparators(GetFolderText());
  // With the document "/docs/plan.abc" and "out/../web" typed, this gives "/docs/web". An absolute
  // path is not joined to the document's folder, only tidied by cleanPath.
  const QString folder =
      QDir::cleanPath(QDir(QFileInfo(sheet->GetDocumentPath()).absolutePath()).absoluteFilePath(typed));
  SetFolderText(folder);
  // A folder that was already there is not recorded, so Cancel does not try to remove it.
  if (QFileInfo(folder).isDir()) return true;
  // Reached when the path is not an existing folder: Next lets a drive root pass without a
  // question, while Finish goes on to ask.
  if (!finishing && IsDriveRoot(folder)) return true;
  // Answering no stays on the page, with the absolute path in the edit ready to be changed.
  if (!notice.AskYesNo(WizardText(kCreateFolderId).replace(QStringLiteral("%s"), folder))) return false;
  // A file of the same name fails the isDir test above, so existence is tested again here. mkdir
  // makes one level: "/docs/a/b" fails while "/docs/a" is missing.
  if (QFileInfo::exists(folder) || !QDir().mkdir(folder)) {
    notice.ShowMessage(WizardText(kFolderNotMadeId));
    // This runs done with a rejected result, which removes the folders created so far and sets
    // m_cancelled. When Finish started the check, done then sees that flag and does not store the
    // options.
    sheet->reject();
    return false;
  }
  // Recorded after mkdir has succeeded, so the list holds folders this wizard made, in the order
  // it made them.
  sheet->AddCreatedFolder(folder);
  return true;
}

// --- Box attachments.

HTML_WIZARD_ATTACH_DLG::HTML_WIZARD_ATTACH_DLG(QWidget* parent)
    : HtmlWizardPageBase(kAttachCaptionId, parent),
      m_imageMap(NamedControl(new QCheckBox(WizardText(kImageMapId), this), 2182)),
      m_attachedDiagrams(NamedControl(new QCheckBox(WizardText(kAttachedDiagramsId), this), 2183)),
      m_underline(NamedControl(new QCheckBox(WizardText(kUnderlineId), this), 2184)),
      m_data(NamedControl(new QCheckBox(WizardText(kGenerateDataId), this), 2417)),
      m_notes(NamedControl(new QCheckBox(WizardText(kGenerateNotesId), this), 2416)) {
  auto* text = new QLabel(WizardText(kAttachTextId), this);
  text->setWordWrap(true);
  Content()->addWidget(text);
  auto* group = new QGroupBox(WizardText(kAttachGroupId), this);
  auto* boxes = new QVBoxLayout(group);
  boxes->addWidget(m_imageMap);
  // The indent of 20 pixels shows that these two boxes depend on the image map box above them.
  for (QCheckBox* indented : {m_attachedDiagrams, m_underline}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(indented);
    boxes->addLayout(row);
  }
  boxes->addWidget(m_data);
  boxes->addWidget(m_notes);
  Content()->addWidget(group);
  Content()->addStretch(1);
  // clicked is sent for the user's clicks but not for setChecked, which is why Load calls
  // UpdateEnabling itself.
  connect(m_imageMap, &QCheckBox::clicked, this, &HTML_WIZARD_ATTACH_DLG::UpdateEnabling);
}

// Any nonzero field ticks its box, and Store writes 1 for it, so a loaded 2 is stored as 1. The
// enabling comes last because it reads the image map box.
void HTML_WIZARD_ATTACH_DLG::Load(const HtmlExportOptions& options) {
  m_imageMap->setChecked(options.linkBoxesToDocuments != 0);
  m_attachedDiagrams->setChecked(options.publishLinkedDocuments != 0);
  m_underline->setChecked(options.underlineAttachedBoxes != 0);
  m_data->setChecked(options.generateData != 0);
  m_notes->setChecked(options.generateNotes != 0);
  UpdateEnabling();
}

// The two dependent boxes are stored by their ticks even while they are disabled. BuildSummary
// therefore looks at them only when linkBoxesToDocuments is set.
void HTML_WIZARD_ATTACH_DLG::Store(HtmlExportOptions& options) const {
  options.linkBoxesToDocuments = m_imageMap->isChecked() ? 1 : 0;
  options.publishLinkedDocuments = m_attachedDiagrams->isChecked() ? 1 : 0;
  options.underlineAttachedBoxes = m_underline->isChecked() ? 1 : 0;
  options.generateData = m_data->isChecked() ? 1 : 0;
  options.generateNotes = m_notes->isChecked() ? 1 : 0;
}

void HTML_WIZARD_ATTACH_DLG::initializePage() { UpdateEnabling(); }

// Changes the enabled state and leaves the ticks, so switching the links off and on again brings
// back the earlier choice.
void HTML_WIZARD_ATTACH_DLG::UpdateEnabling() {
  const bool links = m_imageMap->isChecked();
  m_attachedDiagrams->setEnabled(links);
  m_underline->setEnabled(links);
}

// --- Multi-page options.

HTML_WIZARD_PAGE_OPTIONS_DLG::HTML_WIZARD_PAGE_OPTIONS_DLG(QWidget* parent)
    : HtmlWizardPageBase(kOptionsCaptionId, parent),
      m_allInOne(NamedControl(new QRadioButton(WizardText(kAllInOneId), this), 2188)),
      m_filePerPage(NamedControl(new QRadioButton(WizardText(kFilePerPageId), this), 2189)),
      m_thumbnails(NamedControl(new QRadioButton(WizardText(kThumbnailsId), this), 2190)),
      m_textLabels(NamedControl(new QRadioButton(WizardText(kTextLabelsId), this), 2191)),
      m_template(NamedControl(new QComboBox(this), 2192)),
      m_preview(NamedControl(new QLabel(this), 2193)) {
  // Two separate groups keep the choices independent: picking a page layout does not clear the
  // page-map style.
  auto* pages = new QButtonGroup(this);
  pages->addButton(m_allInOne);
  pages->addButton(m_filePerPage);
  auto* styles = new QButtonGroup(this);
  styles->addButton(m_thumbnails);
  styles->addButton(m_textLabels);
  Content()->addWidget(m_allInOne);
  Content()->addWidget(m_filePerPage);
  auto* styleGroup = new QGroupBox(WizardText(kPageMapStyleId), this);
  auto* styleRow = new QHBoxLayout(styleGroup);
  styleRow->addWidget(m_thumbnails);
  styleRow->addWidget(m_textLabels);
  Content()->addWidget(styleGroup);
  Content()->addWidget(new QLabel(WizardText(kSelectTemplateId), this));
  // The position in the list is the pageTemplate value, 0 to 3, that Load selects and Store reads
  // back.
  for (int i = 0; i < 4; ++i) m_template->addItem(WizardText(kFirstTemplateNameId + i));
  Content()->addWidget(m_template);
  auto* previewGroup = new QGroupBox(WizardText(kTemplatePreviewId), this);
  auto* previewRow = new QHBoxLayout(previewGroup);
  // The fixed size keeps the page from shifting when the preview is cleared.
  m_preview->setFixedSize(kTemplatePictureWidth, kTemplatePictureHeight);
  previewRow->addWidget(m_preview, 0, Qt::AlignCenter);
  Content()->addWidget(previewGroup);
  Content()->addStretch(1);
  connect(m_allInOne, &QRadioButton::clicked, this, &HTML_WIZARD_PAGE_OPTIONS_DLG::UpdateEnabling);
  connect(m_filePerPage, &QRadioButton::clicked, this, &HTML_WIZARD_PAGE_OPTIONS_DLG::UpdateEnabling);
  // Unlike clicked, this signal also follows setCurrentIndex, but not when the index stays the
  // same. Connecting after the items are added keeps the first automatic selection from reaching
  // ShowPreview.
  connect(m_template, &QComboBox::currentIndexChanged, this, &HTML_WIZARD_PAGE_OPTIONS_DLG::ShowPreview);
}

void HTML_WIZARD_PAGE_OPTIONS_DLG::Load(const HtmlExportOptions& options) {
  (options.filePerPage != 0 ? m_filePerPage : m_allInOne)->setChecked(true);
  (options.pageMapStyle != 0 ? m_thumbnails : m_textLabels)->setChecked(true);
  // Limits the value to the four list items: 7 selects template 3 and -2 selects template 0. Store
  // then writes the limited value.
  m_template->setCurrentIndex(qBound(0, options.pageTemplate, 3));
  // Needed when the selected index was already current, since the list then sends no signal.
  ShowPreview(m_template->currentIndex());
  UpdateEnabling();
}

// Style and template are stored with either page layout, so they are still there when one file per
// page is chosen again.
void HTML_WIZARD_PAGE_OPTIONS_DLG::Store(HtmlExportOptions& options) const {
  options.filePerPage = m_filePerPage->isChecked() ? 1 : 0;
  options.pageMapStyle = m_thumbnails->isChecked() ? 1 : 0;
  options.pageTemplate = m_template->currentIndex();
}

void HTML_WIZARD_PAGE_OPTIONS_DLG::initializePage() { UpdateEnabling(); }

void HTML_WIZARD_PAGE_OPTIONS_DLG::UpdateEnabling() {
  const bool perPage = m_filePerPage->isChecked();
  // The casts give the list one element type; a combo box and radio buttons side by side would
  // leave none to deduce.
  for (QWidget* control : {static_cast<QWidget*>(m_template), static_cast<QWidget*>(m_thumbnails),
                           static_cast<QWidget*>(m_textLabels)})
    control->setEnabled(perPage);
}

// Cuts one picture out of a horizontal strip: template 2 takes the 125 columns from x = 250. A
// missing strip, or the index -1 of a list without a selection, clears the preview.
void HTML_WIZARD_PAGE_OPTIONS_DLG::ShowPreview(int pageTemplate) {
  const QPixmap strip = ResourceBitmap(kTemplatePicturesId);
  if (strip.isNull() || pageTemplate < 0) {
    m_preview->clear();
    return;
  }
  m_preview->setPixmap(strip.copy(pageTemplate * kTemplatePictureWidth, 0, kTemplatePictureWidth, kTemplatePictureHeight));
}

// --- Graphics quality (never shown).

HTML_WIZARD_GRAPHICS_QUALITY_DLG::HTML_WIZARD_GRAPHICS_QUALITY_DLG(QWidget* parent)
    : HtmlWizardPageBase(kQualityCaptionId, parent) {
  auto* group = new QGroupBox(WizardText(kQualityGroupId), this);
  auto* buttons = new QVBoxLayout(group);
  // The values double as button ids, so idClicked delivers the quality itself and no position has
  // to be translated.
  const int values[] = {100, 75, 50};
  auto* choice = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(WizardText(kQualityHighId + i), group);
    // m_quality is 100 at this point, so the first button starts ticked.
    button->setChecked(values[i] == m_quality);
    choice->addButton(button, values[i]);
    buttons->addWidget(button);
  }
  connect(choice, &QButtonGroup::idClicked, this, [this](int value) { m_quality = value; });
  Content()->addWidget(group);
}

// --- Ready for output.

HTML_WIZARD_FINAL_PAGE_DLG::HTML_WIZARD_FINAL_PAGE_DLG(QWidget* parent)
    : HtmlWizardPageBase(kFinalCaptionId, parent), m_summary(NamedControl(new QPlainTextEdit(this), 2195)) {
  auto* text = new QLabel(WizardText(kFinalTextId), this);
  text->setWordWrap(true);
  Content()->addWidget(text);
  m_summary->setReadOnly(true);
  Content()->addWidget(m_summary, 1);
}

// Joins string table phrases without adding any separator, so spaces and line breaks have to come
// from the strings. It reads nothing but its argument and therefore works without a page or a
// sheet.
QString HTML_WIZARD_FINAL_PAGE_DLG::BuildSummary(const HtmlExportOptions& options) {
  QString text = SummaryText(0) + QDir::toNativeSeparators(options.outputFolder);
  text += SummaryText(1);
  // The two dependent options can be set while links are off, so they are listed inside this
  // branch alone.
  if (options.linkBoxesToDocuments != 0) {
    text += SummaryText(2);
    if (options.publishLinkedDocuments != 0) text += SummaryText(3);
    if (options.underlineAttachedBoxes != 0) text += SummaryText(4);
  } else {
    text += SummaryText(5);
  }
  text += SummaryText(6) + SummaryText(7);
  // 50 takes phrase 8 and 75 takes phrase 9; any other value, 100 included, takes phrase 10.
  text += SummaryText(options.quality == 50 ? 8 : options.quality == 75 ? 9 : 10);
  text += SummaryText(11);
  // With all pages in one file the summary ends here, since page-map style and template do not
  // apply.
  if (options.filePerPage == 0) return text + SummaryText(12);
  // One file per page with style 0 and template 2 adds the phrases 13, 14, 16, 17 and 19.
  text += SummaryText(13) + SummaryText(14) + SummaryText(options.pageMapStyle != 0 ? 15 : 16);
  text += SummaryText(17);
  // Template 0 and values outside 1 to 3 share phrase 21, so the phrases do not follow the
  // template numbers from the start.
  switch (options.pageTemplate) {
    case 1:
      return text + SummaryText(18);
    case 2:
      return text + SummaryText(19);
    case 3:
      return text + SummaryText(20);
    default:
      return text + SummaryText(21);
  }
}

// Going back, changing a choice and returning builds the text anew. GetChoices works on a copy, so
// showing the summary stores nothing in the program's options.
void HTML_WIZARD_FINAL_PAGE_DLG::initializePage() {
  // The edit breaks lines at "\n" alone.
  HTML_WIZARD* sheet = Sheet();
  if (!sheet) return;
  m_summary->setPlainText(BuildSummary(sheet->GetChoices()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // The summary is read from its first line.
  m_summary->moveCursor(QTextCursor::Start);
  m_summary->verticalScrollBar()->setValue(0);
}

// Empty until the page has been entered for the first time.
QString HTML_WIZARD_FINAL_PAGE_DLG::GetSummary() const { return m_summary->toPlainText(); }

}  // namespace vorrel

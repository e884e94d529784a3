#include "windows/output/html_wizard.h"

#include "engine/output/html_export_options.h"
#include "engine/output/html_page_generator.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/help_topic.h"
#include "windows/output/html_wizard_pages.h"
#include "windows/widgets/message_box_notice.h"

#include <QDir>

namespace vorrel {

namespace {
constexpr int kWizardTemplatesBrokenId = 6189;  // "Some templates are missing or corrupted..."
constexpr int kWizardNotRemovedId = 6154;       // "Unable to remove new directory"
// One help page covers every page of the wizard.
constexpr int kWizardHelpTopicId = 94634;  // "publishingtohtml.htm"
}  // namespace

HTML_WIZARD::HTML_WIZARD(const QString& documentPath, HtmlExportOptions& options, QWidget* parent, UserNotice* notice)
    : QWizard(parent),
      m_documentPath(documentPath),
      m_options(options),
      m_notice(notice),
      m_directory(new HTML_WIZARD_DIR_DLG(this)),
      m_attachments(new HTML_WIZARD_ATTACH_DLG(this)),
      m_pageOptions(new HTML_WIZARD_PAGE_OPTIONS_DLG(this)),
      m_final(new HTML_WIZARD_FINAL_PAGE_DLG(this)),
      m_quality(std::make_unique<HTML_WIZARD_GRAPHICS_QUALITY_DLG>()) {
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWizardStyle(QWizard::ClassicStyle);
  setOptions(QWizard::HaveFinishButtonOnEarlyPages | QWizard::HaveHelpButton | QWizard::NoBackButtonOnStartPage);
  setPage(kDirectoryPage, m_directory);
  setPage(kAttachmentsPage, m_attachments);
  setPage(kPageOptionsPage, m_pageOptions);
  setPage(kFinalPage, m_final);
  setStartId(kDirectoryPage);
  // The sheet has no caption of its own: each page's shows.
  connect(this, &QWizard::currentIdChanged, this, [this](int id) {
    if (QWizardPage* shown = page(id)) setWindowTitle(shown->title());
  });
  connect(this, &QWizard::helpRequested, this, &HTML_WIZARD::OnHelp);
  setWindowTitle(m_directory->title());
  // A damaged html folder is reported once; the built-in templates stand in.
  HtmlPageGenerator generator(nullptr);
  if (!generator.CheckTemplates()) Notice().ShowMessage(LoadResourceString(kWizardTemplatesBrokenId));
  SetDefaultFolder(documentPath);
  LoadOptions();
}

HTML_WIZARD::~HTML_WIZARD() = default;

void HTML_WIZARD::SetDefaultFolder(const QString& documentPath) {
  const qsizetype dot = documentPath.lastIndexOf(u'.');
  m_defaultFolder = dot > documentPath.lastIndexOf(u'/') ? documentPath.left(dot) : documentPath;
}

QString HTML_WIZARD::GetFolder() const { return m_directory->GetFolderText(); }

void HTML_WIZARD::LoadOptions() {
  m_directory->SetFolderText(m_defaultFolder);
  m_attachments->Load(m_options);
  m_pageOptions->Load(m_options);
}

HtmlExportOptions HTML_WIZARD::GetChoices() const {
  HtmlExportOptions choices = m_options;
  choices.outputFolder = QDir::cleanPath(GetFolder());
  m_attachments->Store(choices);
  m_pageOptions->Store(choices);
  choices.quality = m_quality->GetQuality();
  return choices;
}

void HTML_WIZARD::StoreOptions() { m_options = GetChoices(); }

void HTML_WIZARD::RemoveCreatedFolders() {
  // Deepest first, so that a folder made inside another one goes before it.
  for (qsizetype i = m_createdFolders.size() - 1; i >= 0; --i) {
    const QString& folder = m_createdFolders.at(i);
    if (!QDir(folder).exists()) continue;
    if (!QDir().rmdir(folder)) Notice().ShowMessage(LoadResourceString(kWizardNotRemovedId) + u'\n' + folder);
  }
  m_createdFolders.clear();
}

UserNotice& HTML_WIZARD::Notice() const { return *m_notice; }

void HTML_WIZARD::done(int result) {
  if (result != QDialog::Accepted) {
    m_cancelled = true;
    RemoveCreatedFolders();
    QWizard::done(result);
    return;
  }
  m_cancelled = false;
  m_finishing = true;
  const bool valid = validateCurrentPage();
  m_finishing = false;
  // A page that ended the wizard itself (a folder that could not be made)
  // has already closed it as cancelled.
  if (!valid || m_cancelled) return;
  StoreOptions();
  QDialog::done(result);
}

void HTML_WIZARD::OnHelp() { ShowHelpTopic(kWizardHelpTopicId); }

}  // namespace vorrel

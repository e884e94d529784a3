/*
 * Offers the export switches for one document and derives the output folder from its path. The
 * constructor sets the folder first and then builds the labels and check boxes from it and from
 * the caller's options. On OK, accept() stores the switches and the folder in those options, which
 * are held by reference and must outlive the dialog. Cancel changes nothing.
 */
#include "output/ui/html_wizard.h"

#include "output/html_export_options.h"
#include "platform/string_table.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kWizardTitleId = 92403;          // "HTML Output Wizard"
constexpr int kPublishLinkedId = 92404;  // "Publish linked documents"
constexpr int kLinkBoxesId = 92405;      // "Link boxes to their documents"
constexpr int kUploadId = 92406;         // "Upload the pages by FTP"
}  // namespace

HTML_WIZARD::HTML_WIZARD(const QString& documentPath, HtmlExportOptions& options, QWidget* parent)
    : QDialog(parent),
      m_documentPath(documentPath),
      m_options(options),
      m_publishLinked(new QCheckBox(LoadResourceString(kPublishLinkedId), this)),
      m_linkBoxes(new QCheckBox(LoadResourceString(kLinkBoxesId), this)),
      m_upload(new QCheckBox(LoadResourceString(kUploadId), this)) {
  setWindowTitle(LoadResourceString(kWizardTitleId));
  auto* layout = new QVBoxLayout(this);
  // Must come before the labels, as the second one shows m_folder.
  SetDefaultFolder(documentPath);
  layout->addWidget(new QLabel(QDir::toNativeSeparators(documentPath), this));
  // Native separators are for display only; m_folder keeps the form it was given.
  layout->addWidget(new QLabel(QDir::toNativeSeparators(m_folder), this));
  m_publishLinked->setChecked(options.publishLinkedDocuments != 0);
  m_linkBoxes->setChecked(options.linkBoxesToDocuments != 0);
  m_upload->setChecked(options.uploadByFtp != 0);
  for (QCheckBox* box : {m_publishLinked, m_linkBoxes, m_upload}) layout->addWidget(box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void HTML_WIZARD::SetDefaultFolder(const QString& documentPath) {
  // The folder named like the document, beside it.
  const qsizetype dot = documentPath.lastIndexOf(u'.');
  // A dot counts only after the last slash: "/docs/plan.x" gives "/docs/plan", but "/a.b/plan"
  // stays whole because its dot belongs to a directory. With neither, both searches give -1 and
  // the path is kept.
  m_folder = dot > documentPath.lastIndexOf(u'/') ? documentPath.left(dot) : documentPath;
}

void HTML_WIZARD::accept() {
  m_options.publishLinkedDocuments = m_publishLinked->isChecked() ? 1 : 0;
  m_options.linkBoxesToDocuments = m_linkBoxes->isChecked() ? 1 : 0;
  m_options.uploadByFtp = m_upload->isChecked() ? 1 : 0;
  // The folder is only recorded here; the dialog does not create it.
  m_options.outputFolder = m_folder;
  QDialog::accept();
}

}  // namespace vorrel

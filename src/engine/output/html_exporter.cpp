/*
 * Keeps the state of an HTML publication: its documents, the files written and those that failed.
 * StartRun opens a run, and Begin and End enclose each publication of a document's layers within
 * it. Write failures are gathered across the run and put into one message by DescribeFailures.
 */
#include "engine/output/html_exporter.h"

#include "engine/output/html_export_options.h"
#include "engine/output/html_file_names.h"
#include "engine/output/html_page_templates.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"

#include <QFile>

#include <array>

namespace vorrel {

namespace {

constexpr int kHtmlFailedFilesId = 94204;

// The file name serves for the program folder and the output; type and id find the built-in
// picture.
struct ArrowPicture {
  const char* fileName;
  const char* type;
  int id;
};
constexpr std::array<ArrowPicture, 8> kArrowPictures = {{
    {"upleft.gif", "HTML_UPLEFT_GIF", 456},
    {"up.gif", "HTML_UP_GIF", 457},
    {"upright.gif", "HTML_UPRIGHT_GIF", 458},
    {"left.gif", "HTML_LEFT_GIF", 459},
    {"right.gif", "HTML_RIGHT_GIF", 460},
    {"downleft.gif", "HTML_DOWNLEFT_GIF", 461},
    {"down.gif", "HTML_DOWN_GIF", 462},
    {"downright.gif", "HTML_DOWNRIGHT_GIF", 463},
}};

// A file that cannot be opened gives the same empty result as an empty one, and CopyArrowImages
// takes both as "not there".
QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

HtmlExporter::HtmlExporter() = default;

HtmlExporter::~HtmlExporter() = default;

void HtmlExporter::SetFolders(const QString& programFolder, const QString& temporaryFolder) {
  m_programFolder = programFolder;
  m_temporaryFolder = temporaryFolder;
}

void HtmlExporter::SetUp(const QString& firstDocument, bool followLinks) {
  m_firstDocument = firstDocument;
  m_documents.RemoveAll();
  m_documents.Add(firstDocument);
  m_documents.SetFollowLinks(followLinks ? 1 : 0);
  m_documents.CollectLinkedDocuments(1);
}

void HtmlExporter::StartRun(const QString& documentPath) {
  m_documentPath = documentPath;
  m_pages.clear();
  m_failedFiles.clear();
  // Comes after the lists are emptied, because the copied pictures are entered in m_pages.
  CopyArrowImages();
}

bool HtmlExporter::Begin(ViewController* controller) {
  // Any former publication is let go first, so after a false return no controller is bound.
  End();
  if (!controller || !controller->GetModel()) return false;
  m_controller = controller;
  m_completion = 1;
  return true;
}

void HtmlExporter::End() {
  RestoreUnderlines();
  m_controller = nullptr;
  m_hotSpots.clear();
}

void HtmlExporter::NoteWriteFailure(const QString& path) {
  // Begin sets the flag back to 1 but leaves the list alone, so the list still names failures of
  // earlier documents in the run.
  m_completion = 0;
  m_failedFiles.append(path);
}

QString HtmlExporter::DescribeFailures() const {
  if (m_failedFiles.isEmpty()) return QString();
  return LoadResourceString(kHtmlFailedFilesId) + u'\n' + m_failedFiles.join(u'\n');
}

void HtmlExporter::ClearPageImageNames() {
  m_pageImageNames.clear();
  m_pageImagePosition = 0;
}

QString HtmlExporter::AttachmentLink(const QString& path) const {
  if (!IsDocumentFileName(path)) return path;
  const HtmlExportOptions& options = GetHtmlExportOptions();
  // The 1 stands for the first layer, whose entry page the link opens.
  return HtmlEntryPageName(path, 1, options.filePerPage, options.pageTemplate);
}

void HtmlExporter::CopyArrowImages() {
  const QString folder = GetHtmlExportOptions().outputFolder;
  if (folder.isEmpty()) return;
  for (const ArrowPicture& arrow : kArrowPictures) {
    const QString name = QString::fromLatin1(arrow.fileName);
    QByteArray bytes;
    if (!m_programFolder.isEmpty()) bytes = ReadWholeFile(m_programFolder + QStringLiteral("/html/") + name);
    // Reached without a program folder too, or when its picture is missing or empty.
    if (bytes.isEmpty()) bytes = ReadWholeFile(HtmlResourcePath(arrow.type, arrow.id));
    // A picture that cannot be written is left out.
    const QString target = folder + u'/' + name;
    if (!bytes.isEmpty() && WriteWholeFile(target, bytes).Written()) AddToFileList(target);
  }
}

QStringList HtmlArrowPictureNames() {
  QStringList names;
  for (const ArrowPicture& arrow : kArrowPictures) names.append(QString::fromLatin1(arrow.fileName));
  return names;
}

HtmlExporter& GetHtmlExporter() {
  static HtmlExporter exporter;
  return exporter;
}

}  // namespace vorrel

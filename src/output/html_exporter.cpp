#include "output/html_exporter.h"

namespace vorrel {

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

HtmlExporter& GetHtmlExporter() {
  static HtmlExporter exporter;
  return exporter;
}

}  // namespace vorrel

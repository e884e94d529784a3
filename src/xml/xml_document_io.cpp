/*
 * Holds what one XML exchange shares: the document, the header and footer records, the notice and
 * the controller. Both exports go through BuildDocument first, which fails without a controller.
 */
#include "xml/xml_document_io.h"

#include "data/user_notice.h"
#include "view/view_controller.h"

namespace vorrel {

XmlDocumentIO::XmlDocumentIO(UserNotice* notice) : m_notice(notice) {
  // Both records have the same type; the kind tells them apart.
  m_header.kind = XmlHeaderFooter::kHeader;
  m_footer.kind = XmlHeaderFooter::kFooter;
}

XmlDocumentIO::~XmlDocumentIO() = default;

void XmlDocumentIO::ImportXml(const QString& path) { Q_UNUSED(path); }

void XmlDocumentIO::ImportXmlText(const QByteArray& text) { ReadFrom(text); }

bool XmlDocumentIO::ExportXml(const QString& path, ViewController* controller) {
  Q_UNUSED(path);
  return BuildDocument(controller);
}

QString XmlDocumentIO::ExportXmlText(ViewController* controller) {
  if (!BuildDocument(controller)) return {};
  // An indent of -1 adds no line breaks or blanks between the elements, so no whitespace is put
  // into the content.
  return m_document.toString(-1);
}

void XmlDocumentIO::ReadDocument() {}

void XmlDocumentIO::WriteDocument(QDomElement& root) { Q_UNUSED(root); }

void XmlDocumentIO::WriteLayer(int layerIndex, QDomElement& layer) {
  Q_UNUSED(layerIndex);
  Q_UNUSED(layer);
}

void XmlDocumentIO::BuildLinkTable() {}

void XmlDocumentIO::AddLinkTexts(XmlBoxTable& table) const { Q_UNUSED(table); }

bool XmlDocumentIO::BuildDocument(ViewController* controller) {
  // Stored even when null, so a failed call also replaces the controller of an earlier one.
  m_controller = controller;
  return controller != nullptr;
}

// Without a notice the message is dropped silently.
void XmlDocumentIO::Report(const QString& message) {
  if (m_notice) m_notice->ShowMessage(message);
}

void XmlDocumentIO::ReadFrom(const QByteArray& text) { Q_UNUSED(text); }

}  // namespace vorrel

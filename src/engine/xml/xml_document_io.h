#pragma once

// One run of the XML form of a document: an import reads a file into the
// context, whose per-layer tables and document-wide records the document's
// import command then applies through the view controller; an export writes
// every layer of a controller and the document-wide records to a file or a
// text. A context serves one run and owns what it read.

#include "engine/model/data_record.h"
#include "engine/util/text_run.h"
#include "engine/xml/xml_box_table.h"
#include "engine/xml/xml_data_field_list.h"
#include "engine/xml/xml_document_properties.h"
#include "engine/xml/xml_document_settings.h"
#include "engine/xml/xml_free_box_table.h"
#include "engine/xml/xml_free_line_table.h"
#include "engine/xml/xml_header_footer.h"
#include "engine/xml/xml_line_table.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

namespace vorrel {

class UserNotice;
class ViewController;
class XmlTextWriter;

class XmlDocumentIO {
 public:
  // How the last ImportXml ended.
  enum class ReadResult {
    kNotRun,
    kRead,           // the whole file was read
    kNotWellFormed,  // beeped; nothing read
    kNotADocument,   // the root names no document; nothing read
    kReadError,      // reading stopped; what was read stays and is applied
  };

  // The notice shows the messages and beeps; without one they go unseen.
  explicit XmlDocumentIO(UserNotice* notice = nullptr);
  ~XmlDocumentIO();
  XmlDocumentIO(const XmlDocumentIO&) = delete;
  XmlDocumentIO& operator=(const XmlDocumentIO&) = delete;

  void ImportXml(const QString& path);
  // The same from text already in memory (the control's documents).
  void ImportXmlText(const QByteArray& text);
  // Writes every layer of the controller; the last layer is current after.
  // Nothing happens without a controller. False when nothing was written.
  bool ExportXml(const QString& path, ViewController* controller);
  // The text ExportXml would write; empty without a controller.
  QString ExportXmlText(ViewController* controller);

  ReadResult GetReadResult() const { return m_readResult; }
  // True when the file was taken as a document (read whole or in part),
  // so its records are to be applied.
  bool WasRead() const { return m_readResult == ReadResult::kRead || m_readResult == ReadResult::kReadError; }

  // The per-layer arrays: entry i of each belongs to the i-th layer read.
  int GetLayerCount() const { return static_cast<int>(m_boxTables.size()); }
  const std::vector<qint32>& GetOrientations() const { return m_orientations; }
  const std::vector<std::unique_ptr<XmlBoxTable>>& GetBoxTables() const { return m_boxTables; }
  const std::vector<std::unique_ptr<XmlLineTable>>& GetLineTables() const { return m_lineTables; }
  const std::vector<std::unique_ptr<XmlFreeBoxTable>>& GetFreeBoxTables() const { return m_freeBoxTables; }
  const std::vector<std::unique_ptr<XmlFreeLineTable>>& GetFreeLineTables() const { return m_freeLineTables; }
  const std::vector<std::unique_ptr<TextRunArray>>& GetTitles() const { return m_titles; }

  XmlDocumentSettings& GetDocumentSettings() { return m_settings; }
  XmlDocumentProperties& GetDocumentProperties() { return m_properties; }
  XmlHeaderFooter& GetHeader() { return m_header; }
  XmlHeaderFooter& GetFooter() { return m_footer; }
  XmlDataFieldList& GetDataFields() { return m_dataFields; }
  // Export: one entry per LINK or LINKTO entry of every layer, with its
  // partner. Import: the link entries the boxes' options named, for the
  // document's link pass once every layer is built.
  std::vector<DataRecord>& GetLinkTable() { return m_linkTable; }

  // The frame's steps, open to the tests.
  void ReadDocument();
  void WriteDocument(XmlOut& root);
  void WriteLayer(int layerIndex, XmlOut& layer);
  void BuildLinkTable();
  // The LINK and LINKTO options of the layer's entries with a partner, by
  // the position of their box.
  std::multimap<int, XmlOptionItem> LinkOptions(int layerIndex) const;
  // A record per free shape, per free line of the current layer, in list
  // order.
  void CollectFreeBoxes(XmlFreeBoxTable& table) const;
  void CollectFreeLines(XmlFreeLineTable& table) const;

 private:
  // The controller's document through the writer; what Finish hands over.
  QString WriteText(ViewController* controller, XmlTextWriter& writer);
  void Report(const QString& message);
  void ReadFrom(const QByteArray& text);
  // Reads the file one list element at a time; false, with the context as
  // it was, where the whole DOM must decide.
  bool ReadStreamed(const QByteArray& text);

  XmlTree m_document;
  std::vector<qint32> m_orientations;
  std::vector<std::unique_ptr<XmlFreeLineTable>> m_freeLineTables;
  std::vector<std::unique_ptr<XmlFreeBoxTable>> m_freeBoxTables;
  std::vector<std::unique_ptr<XmlBoxTable>> m_boxTables;
  std::vector<std::unique_ptr<XmlLineTable>> m_lineTables;
  std::vector<std::unique_ptr<TextRunArray>> m_titles;
  XmlDocumentSettings m_settings;
  XmlDocumentProperties m_properties;
  XmlHeaderFooter m_header;
  XmlHeaderFooter m_footer;
  XmlDataFieldList m_dataFields;
  std::vector<DataRecord> m_linkTable;
  ViewController* m_controller = nullptr;
  UserNotice* m_notice = nullptr;
  ReadResult m_readResult = ReadResult::kNotRun;
};

}  // namespace vorrel

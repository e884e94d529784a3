// Imports of the other programs' files into a new document: dBase tables
// through the conversion library, documents of the embeddable control, and
// the old data block of a previous-version document.

#include "engine/data/import_v5_data_dialog.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/dbase_converter.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <QFile>

namespace vorrel {

namespace {

constexpr int kNoDataReaderId = 6632;

CZorbDoc::DataReaderFactory& DataReaderFactorySlot() {
  static CZorbDoc::DataReaderFactory factory;
  return factory;
}

}  // namespace

void CZorbDoc::SetDataReaderFactory(DataReaderFactory factory) { DataReaderFactorySlot() = std::move(factory); }

std::unique_ptr<ImportV5DataDialog> CZorbDoc::MakeDataReader(UserNotice* notice) {
  if (const DataReaderFactory& factory = DataReaderFactorySlot()) return factory(notice);
  return std::make_unique<ImportV5DataDialog>(notice);
}

int CZorbDoc::ImportDbaseFile(const QString& path, UserNotice* notice) {
  if (path.isEmpty()) return 0;
  QString script;
  {
    DbaseConverter converter(path, notice);
    // The work files are read only when they hold a diagram: after a failed
    // conversion the box file holds the library's error line instead.
    const int result = converter.Run();
    if (DbaseConverter::Succeeded(result)) {
      converter.ReadBoxFile();
      converter.ReadLinkFile();
      converter.CompleteTreeFromDepths();
      converter.DropEmptyScriptBox(result);
    }
    script = converter.BuildScript();
  }
  ApplyImportedScript(script);
  SetModifiedFlag(true);
  return 1;
}

int CZorbDoc::ImportControlDocument(const QString& path, UserNotice* notice) {
  // The control's file is the document stream alone; it is taken over only
  // when it was read whole.
  if (!LoadDocumentContents(path)) {
    if (notice) notice->ShowMessage(GetLastMessage());
    return 0;
  }
  InvalidateDiagramView();
  return 1;
}

void CZorbDoc::ImportPreviousVersionData() {
  LayerList& layers = GetLayers();
  const QString path = layers.GetLegacyDataWorkFile();
  if (path.isEmpty()) return;
  layers.SetLegacyDataWorkFile(QString());
  if (std::unique_ptr<ImportV5DataDialog> reader = MakeDataReader(m_notice)) {
    reader->SetWorkFile(path);
    reader->SetDiagram(&GetViewController());
    SendMessage(reader.get(), kMsgReadOldDataFile);
    if (MessageTarget* dataView = GetView(kDataView)) SendMessage(dataView, kMsgRefresh);
  } else if (m_notice) {
    m_notice->ShowMessage(LoadResourceString(kNoDataReaderId));
  }
  // The work file is read once: whatever happened, it goes.
  QFile::remove(path);
}

}  // namespace vorrel

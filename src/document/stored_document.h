#pragma once

// What the document stream holds beside the layers' own sections: the
// records of the whole document that travel with the first layer, and the
// OLE item part when it could not be read. The layers come first, in order.

#include "app/document_properties.h"
#include "output/page_layout.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace vorrel {

class DiagramModel;

// The view values of a document (directory entry 23).
struct DocumentViewValues {
  qint32 zoomPercent = 100;
  // The number of the next generated GOTO label.
  qint32 nextLabelNumber = 1;
  qint32 lastLayerNumber = 0;
  float zoomValue = -1.0f;
  qint32 zoomSet = 1;
};

class StoredDocument {
 public:
  StoredDocument();
  ~StoredDocument();
  StoredDocument(const StoredDocument&) = delete;
  StoredDocument& operator=(const StoredDocument&) = delete;

  // Before the layers are written: the user shapes that boxes use are
  // marked and the shared library renumbered, and each layer marks the
  // pictures it uses.
  void PrepareWrite();
  // After the whole stream was read: the custom colours and user shapes
  // read are taken over, and the boxes' user-shape codes follow the shapes
  // to the places they took in the library.
  void FinishRead();

  std::vector<std::unique_ptr<DiagramModel>> layers;
  PageLayout pageLayout;
  DocumentViewValues viewValues;
  DocumentProperties documentProperties;
  // The work spreadsheet as kept in memory: its own int32 size, then the
  // bytes; empty when there is none.
  QByteArray workSpreadsheet;
  // An OLE item part that could not be read, written back as it was.
  QByteArray keptOleItems;

  // Read from the first layer and taken over by the program only once the
  // whole stream was read, since they belong to the program rather than to
  // one document: the custom colours of the palette and the user shapes,
  // each as its section's bytes.
  QByteArray customColours;
  QByteArray userShapes;
};

}  // namespace vorrel

#pragma once

// The document: its layers with the records of the whole document, and
// their serialisation into the "Contents" stream. This is the engine part
// of the document class; its views, frame and commands join it in the
// windows.

#include "document/stored_document.h"
#include "view/view_zoom.h"

#include <QString>

#include <memory>

namespace vorrel {

class Archive;
class DiagramModel;

class CZorbDoc {
 public:
  CZorbDoc();
  ~CZorbDoc();
  CZorbDoc(const CZorbDoc&) = delete;
  CZorbDoc& operator=(const CZorbDoc&) = delete;

  // A new document holds one layer, "Layer 1" with the reference 1 and the
  // script "Title" followed by two line ends, which is current.
  bool OnNewDocument();

  // Storing writes the whole stream (the layers, their end mark, the OLE
  // items) at the archive's position. Loading reads a whole stream from the
  // archive's position; a stream that is refused or damaged leaves the
  // document as it was and false is returned with GetLastMessage set.
  bool Serialize(Archive& ar);
  // The document file: the stream "Contents" of a compound file; saving
  // replaces the file in one step. False with GetLastMessage set when the
  // file was not opened or not saved; the document is then unchanged.
  bool OnOpenDocument(const QString& path);
  bool OnSaveDocument(const QString& path);
  const QString& GetLastMessage() const { return m_lastMessage; }

  // The layers and the records of the whole document.
  StoredDocument& GetLayers() { return *m_layers; }
  int GetLayerCount() const { return static_cast<int>(m_layers->layers.size()); }
  // The current layer; the first layer after reading. Null without layers.
  DiagramModel* GetCurrentModel() const;
  int GetCurrentLayerIndex() const { return m_currentLayer; }
  void SetCurrentLayerIndex(int index);
  // Appends a layer named "Layer " and the next layer number, with that
  // number as its reference and the new-layer script; it becomes current.
  DiagramModel* AddLayer();

  // The zoom of the view that shows the document; saved with the first layer.
  ViewZoom& GetZoom() { return m_zoom; }
  // The version of the document last read, or of the last save.
  int GetLoadedFileVersion() const { return m_loadedVersion; }

 private:
  void BeforeStore();
  void AdoptRead(std::unique_ptr<StoredDocument> layers, int version);
  void CompileCurrentScript();
  bool Refuse(const QString& message);

  std::unique_ptr<StoredDocument> m_layers;
  int m_currentLayer = -1;
  ViewZoom m_zoom;
  int m_loadedVersion = 0;
  QString m_lastMessage;
};

}  // namespace vorrel

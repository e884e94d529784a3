#pragma once

// The document: its serialisation into the "Contents" stream and the new
// document. The layers with the records of the whole document are the view
// controller's; the document reaches them only through it. This is the
// engine part of the document class; its views, frame and commands join it
// in the windows.

#include "view/view_controller.h"

#include <QString>

namespace vorrel {

class Archive;
class DiagramModel;
class LayerList;
class UserNotice;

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

  // Box data and documents of other programs, read into this (new)
  // document. These types cannot be read yet: each tells the user so and
  // leaves the document empty. 0 when nothing was imported.
  int ImportCsvFile(const QString& path, UserNotice* notice);
  int ImportSpreadsheetFile(const QString& path, UserNotice* notice);
  int ImportDbaseFile(const QString& path, UserNotice* notice);
  int ImportControlDocument(const QString& path, UserNotice* notice);
  int ImportNotYetReadable(const QString& path, UserNotice* notice);

  // The controller of the document's first diagram view, which owns it; a
  // document without a view (tests, benchmarks, the viewer's previews) uses
  // one of its own. The view attaches its controller before the document is
  // made or read and detaches it before it goes.
  ViewController& GetViewController() { return m_viewController ? *m_viewController : m_ownController; }
  const ViewController& GetViewController() const { return m_viewController ? *m_viewController : m_ownController; }
  void AttachViewController(ViewController* controller) { m_viewController = controller; }
  LayerList& GetLayers() { return GetViewController().GetLayerList(); }
  // The current layer; the first layer after reading. Null without layers.
  DiagramModel* GetCurrentModel() const { return GetViewController().GetModel(); }

  // The name the windows show for the document (its file name once it has
  // one); the frame that opens or saves the document sets it.
  const QString& GetTitle() const { return m_title; }
  void SetTitle(const QString& title) { m_title = title; }

  // The zoom of the view that shows the document; saved with the first layer.
  ViewZoom& GetZoom() { return GetViewController().GetZoom(); }
  // The version of the document last read, or of the last save.
  int GetLoadedFileVersion() const { return m_loadedVersion; }

 private:
  void BeforeStore();
  void AdoptRead(std::unique_ptr<LayerList> layers, int version);
  void CompileCurrentScript();
  bool Refuse(const QString& message);

  ViewController m_ownController;
  ViewController* m_viewController = nullptr;
  int m_loadedVersion = 0;
  QString m_lastMessage;
  QString m_title;
};

}  // namespace vorrel

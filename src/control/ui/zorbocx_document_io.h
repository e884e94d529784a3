#pragma once

// How diagrams enter and leave the control, which has no document: the
// layers as the control's document stream in a plain file, a memory block
// or a caller's archive, a document file of the program, the XML form, and
// the preference set as a memory block. Every method reports failure by its
// result and the control's last-error code; bad input never changes the
// diagram, and a failed save keeps the file that was there.

#include "engine/platform/global_memory.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class Archive;
class CZorbocxCtrl;
class ViewController;
struct DocumentReadResult;

// The last-error codes of the document methods, string ids with their
// texts.
enum ZorbocxDocumentError : int {
  kZorbocxErrorCannotOpenStorage = 43000,
  kZorbocxErrorCannotOpenFile = 43001,
  kZorbocxErrorReadFromBlob = 43002,
  kZorbocxErrorInvalidArchive = 43003,
  kZorbocxErrorInvalidVersion = 43004,
  kZorbocxErrorDamagedDocument = 43005,
};

class ZorbocxDocumentIO {
 public:
  // What ReadFromFile answers after an XML import.
  static constexpr int kXmlImported = 7;

  explicit ZorbocxDocumentIO(CZorbocxCtrl& control) : m_control(control) {}

  // --- The control's document stream. The write step applies an Editor
  // text not yet applied first; the read step takes over the layers of a
  // sound stream and shows them, and refuses any other with its code, the
  // diagram as it was. consumed receives the bytes the document took.
  QByteArray WriteStream();
  int ReadStream(const QByteArray& contents, qint64* consumed = nullptr);

  // A document file of the program or a file SaveToFile wrote (0), or an
  // XML document by its extension (7); -1 on failure. The file is only
  // read.
  int ReadFromFile(const QString& path);
  // The same, then the current layer is built again from its statements.
  int ReadVorrelDocument(const QString& path);
  // The document stream alone, written whole or not at all; 0 or -1.
  int SaveToFile(const QString& path);
  // A new block holding the stream, which the caller frees; 0 when none
  // could be made.
  GlobalMemory::Handle SaveToBlob();
  // The block stays the caller's; 0 or -1.
  int ReadFromBlob(GlobalMemory::Handle blob);
  // At the archive's position, which moves past the stream; 0 or -1.
  int WriteToArchive(Archive* archive);
  int ReadArchive(Archive* archive);

  // The preference set of the control in the form of a preference file.
  GlobalMemory::Handle GetDefaultSettings();
  // -1, leaving the last error alone, for a null or unknown block and for
  // one that holds no preference set.
  int SetDefaultSettings(GlobalMemory::Handle blob);

  // The XML form of every layer; the layer current before is current
  // again after.
  bool ExportToXml(const QString& path);
  QString GetXml();
  // The layers of an XML document: the first into the current layer, each
  // further one into a new layer. False when the file is no such document.
  bool ImportXml(const QString& path);

 private:
  ViewController* Controller() const;
  void Fail(int code);
  int Refuse(const DocumentReadResult& read);
  // After the layers changed: Editor, views and the tool bar follow.
  void ShowReadDocument();
  // The diagram view at the first screen of the read document.
  void ShowDiagramStart();
  // The Editor's text into the current layer before the layers are
  // written.
  void ReadEditorText();
  // The same, and the current layer's statements compiled from it.
  void CompileEditorText();

  CZorbocxCtrl& m_control;
};

}  // namespace vorrel

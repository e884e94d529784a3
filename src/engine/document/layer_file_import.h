#pragma once

// Layers of another document file read into an open diagram, through the
// document reader.

#include <QByteArray>
#include <QString>

#include <memory>

namespace vorrel {

class LayerList;
class ViewController;

// The layers of a document stream; null when the stream is damaged or is no
// sound document, or holds no layer.
std::unique_ptr<LayerList> ReadImportableLayers(const QByteArray& contents);

// ViewController::ImportDocumentFile with the document reader: 1 when the
// layers were read in, 0 (with the message shown) when nothing changed.
int ImportDocumentFile(ViewController& controller, const QString& path, int renumber, int mark);

}  // namespace vorrel

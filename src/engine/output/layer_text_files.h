#pragma once

// The script of a layer as a text file, and the names of the per-layer
// files of an HTML publication.

#include <QString>

namespace vorrel {

class ViewController;

// Writes the current layer's script: file type kFileTypeText takes the
// Editor's text, kFileTypeOldRelease the script regenerated for export
// after the layer is brought up to date, any other type nothing. UTF-8 with
// CR LF line ends, one per line end however the text ended its lines.
// Written whole or not at all: 0, or -1 when the file cannot be written,
// with the reason in failure when given.
int WriteScriptTextFile(ViewController& controller, const QString& path, int fileType, QString* failure = nullptr);

// "layer00" with its last characters replaced by the number: 5 gives
// layer05, 123 gives laye123.
QString MakeLayerFileName(int layerNumber);

// The page file of one layer of a publication: the path's file name
// without its extension, "_", MakeLayerFileName, ".HTML".
QString MakeLayerHtmlFileName(const QString& path, int layerNumber);

}  // namespace vorrel

#pragma once

// The clipboard forms of diagram objects: the program's private block (the
// object kind, the count and each selected object's archive form) under a
// MIME type of the program's own, the text form of copied boxes, and the
// pictures a paste takes when no private block is offered.

#include <QByteArray>
#include <QString>

class QMimeData;

namespace vorrel {

class BoxList;

// The MIME type of the private block, made once from the format's name.
const QString& GetPrivateClipboardFormat();

// A private block's object kind (its first 32-bit value), -1 when the block
// is too short to hold one.
int GetClipboardBlockKind(const QByteArray& block);

bool HasPrivateClipboardBlock(const QMimeData* mime);
// A picture a paste can take as a picture shape: a metafile, an SVG drawing
// or an image.
bool HasClipboardPicture(const QMimeData* mime);
// Paste is offered for a private block while at most one object is
// selected, and for a picture always.
bool CanPasteFrom(const QMimeData* mime, int selectedCount);

// The selected boxes in the order of the box index, one line each: a tab
// per level below the top, the text, then CR LF.
QString SelectedBoxesAsText(BoxList& boxes);

}  // namespace vorrel

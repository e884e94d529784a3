/*
 * Decides what a paste can take from the clipboard and builds the text form of copied boxes. The
 * private format's name is the key by which blocks are recognised.
 */
#include "engine/view/diagram_clipboard.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/picture.h"
#include "engine/platform/string_table.h"

#include <QMimeData>
#include <QtEndian>

namespace vorrel {

namespace {
// "Vorrel Clipboard Internal Format".
constexpr int kPrivateFormatNameId = 6020;
const QString kSvgMimeType = QStringLiteral("image/svg+xml");

QString MakePrivateFormat() {
  QString name = LoadResourceString(kPrivateFormatNameId).simplified().toLower();
  name.replace(u' ', u'-');
  // "Vorrel Clipboard Internal Format" becomes application/x-vorrel-clipboard-internal-format.
  return QStringLiteral("application/x-") + name;
}
}  // namespace

const QString& GetPrivateClipboardFormat() {
  // Built on the first call and kept, so the string table must be available by then.
  static const QString format = MakePrivateFormat();
  return format;
}

int GetClipboardBlockKind(const QByteArray& block) {
  if (block.size() < 4) return -1;
  // The size check above guards this four-byte read; the byte order is fixed, whatever the
  // machine.
  return qFromLittleEndian<qint32>(block.constData());
}

bool HasPrivateClipboardBlock(const QMimeData* mime) { return mime && mime->hasFormat(GetPrivateClipboardFormat()); }

bool HasClipboardPicture(const QMimeData* mime) {
  return mime && (mime->hasFormat(QString::fromLatin1(kEnhancedMetafileMimeType)) || mime->hasFormat(kSvgMimeType) ||
                  mime->hasImage());
}

bool CanPasteFrom(const QMimeData* mime, int selectedCount) {
  // With two objects selected a private block alone is refused, but a picture beside it still
  // allows the paste.
  return (HasPrivateClipboardBlock(mime) && selectedCount <= 1) || HasClipboardPicture(mime);
}

QString SelectedBoxesAsText(BoxList& boxes) {
  QString text;
  for (const Box* box : boxes.GetBoxes()) {
    if (!box->IsSelected()) continue;
    text += QString(box->GetDepth(), u'\t');
    text += box->GetText();
    text += QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace vorrel

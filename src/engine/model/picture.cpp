/*
 * Holds a picture as the encoded bytes of its file or metafile and decodes them when it is drawn.
 * Loading, the clipboard and the archive all end in SetData, which drops what was decoded from the
 * former bytes, and SetKind, which decides how Draw reads the new ones. Draw sends image files to
 * DrawImage and other kinds to DrawMetafile; both fill caches on first use and draw directly or,
 * when RasterizePictures says so, through an opaque bitmap. Image decoding and the metafile
 * preview share m_decoded, so a change between those kinds needs a SetData.
 */
#include "engine/model/picture.h"

#include "engine/platform/archive.h"
#include "engine/platform/cdc.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/metafile_file.h"
#include "engine/util/metafile_player.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace vorrel {

namespace {

// The off-screen bitmap of an export is never larger than this on a side;
// the device context stretches it over the rest.
constexpr int kMaxBitmapSide = 8192;

// Success needs a clean open, no read error and as many bytes as the file's size, so a partly read
// file counts as failed.
QByteArray ReadWholeFile(const QString& path, bool* ok) {
  QFile file(path);
  *ok = false;
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  *ok = file.error() == QFileDevice::NoError && bytes.size() == file.size();
  return bytes;
}

}  // namespace

Picture::Picture() = default;

Picture::Picture(QByteArray data, int format) : m_data(std::move(data)) { SetKind(static_cast<quint8>(format)); }

Picture::~Picture() = default;

// Every cache derived from m_data must be reset here, or Draw would go on showing the former
// picture.
void Picture::SetData(QByteArray data) {
  m_data = std::move(data);
  m_decoded = QImage();
  m_decodedValid = false;
  m_drawing.reset();
  m_drawingValid = false;
  m_drawn = QImage();
}

void Picture::Allocate(qint64 n) { SetData(n > 0 ? QByteArray(n, '\0') : QByteArray()); }

void Picture::FreeData() { SetData({}); }

void Picture::CopyFrom(const Picture* other) {
  if (!other) return;
  SetKind(other->GetKind());
  // QByteArray shares its bytes until one side changes them, so many pictures can hold the same
  // data cheaply.
  SetData(other->m_data);
}

int Picture::IsSameData(const Picture* other) const { return other && other->m_data == m_data ? 1 : 0; }

// A failed read empties the picture; the former data is not kept.
int Picture::ReadFileBytes(const QString& path) {
  bool ok = false;
  QByteArray bytes = ReadWholeFile(path, &ok);
  SetData(ok ? std::move(bytes) : QByteArray());
  SetKind(kImageFilePicture);
  return ok ? 1 : 0;
}

int Picture::LoadEmfFile(const QString& path, UserNotice* notice) {
  Size size;
  QByteArray bytes = LoadMetafileFile(path, &size, notice);
  // Returning before SetData leaves the former picture whole when the file cannot be loaded,
  // unlike ReadFileBytes.
  if (bytes.isEmpty()) return 0;
  SetData(std::move(bytes));
  SetKind(kEnhancedMetafilePicture);
  m_boundsSize = EnhancedMetafile::GetBoundsSize(m_data);
  return 1;
}

int Picture::LoadWmfFile(const QString& path, UserNotice* notice) {
  // The loader tells the forms apart by their headers, whatever the name.
  return LoadEmfFile(path, notice);
}

int Picture::LoadBitmapFile(const QString& path) {
  m_sourcePath = path;
  const int read = ReadFileBytes(path);
  const int valid = read ? ValidateImage() : 0;
  SetKind(kImageFilePicture);
  return read && valid ? 1 : 0;
}

int Picture::LoadJpegFile(const QString& path) {
  m_sourcePath = path;
  // Bytes that were read but cannot be decoded give 0 and still stay in m_data.
  return ReadFileBytes(path) && ValidateImage() ? 1 : 0;
}

int Picture::LoadImageFile(const QString& path) { return LoadJpegFile(path); }

QImage Picture::LoadImage() const {
  if (m_data.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(m_data);
  buffer.open(QIODevice::ReadOnly);
  // No format is named, so the reader finds it from the bytes; this is why one loader serves all
  // image files.
  QImageReader reader(&buffer);
  return reader.read();
}

// Decodes the whole image and throws it away; the cache that DrawImage uses is not filled.
int Picture::ValidateImage() const { return LoadImage().isNull() ? 0 : 1; }

Size Picture::GetImageSize() const {
  if (m_data.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(m_data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QSize size = reader.size();
  // Readers that cannot tell the size without decoding.
  if (!size.isValid()) size = reader.read().size();
  return size.isValid() ? Size(size.width(), size.height()) : Size();
}

// Tries the richest form first: metafile, SVG, then plain image. A bad metafile ends the search
// with 0, while a bad SVG is freed and the image is tried next.
int Picture::FromClipboard(const QMimeData* mime) {
  if (!mime) return 0;
  const QString emf = QString::fromLatin1(kEnhancedMetafileMimeType);
  if (mime->hasFormat(emf)) {
    const QByteArray bytes = mime->data(emf);
    if (!EnhancedMetafile::IsEnhancedMetafile(bytes)) return 0;
    // The clipboard may hand over more bytes than the metafile has, so the data is cut to its
    // stored length.
    SetData(bytes.left(EnhancedMetafile::GetStoredLength(bytes)));
    SetKind(kEnhancedMetafilePicture);
    m_boundsSize = EnhancedMetafile::GetBoundsSize(m_data);
    return 1;
  }
  // This desktop's clipboards carry no metafiles: drawings come as SVG and
  // everything else as an image, which is kept as PNG file bytes.
  const QString svg = QStringLiteral("image/svg+xml");
  if (mime->hasFormat(svg)) {
    SetData(mime->data(svg));
    SetKind(kImageFilePicture);
    if (ValidateImage()) return 1;
    FreeData();
  }
  if (!mime->hasImage()) return 0;
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  if (image.isNull()) return 0;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return 0;
  SetData(png);
  SetKind(kImageFilePicture);
  return 1;
}

const QImage& Picture::GetMetafilePreview() const {
  if (!m_decodedValid) {
    m_decoded = EnhancedMetafile::RenderPreview(m_data);
    // Set even when the preview is null, so a failed decode is not repeated at each drawing.
    m_decodedValid = true;
  }
  return m_decoded;
}

// The renderer belongs to the picture, and SetData destroys it. Null means the metafile could not
// be converted, which is also remembered.
QSvgRenderer* Picture::GetMetafileDrawing() const {
  if (!m_drawingValid) {
    m_drawingValid = true;
    const QByteArray svg = ConvertEnhancedMetafileToSvg(m_data);
    if (!svg.isEmpty()) {
      auto renderer = std::make_unique<QSvgRenderer>(svg);
      if (renderer->isValid()) m_drawing = std::move(renderer);
    }
  }
  return m_drawing.get();
}

void Picture::Draw(CDC* dc, const Rect& rect) const {
  if (!dc || m_data.isEmpty()) return;
  // Only the screen skips hidden pictures; other render modes draw them regardless.
  if (RenderMode() == kRenderScreen && !dc->RectVisible(rect)) return;
  if (GetKind() == kImageFilePicture || GetKind() == kImageFileReadPicture) {
    DrawImage(dc, rect);
  } else {
    DrawMetafile(dc, rect);
  }
}

void Picture::DrawImage(CDC* dc, const Rect& rect) const {
  if (!m_decodedValid) {
    m_decoded = LoadImage();
    m_decodedValid = true;
  }
  if (m_decoded.isNull()) return;
  if (RasterizePictures()) {
    DrawViaBitmap(dc, rect, m_decoded);
  } else {
    dc->DrawImage(rect, m_decoded);
  }
}

void Picture::DrawMetafile(CDC* dc, const Rect& rect) const {
  if (QSvgRenderer* drawing = GetMetafileDrawing()) {
    // The conversion works on a copy because the drawing below still needs the logical rect.
    Rect device = rect;
    dc->LPtoDP(&device);
    // A mapping with a flipped axis gives negative extents, hence the absolute values. A device
    // area of 10000 by 200 is rendered at 8192 by 200 and stretched over the rect.
    const QSize size(std::min(std::abs(device.Width()), kMaxBitmapSide),
                     std::min(std::abs(device.Height()), kMaxBitmapSide));
    if (size.isEmpty()) return;
    // Pictures are drawn at one size again and again (many boxes share one),
    // so the last drawing is kept for the next.
    if (m_drawn.size() != size) {
      // SetData leaves m_drawn empty, so new data also fails the size test and gets here. Only one
      // size is kept; a picture shown at two sizes in turn is rendered each time.
      m_drawn = QImage(size, QImage::Format_ARGB32_Premultiplied);
      // A new QImage has undefined pixels; the transparent fill also lets the background show
      // through where nothing is drawn.
      m_drawn.fill(Qt::transparent);
      QPainter painter(&m_drawn);
      painter.setRenderHint(QPainter::Antialiasing);
      drawing->render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    if (RasterizePictures()) {
      DrawViaBitmap(dc, rect, m_drawn);
    } else {
      dc->DrawImage(rect, m_drawn);
    }
    return;
  }
  // A drawing that cannot be played still shows the bitmaps it carries.
  const QImage& preview = GetMetafilePreview();
  if (preview.isNull()) return;
  if (RasterizePictures()) {
    DrawViaBitmap(dc, rect, preview);
  } else {
    dc->DrawImage(rect, preview);
  }
}

void Picture::DrawViaBitmap(CDC* dc, const Rect& rect, const QImage& image) {
  const int w = rect.Width();
  const int h = rect.Height();
  if (w <= 0 || h <= 0) return;
  // Sized from the logical rect, not from device pixels as in DrawMetafile. The format has no
  // alpha, so transparent parts of the image come out white.
  QImage bitmap(std::min(w, kMaxBitmapSide), std::min(h, kMaxBitmapSide), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // The inner block ends the painter before the bitmap is handed to the device context.
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(bitmap.rect(), image);
  }
  dc->DrawImage(Rect(rect.left, rect.top, rect.left + w, rect.top + h), bitmap);
}

void WritePicture(Archive& ar, const Picture& picture) {
  ar.WriteUInt32(picture.GetSize());
  ar.WriteBytes(picture.GetData());
  ar.WriteInt32(picture.GetId());
  ar.WriteInt32(picture.GetKind());
}

// Takes the fields in WritePicture's order: size, bytes, id, kind. The size is checked against the
// archive before the bytes are read, and only the low 8 bits of the stored kind are kept.
void ReadPicture(Archive& ar, Picture& picture) {
  const quint32 size = ar.ReadUInt32();
  ar.CheckCount(size, 1);
  picture.SetData(ar.ReadBytes(size));
  picture.SetId(ar.ReadInt32());
  picture.SetKind(static_cast<quint8>(ar.ReadInt32()));
}

}  // namespace vorrel

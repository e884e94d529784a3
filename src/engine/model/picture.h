#pragma once

// One picture that boxes and free shapes show: an enhanced metafile or the
// bytes of an image file, kept exactly as they came so that a document gives
// them back unchanged. The picture's id is its position number in its list
// and its format is its kind byte; it is never drawn through the object
// virtuals but by its list.

#include "engine/model/diagram_object.h"
#include "engine/platform/geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QMimeData;
class QSvgRenderer;

namespace vorrel {

class Archive;
class CDC;
class UserNotice;

// The kind byte of a picture.
enum PictureFormat : quint8 {
  kNoPictureFormat = 0,
  kEnhancedMetafilePicture = 1,
  kImageFilePicture = 2,
  kImageFileReadPicture = 3,  // read from files; handled exactly as 2
};

// The clipboard form of an enhanced metafile on this desktop.
inline constexpr char kEnhancedMetafileMimeType[] = "image/x-emf";

class Picture : public DiagramObject {
 public:
  Picture();
  // Takes the bytes over; the id starts at 0.
  Picture(QByteArray data, int format);
  ~Picture() override;

  int GetId() const { return GetPosition(); }
  void SetId(int id) { SetPosition(id); }
  quint32 GetSize() const { return static_cast<quint32>(m_data.size()); }
  const QByteArray& GetData() const { return m_data; }
  bool HasData() const { return !m_data.isEmpty(); }
  Size GetBoundsSize() const { return m_boundsSize; }
  const QString& GetSourcePath() const { return m_sourcePath; }

  // Takes the bytes in place of the old data.
  void SetData(QByteArray data);
  // n zeroed bytes in place of the old data; none for n <= 0.
  void Allocate(qint64 n);
  // No data afterwards; the size follows the data, so a picture is never
  // stored with a size its bytes do not have.
  void FreeData();
  void CopyFrom(const Picture* other);
  // 1 when both hold the same bytes; 0 for null.
  int IsSameData(const Picture* other) const;

  // The loaders give 1 on success. Both metafile loaders take enhanced,
  // plain and placeable Windows metafiles; Windows metafiles are converted
  // into enhanced ones, the form every metafile picture keeps. The notice,
  // when given, hears why a file was refused.
  int LoadEmfFile(const QString& path, UserNotice* notice = nullptr);
  int LoadWmfFile(const QString& path, UserNotice* notice = nullptr);
  int LoadBitmapFile(const QString& path);
  int LoadJpegFile(const QString& path);
  // Any image file the image readers take (PNG, GIF, TIFF beside bitmaps and
  // JPEG); stored as the file's bytes like the two above.
  int LoadImageFile(const QString& path);
  int ReadFileBytes(const QString& path);
  // 1 when the data decodes as an image.
  int ValidateImage() const;
  // The decoded image; null when the data does not decode.
  QImage LoadImage() const;
  Size GetImageSize() const;
  // Takes the enhanced metafile that the clipboard data offers, else its
  // SVG drawing or its image; 1 on success.
  int FromClipboard(const QMimeData* mime);
  // The bitmaps a metafile picture carries, drawn where it places them;
  // null when it carries none. Shown when the drawing cannot be played.
  const QImage& GetMetafilePreview() const;
  // The metafile's drawing, converted once and kept; null when it cannot be
  // played.
  QSvgRenderer* GetMetafileDrawing() const;

  using DiagramObject::Draw;
  void Draw(CDC* dc, const Rect& rect) const;

 private:
  void DrawImage(CDC* dc, const Rect& rect) const;
  void DrawMetafile(CDC* dc, const Rect& rect) const;
  // Draws through a white off-screen bitmap of the rectangle's size, as
  // exports into metafiles and image files need.
  static void DrawViaBitmap(CDC* dc, const Rect& rect, const QImage& image);

  QByteArray m_data;
  Size m_boundsSize;
  QString m_sourcePath;
  // Decoded forms, made when first drawn and dropped with the data.
  mutable QImage m_decoded;
  mutable bool m_decodedValid = false;
  mutable std::unique_ptr<QSvgRenderer> m_drawing;
  mutable bool m_drawingValid = false;
  mutable QImage m_drawn;
};

// The stored record: uint32 size, the bytes, int32 id, int32 format.
void WritePicture(Archive& ar, const Picture& picture);
// A damaged size raises ArchiveError before anything is allocated.
void ReadPicture(Archive& ar, Picture& picture);

}  // namespace vorrel

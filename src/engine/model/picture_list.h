#pragma once

// The pictures of one layer, numbered by ids that boxes and free shapes hold
// (0 or less means no picture). Identical pictures are stored once, and a
// layer writes only the pictures its objects use.
//
// One further list, shared by the whole program, holds the pictures of the
// user-defined shapes; its pictures are addressed by position, so its ids
// are renumbered to the positions after every read and before every write.

#include "engine/model/object_list.h"
#include "engine/model/picture.h"

#include <QString>

#include <memory>
#include <vector>

class QMimeData;

namespace vorrel {

class Archive;
class CDC;
class UserNotice;

class PictureList : public ObjectList {
 public:
  explicit PictureList(DiagramModel* model = nullptr) : ObjectList(model) {}

  Picture* First() { return AsPicture(ObjectList::First()); }
  Picture* Next() { return AsPicture(ObjectList::Next()); }
  Picture* SetPosition(int n) { return AsPicture(ObjectList::SetPosition(n)); }

  int GetNextId() const { return m_nextId; }
  void SetNextId(int id) { m_nextId = id; }
  // (stored id, position) pairs of the last read of the shared list, or
  // (position, 0) pairs of its last PrepareWrite.
  const std::vector<Point>& GetIdMap() const { return m_idMap; }
  void ClearIdMap() { m_idMap.clear(); }

  // Null when no picture has the id.
  Picture* FindById(int id);
  // The id of the first picture with the same data; -1 when none.
  int FindSame(const Picture* picture);
  // The id of an equal picture already held (the given one is then
  // dropped), or the new id the picture is appended with.
  int AddUnique(std::unique_ptr<Picture> picture);
  // Appended without looking for an equal picture; gives the new id.
  int AddFromBits(QByteArray data, int format);

  // The enhanced metafile the clipboard data offers, stored once; 0 when it
  // offers none (the window that pasted tells the user).
  int PasteFromClipboard(const QMimeData* mime);
  int PasteFromClipboard();
  // The file's type comes from its extension; an extension outside the
  // picture types that names an image format the readers know loads as an
  // image file. 0 for an unknown one.
  int LoadFromFile(const QString& path, UserNotice* notice = nullptr);
  // A new picture loaded by file type code; the id of AddUnique, or 0 when
  // the file does not load or the type has no loader.
  int LoadPicture(const QString& path, int type, UserNotice* notice = nullptr);

  void DrawById(CDC* dc, const Rect& rect, int id);
  // The picture at position n; the shape library draws user shapes so.
  void DrawByPosition(CDC* dc, const Rect& rect, int n);

  // The shared list's section: renumbers, then remembers the marked pictures
  // in the id map.
  void PrepareWrite();
  // int32 count of the id map, then the marked pictures with their positions.
  void Write(Archive& ar);
  // Adds the pictures of a document's section that the list does not hold
  // yet and records in the id map where each stored id went.
  void Read(Archive& ar);

 private:
  static Picture* AsPicture(DiagramObject* o) { return static_cast<Picture*>(o); }

  std::vector<Point> m_idMap;
  int m_nextId = 1;
};

// The picture section of a layer, also the whole user-shape file: int32
// count of the marked pictures, int32 next id, then their records. All
// pictures are marked again afterwards.
void WritePictures(Archive& ar, PictureList& list);
// Appends the section's pictures; a count of 0 or less reads nothing more.
void ReadPictures(Archive& ar, PictureList& list);

// The program's shared list of user-shape pictures.
PictureList& UserShapePictures();

}  // namespace vorrel

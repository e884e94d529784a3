/*
 * Adds pictures under running ids, finds equal ones by their bytes, and moves them in and out of
 * files. Pictures pasted or loaded from a file pass through AddUnique; drawing looks them up by id
 * or position. WritePictures and ReadPictures keep the ids as they are, while PrepareWrite, Write
 * and Read turn ids into positions and note them in the id map. PrepareWrite has to run before
 * Write, which takes its count from that map. First and Next move the list's one cursor, so a
 * lookup inside a walk would disturb it.
 */
#include "engine/model/picture_list.h"

#include "engine/platform/archive.h"
#include "engine/util/file_filter_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {

// Size, id and format of a record without data.
constexpr int kMinPictureRecordSize = 12;

}  // namespace

Picture* PictureList::FindById(int id) {
  // A found picture stays the current one, so asking for the same id again ends here without a
  // walk.
  if (Picture* current = AsPicture(GetCurrent()); current && current->GetId() == id) return current;
  for (Picture* p = First(); p; p = Next()) {
    if (p->GetId() == id) return p;
  }
  return nullptr;
}

int PictureList::FindSame(const Picture* picture) {
  for (Picture* p = First(); p; p = Next()) {
    if (p->IsSameData(picture)) return p->GetId();
  }
  return -1;
}

int PictureList::AddUnique(std::unique_ptr<Picture> picture) {
  if (!picture) return 0;
  const int same = FindSame(picture.get());
  if (same != -1) return same;
  // Taken only after the search, so a duplicate uses up no id: with next id 5, a new picture gets
  // 5, while one equal to picture 2 gives 2 and leaves 5 free.
  const int id = m_nextId++;
  picture->SetId(id);
  Add(picture.release());
  return id;
}

int PictureList::AddFromBits(QByteArray data, int format) {
  auto picture = std::make_unique<Picture>(std::move(data), format);
  const int id = m_nextId++;
  picture->SetId(id);
  Add(picture.release());
  return id;
}

int PictureList::PasteFromClipboard(const QMimeData* mime) {
  auto picture = std::make_unique<Picture>();
  if (!picture->FromClipboard(mime)) return 0;
  return AddUnique(std::move(picture));
}

int PictureList::PasteFromClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? PasteFromClipboard(clipboard->mimeData()) : 0;
}

int PictureList::LoadFromFile(const QString& path, UserNotice* notice) {
  const int type = FileFilterList(FileFilterList::kPictures).GetFileType(path);
  if (type != kFileTypeNone) return LoadPicture(path, type, notice);
  // Image files beyond the dialog's types (PNG, GIF, ...) load as any image.
  const QByteArray extension = FileFilterList::GetExtensionOf(path).toLower().toLatin1();
  if (extension.isEmpty() || !QImageReader::supportedImageFormats().contains(extension)) return 0;
  auto picture = std::make_unique<Picture>();
  return picture->LoadImageFile(path) ? AddUnique(std::move(picture)) : 0;
}

int PictureList::LoadPicture(const QString& path, int type, UserNotice* notice) {
  auto picture = std::make_unique<Picture>();
  int loaded = 0;
  switch (type) {
    case kFileTypeWindowsMetafile:
      loaded = picture->LoadWmfFile(path, notice);
      break;
    case kFileTypeEnhancedMetafile:
      loaded = picture->LoadEmfFile(path, notice);
      break;
    case kFileTypeBitmap:
      loaded = picture->LoadBitmapFile(path);
      break;
    case kFileTypeJpeg:
      loaded = picture->LoadJpegFile(path);
      break;
    case kFileTypeTiff:
    case kFileTypeTif:
      loaded = picture->LoadImageFile(path);
      break;
    default:
      break;
  }
  return loaded ? AddUnique(std::move(picture)) : 0;
}

void PictureList::DrawById(CDC* dc, const Rect& rect, int id) {
  if (const Picture* p = FindById(id)) p->Draw(dc, rect);
}

void PictureList::DrawByPosition(CDC* dc, const Rect& rect, int n) {
  if (n < 0) return;
  if (const Picture* p = SetPosition(n)) p->Draw(dc, rect);
}

void PictureList::PrepareWrite() {
  // Ids must equal positions before the map collects them: with positions 1 and 3 marked, it
  // becomes (1, 0), (3, 0).
  RenumberObjects();
  m_idMap.clear();
  for (Picture* p = First(); p; p = Next()) {
    if (p->IsMarked()) m_idMap.emplace_back(p->GetId(), 0);
  }
}

void PictureList::Write(Archive& ar) {
  // The marks must not change after PrepareWrite, or this count would differ from the number of
  // records that follow.
  ar.WriteInt32(static_cast<qint32>(m_idMap.size()));
  for (Picture* p = First(); p; p = Next()) {
    if (p->IsMarked()) WritePicture(ar, *p);
  }
}

void PictureList::Read(Archive& ar) {
  RenumberObjects();
  // A map left from another document would send its shape codes astray.
  m_idMap.clear();
  const qint32 count = ar.ReadInt32();
  if (count < 1) return;
  ar.CheckCount(count, kMinPictureRecordSize);
  // The first picture of each data, found at once: a document may bring
  // many shapes.
  QHash<QByteArray, int> held;
  for (Picture* p = First(); p; p = Next()) {
    if (!held.contains(p->GetData())) held.insert(p->GetData(), p->GetId());
  }
  for (qint32 i = 0; i < count; ++i) {
    auto picture = std::make_unique<Picture>();
    ReadPicture(ar, *picture);
    // Kept before SetId overwrites it. With three pictures held, a record with stored id 4 and new
    // data goes to position 3 and is noted as (4, 3); data equal to position 1 gives (4, 1).
    const int storedId = picture->GetId();
    const auto same = held.constFind(picture->GetData());
    int position = same != held.cend() ? same.value() : -1;
    if (position == -1) {
      position = GetCount();
      picture->SetId(position);
      // Has to come before release(), which leaves the pointer null; it also lets later records of
      // this section find the same data.
      held.insert(picture->GetData(), position);
      Add(picture.release());
    }
    m_idMap.emplace_back(storedId, position);
  }
  RenumberObjects();
}

void WritePictures(Archive& ar, PictureList& list) {
  qint32 count = 0;
  for (Picture* p = list.First(); p; p = list.Next()) {
    if (p->IsMarked()) ++count;
  }
  ar.WriteInt32(count);
  ar.WriteInt32(list.GetNextId());
  for (Picture* p = list.First(); p; p = list.Next()) {
    if (p->IsMarked()) WritePicture(ar, *p);
  }
  // Follows both walks, which still need the old marks.
  list.SetMarkAll(1);
}

void ReadPictures(Archive& ar, PictureList& list) {
  const qint32 count = ar.ReadInt32();
  if (count <= 0) return;
  int nextId = ar.ReadInt32();
  ar.CheckCount(count, kMinPictureRecordSize);
  for (qint32 i = 0; i < count; ++i) {
    auto picture = std::make_unique<Picture>();
    ReadPicture(ar, *picture);
    // Ids are never given twice, whatever a damaged section says.
    if (picture->GetId() >= nextId && picture->GetId() < INT_MAX) nextId = picture->GetId() + 1;
    list.Add(picture.release());
  }
  // A stored next id of 5 and a picture with id 7 give 8 here; the list's own next id wins if it
  // is higher.
  list.SetNextId(std::max(nextId, list.GetNextId()));
}

PictureList& UserShapePictures() {
  static PictureList list;
  return list;
}

}  // namespace vorrel

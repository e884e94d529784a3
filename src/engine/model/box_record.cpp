/*
 * Moves a box to and from an archive as a flat run of fields. Nothing in the stream names a field,
 * so WriteBox and ReadBox have to keep the same order, and a field added to one needs its place in
 * the other. ReadBox also takes older layouts: each version test decides whether a field's bytes
 * are there at all, so a wrong bound shifts everything read after it. The version comes from
 * Box::GetFileVersion(), not from the record, and must be right before a box is read.
 */
#include "engine/model/box_record.h"

#include "engine/model/box.h"
#include "engine/model/box_format_values.h"
#include "engine/platform/archive.h"
#include "engine/platform/stored_geometry.h"

#include <utility>

namespace vorrel {

namespace {
// A stored string is at least its count.
constexpr int kMinStringSize = 4;
}  // namespace

Archive& WriteBox(Archive& ar, const Box& box) {
  box.WriteCommon(ar);
  ar.WritePoint(box.GetCenter());
  ar.WritePoint(box.GetMoveTotal());
  ar.WriteSize(box.GetHalfSize());
  ar.WritePoint(box.GetBoxMove());
  ar.WritePoint(box.GetClusterMove());
  ar.WriteInt32(box.GetFirstScriptLine());
  ar.WriteInt32(box.GetLastScriptLine());
  ar.WriteInt32(box.GetDepth());
  ar.WriteInt32(box.GetPictureIndex());
  ar.WritePoint(box.GetFixedPoint());
  ar.WriteInt32(box.GetPositionLock());
  ar.WriteInt32(box.GetSavedWidth());
  ar.WriteInt32(box.GetSavedHeight());
  ar.WritePoint(box.GetFixedClusterMove());
  ar.WritePoint(box.GetFixedBoxMove());
  box.GetFormat().Write(ar);
  ar.WriteCountedString(box.GetText());
  ar.WriteCountedString(box.GetNotes());
  box.GetAttachments().Write(ar);
  ar.WriteCountedString(box.GetDescription());
  box.GetDataValues().Write(ar);
  box.GetDisplayList().Write(ar);
  box.GetFormattedNotes().Write(ar);
  // The flag takes a whole integer in the stream; ReadBox takes any value but 0 as set.
  ar.WriteInt32(box.HasState(Box::kIndentAttached) ? 1 : 0);
  const QStringList& values = box.GetProcessStrings();
  ar.WriteInt32(static_cast<qint32>(values.size()));
  for (const QString& value : values) ar.WriteCountedString(value);
  return ar;
}

Archive& ReadBox(Archive& ar, Box& box) {
  const int version = Box::GetFileVersion();
  box.ReadCommon(ar);
  box.SetCenter(ReadBoundedPoint(ar));
  box.SetMoveTotal(ReadBoundedPoint(ar));
  box.SetHalfSize(ReadBoundedSize(ar));
  box.SetBoxMove(ReadBoundedPoint(ar));
  box.SetClusterMove(ReadBoundedPoint(ar));
  box.SetFirstScriptLine(ar.ReadInt32());
  box.SetLastScriptLine(ar.ReadInt32());
  box.SetDepth(ar.ReadInt32());
  box.SetPictureIndex(ar.ReadInt32());
  // The position fields came in steps: a document of version 6329 holds these three, but neither
  // the saved height (6330) nor the two fixed moves (6332 and 6333).
  if (version >= kBoxLockVersion) {
    box.SetFixedPoint(ReadBoundedPoint(ar));
    box.SetPositionLock(ar.ReadInt32());
    box.SetSavedWidth(ar.ReadInt32());
  }
  if (version >= kBoxSavedHeightVersion) box.SetSavedHeight(ar.ReadInt32());
  if (version >= kBoxFixedClusterMoveVersion) box.SetFixedClusterMove(ReadBoundedPoint(ar));
  if (version >= kBoxFixedBoxMoveVersion) box.SetFixedBoxMove(ReadBoundedPoint(ar));

  if (version >= kBoxPackedFormatVersion) {
    box.GetFormat().Read(ar);
  } else {
    // Older documents keep the level byte and one unpacked record for the
    // format, the style and the text format.
    box.SetLayer(ar.ReadUInt8());
    BoxFormatValues values;
    values.Read(ar);
    box.GetFormat().PackFrom(values);
    box.GetStyle().FromLegacy(values);
    box.GetTextFormat()->SetFromPackedAttributes(values);
  }

  box.SetText(ar.ReadCountedString());
  box.SetNotes(ar.ReadCountedString());
  // The rarely used lists are read apart and added to the box's own only
  // when they hold something: a box makes the record of those values only
  // when it has some.
  AttachmentList attachments;
  attachments.Copy(std::as_const(box).GetAttachments());
  if (version >= kBoxAttachmentListVersion)
    attachments.Read(ar);
  else
    attachments.LoadFromText(ar.ReadCountedString());
  box.SetAttachments(attachments);
  box.SetDescription(ar.ReadCountedString());
  box.UpdateHiddenBit();

  if (version >= kBoxDataValuesVersion) {
    // A box that already has values reads into its own list. Otherwise a local list takes the
    // bytes, so the stream moves on past an empty list too.
    if (!std::as_const(box).GetDataValues().IsEmpty()) {
      box.GetDataValues().Read(ar);
    } else {
      DataValueList values;
      values.Read(ar);
      if (!values.IsEmpty()) box.GetDataValues() = std::move(values);
    }
  }
  if (version >= kBoxDisplayListVersion) box.GetDisplayList().Read(ar);
  // The fill stands here in versions 6311 to 6313 and the text format in 6312 and 6313. WriteBox
  // stores neither on its own, so without the upper bound a newer record would lose its place
  // here.
  if (version >= kBoxOldFillVersion && version < kBoxPackedFormatVersion) box.GetFill().Read(ar);
  if (version >= kBoxOldTextStyleVersion && version < kBoxPackedFormatVersion) box.GetTextFormat()->Read(ar);
  if (version >= kBoxFormattedNotesVersion) {
    MemoryBlock notes;
    notes.Read(ar);
    // Empty notes are still assigned when the box has some, so that the old ones do not outlive
    // the read.
    if (!notes.IsEmpty() || !std::as_const(box).GetFormattedNotes().IsEmpty()) box.GetFormattedNotes() = std::move(notes);
  }
  if (version >= kBoxIndentBitVersion) box.SetState(Box::kIndentAttached, ar.ReadInt32() != 0);

  QStringList& values = box.GetProcessStrings();
  if (version >= kBoxPropertyValuesVersion) {
    values.clear();
    const qint32 n = ar.ReadInt32();
    // Checked before the first string is read: 10 strings take at least 40 bytes. A count of zero
    // or less reads none and leaves the list empty.
    if (n > 0) ar.CheckCount(n, kMinStringSize);
    for (qint32 i = 0; i < n; ++i) values.append(ar.ReadCountedString());
  } else {
    for (int i = 0; i < kOldPropertyValueCount; ++i) values.append(QString());
  }
  return ar;
}

}  // namespace vorrel

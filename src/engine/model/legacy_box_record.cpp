/*
 * Turns one packed box record into a current box. The fields carry no names or offsets, so the
 * reads and skips must follow the stored order exactly; one byte too many or too few shifts
 * everything after it. The file version, set before the first record is read, decides which
 * trailing fields exist. Display codes are renumbered on the way in.
 */
#include "engine/model/legacy_box_record.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_format_values.h"
#include "engine/model/text_style.h"
#include "engine/platform/archive.h"
#include "engine/platform/legacy_text.h"
#include "engine/platform/stored_geometry.h"

namespace vorrel {

namespace {

constexpr int kIgnoredAfterPinned = 8 + 2;
constexpr int kIgnoredExtra = 4;
constexpr quint8 kOldBoxText = 2;
constexpr quint8 kOldNotes = 3;
constexpr quint8 kOldSeparator = 5;
constexpr quint8 kOldDroppedA = 1;
constexpr quint8 kOldDroppedB = 4;
constexpr quint8 kOldFirstKept = 10;

quint8 ConvertDisplayCode(quint8 old) {
  switch (old) {
    case kOldBoxText:
      return BoxDisplayList::kBoxText;
    case kOldNotes:
      return BoxDisplayList::kNotes;
    case kOldSeparator:
      return BoxDisplayList::kSeparator;
    default:
      return old >= kOldFirstKept ? old : 0;
  }
}

}  // namespace

std::vector<quint8> ConvertLegacyDisplayCodes(const std::vector<quint8>& old) {
  std::vector<quint8> codes;
  codes.reserve(old.size());
  for (quint8 code : old) {
    // Dropped before conversion, because ConvertDisplayCode would turn them into 0 and leave an
    // entry behind: 1, 2, 7, 12 gives 1, 0, 12.
    if (code == kOldDroppedA || code == kOldDroppedB) continue;
    codes.push_back(ConvertDisplayCode(code));
  }
  return codes;
}

void ReadLegacyBox(Box& box, Archive& ar) {
  namespace V = LegacyRecordVersion;
  const int version = Box::GetFileVersion();
  const Point centre = ReadBoundedPoint(ar);
  box.SetCenter(centre);
  box.SetMoveTotal(centre);
  box.SetHalfSize(ReadBoundedSize(ar));
  box.SetBoxMove(ReadBoundedPoint(ar));
  ar.Skip(kIgnoredAfterPinned);

  box.SetState(Box::kResetMovesOnRebuild, false);
  BoxFormatValues values;
  values.ReadLegacy(ar);
  box.GetFormat().PackFrom(values);
  box.GetStyle().FromLegacy(values);
  box.GetTextFormat()->SetFromPackedAttributes(values);

  // An empty string still takes its place in the archive but leaves what the constructed box
  // already has.
  if (const QString text = ReadLegacyString(ar); !text.isEmpty()) box.SetText(text);
  if (const QString notes = ReadLegacyString(ar); !notes.isEmpty()) box.SetNotes(notes);
  if (const QString attachments = ReadLegacyString(ar); !attachments.isEmpty())
    box.GetAttachments().LoadFromText(attachments);

  if (version >= V::kFirst) {
    const quint8 kind = ar.ReadUInt8();
    const qint16 count = ar.ReadInt16();
    // With a zero or negative count the kind read above is ignored too, and the box keeps its
    // display list.
    if (count > 0) {
      ar.CheckCount(count, 1);
      // Codes beyond the limit are read as well, so that the next field starts in the right place:
      // of 300 codes, 300 bytes are consumed and the first 256 converted.
      const QByteArray stored = ar.ReadBytes(count);
      const qsizetype kept = qMin<qsizetype>(stored.size(), kMaxLegacyDisplayCodes);
      const std::vector<quint8> old(stored.begin(), stored.begin() + kept);
      const std::vector<quint8> codes = ConvertLegacyDisplayCodes(old);
      BoxDisplayList display = box.GetDisplayList();
      display.SetShowFieldNames(kind);
      display.SetSize(static_cast<int>(codes.size()));
      for (std::size_t i = 0; i < codes.size(); ++i) display.SetAt(static_cast<int>(i), codes[i]);
      box.SetDisplayList(display);
    }
  }
  if (version >= V::kDrawingLayer) box.SetLayer(ar.ReadUInt8());
  if (version >= V::kMoves) box.SetClusterMove(ReadBoundedPoint(ar));
  if (version >= V::kExtraBytes) ar.Skip(kIgnoredExtra);
  if (version >= V::kLayoutValues) {
    box.SetAlternationValue(ar.ReadInt16());
    box.SetLayoutLevel(ar.ReadInt16());
  }
  // The box move is read above for every version because its bytes are always there, but for these
  // files it is discarded here.
  if (version < V::kMoves) {
    box.GetFormat().Set(BoxFormat::Field::NoLines, 0);
    box.SetBoxMove({});
    box.SetClusterMove({});
  }
  box.UpdateHiddenBit();
}

}  // namespace vorrel

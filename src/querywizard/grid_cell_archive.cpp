/*
 * Turns a block of styled grid cells into bytes and back. Writing runs from WriteGridCellBlock
 * through WriteStyle to WriteFont, and reading mirrors it step for step, since most attributes are
 * stored without a name or a length of their own. A style's mask tells which attributes follow, so
 * both sides must test the same bits in the same order. Reading also shares a GridObjectReader,
 * which remembers finished objects so that a later reference can be resolved. Bad input ends in an
 * ArchiveError, whereas a block over the limits is written as no bytes at all.
 */
#include "querywizard/grid_cell_archive.h"

#include "engine/platform/archive.h"
#include "engine/platform/object_tag_archive.h"

#include <QHash>

#include <variant>

namespace vorrel {

namespace {

constexpr char kGridArrayClass[] = "CObArray";
constexpr char kGridStyleClass[] = "CGXStyle";
constexpr char kGridFontClass[] = "CGXFont";
constexpr char kGridUserMapClass[] = "CGXCollMapDWordToString";

// The highest style version the reader accepts. Lower ones are read too, without the attributes
// that versions 2 and 3 added.
constexpr quint16 kGridStyleVersion = 3;
constexpr quint16 kGridFontVersion = 1;

// The size in bytes of a scalar attribute by its bit: 0 for the bits that
// are not plain scalars.
int ScalarSize(int bit) {
  // Bits with a form of their own, such as the interior (4), the borders (8), the font (9) and the
  // texts (10 and 11), give 0 here and are handled by name in WriteStyle and ReadStyle.
  switch (bit) {
    case 0: case 1: case 3: case 5: case 20: return 4;
    case 13: return 2;
    case 2: case 6: case 7: case 12: case 15: case 16: case 17: case 19: case 21: case 22: case 23: return 1;
    default: return 0;
  }
}

// The scalars before the font, between the font and the borders, and the
// late ones of versions 2 and 3, in their stored order.
constexpr int kGridScalarsFirst[] = {0, 1, 2, 3};
// Bit 4, the interior's five numbers, is stored between the first list and this one, which is why
// the lists cannot be merged.
constexpr int kGridScalarsMiddle[] = {5, 6, 7};
// Bits 8 and 14 are left out because the borders and the base style follow this list in forms of
// their own.
constexpr int kGridScalarsAfterTexts[] = {12, 13, 15, 16, 17, 19};
// Bit 20 does not belong here although its number is lower: it came with version 3 and is stored
// after these.
constexpr int kGridScalarsVersion2[] = {21, 22, 23};

bool HasBit(quint32 mask, int bit) { return (mask >> bit) & 1u; }

// Keeps just the low bytes that the bit's size allows: for bit 13 a value of 0x12345 is stored as
// 0x2345. A bit of size 0 would be written in four bytes, so callers pass only bits from the
// scalar lists and bit 20.
void WriteScalar(Archive& ar, int bit, quint32 value) {
  switch (ScalarSize(bit)) {
    case 1: ar.WriteUInt8(quint8(value)); break;
    case 2: ar.WriteUInt16(quint16(value)); break;
    default: ar.WriteUInt32(value); break;
  }
}

quint32 ReadScalar(Archive& ar, int bit) {
  switch (ScalarSize(bit)) {
    case 1: return ar.ReadUInt8();
    case 2: return ar.ReadUInt16();
    default: return ar.ReadUInt32();
  }
}

using GridUserMap = QList<QPair<quint32, QByteArray>>;
using GridStoredObject = std::variant<GridCellStyle, GridCellFont, GridUserMap>;

// The objects of a block being read, kept by their index so that a later
// reference to one reads as a copy of it.
class GridObjectReader {
 public:
  explicit GridObjectReader(Archive& ar) : m_tags(ar) {}

  // The class of the next object, empty for a null object; a reference to
  // an object read before sets reference to its index.
  QByteArray ReadClass(quint32& reference) {
    const ObjectTagArchive::Tag tag = m_tags.ReadTag();
    reference = 0;
    // Each call overwrites this index, nested objects included, so a caller that needs it must
    // copy it before reading the object's contents.
    m_objectIndex = tag.objectIndex;
    if (tag.kind != ObjectTagArchive::Tag::kReference) return tag.className;
    // An object is kept only once it has been read to its end. A font that referred to the style
    // around it would therefore be refused here instead of yielding a half-filled copy.
    const auto kept = m_classOfObject.constFind(tag.objectIndex);
    if (kept == m_classOfObject.constEnd()) throw ArchiveError("a grid cell refers to an object not yet complete");
    reference = tag.objectIndex;
    return *kept;
  }
  // The index of the new object ReadClass introduced.
  quint32 ObjectIndex() const { return m_objectIndex; }
  // The class name is kept beside the object so that a reference reports the same class as the
  // first occurrence did, and callers can check both cases with one comparison.
  void Keep(quint32 index, const QByteArray& className, GridStoredObject object) {
    m_classOfObject.insert(index, className);
    m_objects.insert(index, std::move(object));
  }
  // The index must be one that ReadClass handed out as a reference, because the lookup itself is
  // not checked. The class must be compared before std::get picks the type, as a wrong type would
  // raise std::bad_variant_access rather than ArchiveError.
  const GridStoredObject& Object(quint32 index) const { return m_objects.find(index).value(); }

 private:
  ObjectTagArchive m_tags;
  QHash<quint32, QByteArray> m_classOfObject;
  QHash<quint32, GridStoredObject> m_objects;
  quint32 m_objectIndex = 0;
};

void WriteFont(Archive& ar, const GridCellFont& font) {
  ar.WriteUInt16(kGridFontVersion);
  ar.WriteInt32(font.height);
  ar.WriteInt32(font.weight);
  ar.WriteUInt8(font.italic);
  ar.WriteUInt8(font.underline);
  ar.WriteUInt8(font.pitchAndFamily);
  // The count is in UTF-8 bytes, not characters, so a name with one "é" counts one more than its
  // length.
  ar.WriteShortCountedBytes(font.faceName.toUtf8());
  ar.WriteUInt32(font.attributes);
}

GridCellFont ReadFont(Archive& ar) {
  // Nothing in the stored form gives the font's length, so an unknown layout cannot be skipped and
  // the whole block is refused.
  if (ar.ReadUInt16() != kGridFontVersion) throw ArchiveError("a grid cell's font has an unknown version");
  GridCellFont font;
  font.height = ar.ReadInt32();
  font.weight = ar.ReadInt32();
  font.italic = ar.ReadUInt8();
  font.underline = ar.ReadUInt8();
  font.pitchAndFamily = ar.ReadUInt8();
  font.faceName = QString::fromUtf8(ar.ReadShortCountedBytes());
  font.attributes = ar.ReadUInt32();
  return font;
}

// The order of the steps is the file format: moving one without moving its twin in ReadStyle makes
// all that follows unreadable. Only attributes whose mask bit is set are written, whatever values
// the other members hold.
void WriteStyle(Archive& ar, ObjectTagArchive& objects, const GridCellStyle& style) {
  const quint32 mask = style.mask;
  ar.WriteUInt16(kGridStyleVersion);
  ar.WriteUInt32(mask);
  for (int bit : kGridScalarsFirst)
    if (HasBit(mask, bit)) WriteScalar(ar, bit, style.scalars[bit]);
  if (HasBit(mask, 4))
    for (qint32 value : style.interior) ar.WriteInt32(value);
  for (int bit : kGridScalarsMiddle)
    if (HasBit(mask, bit)) WriteScalar(ar, bit, style.scalars[bit]);
  if (HasBit(mask, 9)) {
    // Each font is written out as a new object, even when an earlier cell has an equal one.
    // References are something the reader accepts but this writer does not produce.
    objects.WriteNewObject(kGridFontClass, 0);
    WriteFont(ar, style.font);
  }
  if (HasBit(mask, 10)) ar.WriteShortCountedBytes(style.value.toUtf8());
  if (HasBit(mask, 11)) ar.WriteShortCountedBytes(style.choices.toUtf8());
  for (int bit : kGridScalarsAfterTexts)
    if (HasBit(mask, bit)) WriteScalar(ar, bit, style.scalars[bit]);
  // This flag is written even when the style has no borders, because the reader goes by the flag
  // and not by bit 8. With borders, four more flags follow, each with a pen text if it is 1: a
  // single pen on the first border gives 1, then 1 and the text, then 0, 0, 0.
  ar.WriteUInt16(HasBit(mask, 8) ? 1 : 0);
  if (HasBit(mask, 8)) {
    for (const std::optional<QByteArray>& pen : style.borders) {
      ar.WriteUInt16(pen ? 1 : 0);
      if (pen) ar.WriteShortCountedBytes(*pen);
    }
  }
  if (HasBit(mask, 14)) {
    ar.WriteInt32(style.baseStyleNumber);
    // The name is stored only for number 0; for any other number the reader expects no text here.
    if (style.baseStyleNumber == 0) ar.WriteShortCountedBytes(style.baseStyleName);
  }
  // User attributes have no mask bit: a null object stands for their absence. An empty list is a
  // different case and is written as a map with a count of 0, so the two stay distinct after
  // reading.
  if (!style.userAttributes) {
    objects.WriteNull();
  } else {
    objects.WriteNewObject(kGridUserMapClass, 0);
    ar.WriteUInt16(quint16(style.userAttributes->size()));
    for (const auto& [key, text] : *style.userAttributes) {
      ar.WriteUInt32(key);
      ar.WriteShortCountedBytes(text);
    }
  }
  for (int bit : kGridScalarsVersion2)
    if (HasBit(mask, bit)) WriteScalar(ar, bit, style.scalars[bit]);
  if (HasBit(mask, 20)) WriteScalar(ar, 20, style.scalars[20]);
}

GridUserMap ReadUserMap(Archive& ar) {
  const quint16 count = ar.ReadUInt16();
  // A pair takes at least five bytes, four for the key and one for the text's count. Checking this
  // first keeps a false count from reserving memory for pairs the bytes cannot hold.
  ar.CheckCount(count, 5);
  GridUserMap map;
  map.reserve(count);
  for (quint16 i = 0; i < count; ++i) {
    const quint32 key = ar.ReadUInt32();
    map.append({key, ar.ReadShortCountedBytes()});
  }
  return map;
}

GridCellStyle ReadStyle(Archive& ar, GridObjectReader& objects) {
  GridCellStyle style;
  style.version = ar.ReadUInt16();
  // Has to come before the mask is used, since a later version could place its attributes
  // differently.
  if (style.version > kGridStyleVersion) throw ArchiveError("a grid cell's style has an unknown version");
  const quint32 mask = style.mask = ar.ReadUInt32();
  for (int bit : kGridScalarsFirst)
    if (HasBit(mask, bit)) style.scalars[bit] = ReadScalar(ar, bit);
  if (HasBit(mask, 4))
    for (qint32& value : style.interior) value = ar.ReadInt32();
  for (int bit : kGridScalarsMiddle)
    if (HasBit(mask, bit)) style.scalars[bit] = ReadScalar(ar, bit);
  if (HasBit(mask, 9)) {
    quint32 reference = 0;
    if (objects.ReadClass(reference) != kGridFontClass) throw ArchiveError("a grid cell's font is not a font");
    // A reference has no contents after its tag, so reading a font here would consume the bytes of
    // the next attribute.
    if (reference) {
      style.font = std::get<GridCellFont>(objects.Object(reference));
    } else {
      const quint32 number = objects.ObjectIndex();
      style.font = ReadFont(ar);
      objects.Keep(number, kGridFontClass, style.font);
    }
  }
  if (HasBit(mask, 10)) style.value = QString::fromUtf8(ar.ReadShortCountedBytes());
  if (HasBit(mask, 11)) style.choices = QString::fromUtf8(ar.ReadShortCountedBytes());
  for (int bit : kGridScalarsAfterTexts)
    if (HasBit(mask, bit)) style.scalars[bit] = ReadScalar(ar, bit);
  // Follows the stored flag rather than bit 8, as the writer always puts one here.
  if (ar.ReadUInt16() != 0) {
    for (std::optional<QByteArray>& pen : style.borders)
      if (ar.ReadUInt16() != 0) pen = ar.ReadShortCountedBytes();
  }
  if (HasBit(mask, 14)) {
    style.baseStyleNumber = ar.ReadInt32();
    if (style.baseStyleNumber == 0) style.baseStyleName = ar.ReadShortCountedBytes();
  }
  quint32 reference = 0;
  const QByteArray userClass = objects.ReadClass(reference);
  // An empty class name means a null object and leaves userAttributes without a value.
  if (!userClass.isEmpty()) {
    if (userClass != kGridUserMapClass) throw ArchiveError("a grid cell's attributes are not a map");
    if (reference) {
      style.userAttributes = std::get<GridUserMap>(objects.Object(reference));
    } else {
      const quint32 number = objects.ObjectIndex();
      style.userAttributes = ReadUserMap(ar);
      objects.Keep(number, kGridUserMapClass, *style.userAttributes);
    }
  }
  // Older styles end before these bytes. Reading them regardless of the version would eat into the
  // next cell's tag, so in a version 1 style bit 21 may be set while its scalar stays 0.
  if (style.version >= 2)
    for (int bit : kGridScalarsVersion2)
      if (HasBit(mask, bit)) style.scalars[bit] = ReadScalar(ar, bit);
  if (style.version >= 3 && HasBit(mask, 20)) style.scalars[20] = ReadScalar(ar, 20);
  return style;
}

}  // namespace

// The two limits are tested before the product, so it cannot overflow: the largest is 32767 ×
// 32767 = 1073676289, which is below 0x7FFFFFFF. WriteGridCellBlock relies on this when it
// multiplies in 32 bits.
bool WithinGridCellLimits(quint64 rows, quint64 columns) {
  return rows <= kMaxGridCellRows && columns <= kMaxGridCellColumns && rows * columns < 0x7FFFFFFFull;
}

QByteArray WriteGridCellBlock(const GridCellBlock& block) {
  if (!WithinGridCellLimits(block.rows, block.columns)) return {};
  Archive ar;
  ObjectTagArchive objects(ar);
  const quint32 count = block.rows * block.columns;
  ar.WriteUInt32(block.rows);
  ar.WriteUInt32(block.columns);
  objects.WriteNewObject(kGridArrayClass, 0);
  ar.WriteElementCount(count);
  for (quint32 i = 0; i < count; ++i) {
    // The list may be shorter than the block. For 2 rows of 3 columns with four cells given, the
    // last two are written as null objects so that the count still matches.
    const std::optional<GridCellStyle> cell = i < quint32(block.cells.size()) ? block.cells[i] : std::nullopt;
    if (!cell) {
      objects.WriteNull();
      continue;
    }
    objects.WriteNewObject(kGridStyleClass, 0);
    WriteStyle(ar, objects, *cell);
  }
  return ar.Data();
}

GridCellBlock ReadGridCellBlock(const QByteArray& bytes) {
  Archive ar(bytes);
  GridObjectReader objects(ar);
  GridCellBlock block;
  block.rows = ar.ReadUInt32();
  block.columns = ar.ReadUInt32();
  // Comes before anything is sized by these numbers.
  if (!WithinGridCellLimits(block.rows, block.columns)) throw ArchiveError("a grid's stored cells are too many");
  quint32 reference = 0;
  if (objects.ReadClass(reference) != kGridArrayClass || reference)
    throw ArchiveError("a grid's stored cells are not an array");
  // The array carries its own count, which need not equal rows times columns; the end of this
  // function evens out a surplus.
  const quint32 count = ar.ReadElementCount();
  // Each element takes at least its two-byte tag.
  ar.CheckCount(count, 2);
  block.cells.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    const QByteArray className = objects.ReadClass(reference);
    if (className.isEmpty()) {
      block.cells.append(std::nullopt);
      continue;
    }
    if (className != kGridStyleClass) throw ArchiveError("a grid cell is not a style");
    if (reference) {
      block.cells.append(std::get<GridCellStyle>(objects.Object(reference)));
      continue;
    }
    // Copied before ReadStyle runs, because the font and the map inside the style move the
    // reader's current index on to their own.
    const quint32 number = objects.ObjectIndex();
    block.cells.append(ReadStyle(ar, objects));
    // Done after ReadStyle, so only later cells can refer to this style.
    objects.Keep(number, kGridStyleClass, *block.cells.last());
  }
  // Cells the rows and columns do not cover are dropped; cells the array
  // lacks have no style (readers index within the list).
  const qsizetype covered = qsizetype(block.rows) * block.columns;
  // A 2 by 2 block whose array holds five cells keeps the first four, while one with three keeps
  // three.
  if (block.cells.size() > covered) block.cells.resize(covered);
  return block;
}

}  // namespace vorrel

/*
 * Reads a binary style file and applies its contents to an already built diagram. Run reads and
 * applies the settings first, then reads fonts, box records and line records into members, and
 * only then changes boxes and lines. Each reading pass opens the file afresh and finds its data
 * through the offsets in the header. Records carry no identity of their own, so they are paired
 * with boxes and lines purely by list order, and shapes are tidied at the end.
 */
#include "engine/model/style_file_import.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/legacy_shape_numbers.h"
#include "engine/util/file_functions.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace vorrel {

namespace {

// File header.
constexpr int kHeaderSize = 128;
// Byte positions in the header; the values found there are themselves file positions of the
// sections.
constexpr int kSettingsOffsetAt = 4;
constexpr int kFontTableOffsetAt = 8;
constexpr int kBoxRecordsOffsetAt = 12;
constexpr int kLineRecordsOffsetAt = 16;
constexpr int kRecordFormAt = 124;
// Marks files whose box records store width, height and old shape in one byte each instead of two.
constexpr qint32 kCompactRecordForm = -1;

// Settings record.
constexpr int kSettingsSize = 928;
// Byte positions within the settings record, not within the file.
constexpr int kFileKindAt = 0;
constexpr int kDirectionAt = 4;
constexpr int kNoBoxRecordsAt = 6;
constexpr quint16 kNoBoxRecordsValue = 3;
constexpr int kHorizontalDistanceAt = 262;
constexpr int kVerticalDistanceAt = 264;
constexpr int kGotoLineDistanceAt = 434;
constexpr int kTitleFontAt = 460;  // a font in the font record's layout
constexpr int kTitleFaceNameAt = 478;
constexpr int kMaxDistance = 20;

// Font record.
constexpr int kFontRecordSize = 50;
constexpr int kFontHeightAt = 0;
constexpr int kFontWeightAt = 8;
constexpr int kFontItalicAt = 10;
constexpr int kFontUnderlineAt = 11;
constexpr int kFontStrikeOutAt = 12;
constexpr int kFontFaceNameAt = 18;
constexpr int kFontFaceNameBytes = 32;

constexpr int kLineRecordSize = 7;
constexpr int kLineFormatFlag = 1 << 13;
constexpr int kMaxHalfSize = 300;
// An old shape number that leaves the box's shape alone. It fits only the two-byte form, as a
// compact record holds at most 255.
constexpr int kKeepShape = 999;
constexpr int kTreeHeadBoxType = 4;
constexpr quint16 kFirstKindWithLineRecords = 1;
constexpr quint16 kLastKindWithLineRecords = 3;

// Indexed by a 4-bit colour code and giving a palette index: code 3 becomes 40.
constexpr quint8 kOldColourToPalette[] = {47, 45, 43, 40, 8, 18, 28, 12, 15, 9, 30, 26, 41, 36, 24, 19};
constexpr quint8 kUnknownColourPalette = 47;

// These read little-endian values from any byte position, whatever the byte order of the host, so
// fields need no alignment.
quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
qint16 S16(const char* p) { return qFromLittleEndian<qint16>(p); }
qint32 S32(const char* p) { return qFromLittleEndian<qint32>(p); }

// Height, weight, italic, underline and strike-out in the font record's
// layout at p, and the UTF-16 face name at face, ended by a 0 unit or by
// faceBytes.
void ReadFontFields(const char* p, const char* face, int faceBytes, LogFont& font) {
  font.height = S16(p + kFontHeightAt);
  font.weight = S16(p + kFontWeightAt);
  font.italic = static_cast<quint8>(p[kFontItalicAt]);
  font.underline = static_cast<quint8>(p[kFontUnderlineAt]);
  font.strikeOut = static_cast<quint8>(p[kFontStrikeOutAt]);
  QString name;
  // The bound keeps a whole two-byte unit inside the field: 32 bytes give at most 16 units, even
  // without a terminating 0.
  for (int i = 0; i + 1 < faceBytes; i += 2) {
    const char16_t unit = U16(face + i);
    if (unit == 0) break;
    name += QChar(unit);
  }
  font.SetFaceName(name);
}

// Copies only what a font record stores, so the target keeps its other LogFont fields.
void TakeFontFields(const LogFont& from, LogFont& into) {
  into.height = from.height;
  into.weight = from.weight;
  into.italic = from.italic;
  into.underline = from.underline;
  into.strikeOut = from.strikeOut;
  into.faceName = from.faceName;
}

quint8 PaletteIndexOfOldColour(int code) {
  return code >= 0 && code < static_cast<int>(std::size(kOldColourToPalette)) ? kOldColourToPalette[code]
                                                                              : kUnknownColourPalette;
}

// Directions 1 and 3 trade places; other values pass unchanged.
int MapOldDirection(int direction) {
  switch (direction) {
    case 1:
      return 3;
    case 3:
      return 1;
    default:
      return direction;
  }
}

// Values 1 and 2 differ in meaning between the two forms: old 1 becomes 2, and anything but 0 and
// 1 becomes 1.
int MapOldAlignment(int alignment) {
  switch (alignment) {
    case 0:
      return 0;
    case 1:
      return 2;
    default:
      return 1;
  }
}

// Shape of a tree head by bits 1-3 of the shape code; -1 keeps the shape.
int TreeHeadShapeOfCode(int code) {
  // Bit 0 is ignored: code 6 selects entry 3, which is shape 1.
  constexpr int kShapes[] = {0, 2, 4, 1, 1, -1, -1, -1};
  return kShapes[(code >> 1) & 0x7];
}

// A short read counts as failure just like a read error, so a truncated file is not applied with
// half-filled records.
bool ReadExactly(QFile& file, char* into, qint64 size) { return file.read(into, size) == size; }

struct Header {
  qint32 settingsOffset = 0;
  qint32 fontTableOffset = 0;
  qint32 boxRecordsOffset = 0;
  qint32 lineRecordsOffset = 0;
  bool compact = false;
};

// On success the file stays open for the caller to seek in; the caller's QFile closes it when it
// goes out of scope.
bool OpenAndReadHeader(QFile& file, Header& header) {
  if (!file.open(QIODevice::ReadOnly)) return false;
  char bytes[kHeaderSize];
  if (!ReadExactly(file, bytes, kHeaderSize)) return false;
  header.settingsOffset = S32(bytes + kSettingsOffsetAt);
  header.fontTableOffset = S32(bytes + kFontTableOffsetAt);
  header.boxRecordsOffset = S32(bytes + kBoxRecordsOffsetAt);
  header.lineRecordsOffset = S32(bytes + kLineRecordsOffsetAt);
  header.compact = S32(bytes + kRecordFormAt) == kCompactRecordForm;
  return true;
}

// Leaves the file positioned at the first record behind the count, where the callers go on
// reading.
bool ReadCount(QFile& file, qint32 offset, quint16& count) {
  char bytes[2];
  if (!file.seek(offset) || !ReadExactly(file, bytes, 2)) return false;
  count = U16(bytes);
  return true;
}

}  // namespace

StyleFileImport::StyleFileImport(const QString& releaseFilePath, DiagramModel* model) : m_model(model) {
  if (releaseFilePath.isEmpty()) return;
  const qsizetype dot = releaseFilePath.lastIndexOf(u'.');
  // A dot counts as the start of an extension only after the last slash: "/a.b/plan" becomes
  // "/a.b/plan.sty", not "/a.sty".
  const qsizetype slash = releaseFilePath.lastIndexOf(u'/');
  m_path = (dot > slash ? releaseFilePath.left(dot) : releaseFilePath) + QStringLiteral(".sty");
  // Returning early leaves the initial kFailed in place, which makes Run do nothing.
  if (!FileExists(m_path)) return;
  m_status = kOk;
  // Counted once, here, and later used as the limit for box records, so the diagram's boxes must
  // exist before this object is constructed.
  if (m_model && m_model->GetBoxList()) m_boxCount = m_model->GetBoxList()->CountObjects();
}

void StyleFileImport::Run() {
  if (m_status != kOk || !m_model) return;
  if (!ReadHeaderAndSettings()) {
    m_status = kFailed;
    return;
  }
  ApplySettings();
  // Needs the settings read above, since their noBoxRecords value decides whether box records are
  // acceptable. Nothing is applied to boxes or lines unless both reads succeed.
  if (!ReadFontsAndBoxRecords() || !ReadLineRecords()) {
    m_status = kFailed;
    return;
  }
  ApplyBoxRecords();
  ApplyLineRecords();
  // Comes last because it works on the shapes that the box records have just set.
  CleanUpShapes();
}

bool StyleFileImport::ReadHeaderAndSettings() {
  QFile file(m_path);
  Header header;
  if (!OpenAndReadHeader(file, header) || header.settingsOffset < 0 || !file.seek(header.settingsOffset)) return false;
  QByteArray record(kSettingsSize, '\0');
  if (!ReadExactly(file, record.data(), kSettingsSize)) return false;
  const char* p = record.constData();
  m_settings.fileKind = U16(p + kFileKindAt);
  m_settings.direction = U16(p + kDirectionAt);
  m_settings.noBoxRecords = U16(p + kNoBoxRecordsAt);
  m_settings.horizontalDistance = S16(p + kHorizontalDistanceAt);
  m_settings.verticalDistance = U16(p + kVerticalDistanceAt);
  m_settings.gotoLineDistance = U16(p + kGotoLineDistanceAt);
  // The title's face name may run to the end of the settings record, 928 - 478 = 450 bytes, unless
  // a 0 unit ends it sooner.
  ReadFontFields(p + kTitleFontAt, p + kTitleFaceNameAt, kSettingsSize - kTitleFaceNameAt, m_settings.titleFont);
  return true;
}

bool StyleFileImport::ReadFontsAndBoxRecords() {
  QFile file(m_path);
  Header header;
  if (!OpenAndReadHeader(file, header)) return false;
  // Without a font table m_fontsRead stays false, and boxes later keep the fonts they have.
  if (header.fontTableOffset > 0) {
    QByteArray table(kFontRecordCount * kFontRecordSize, '\0');
    if (!file.seek(header.fontTableOffset) || !ReadExactly(file, table.data(), table.size())) return false;
    for (int i = 0; i < kFontRecordCount; ++i) {
      const char* p = table.constData() + i * kFontRecordSize;
      ReadFontFields(p, p + kFontFaceNameAt, kFontFaceNameBytes, m_fonts[i]);
    }
    m_fontsRead = true;
  }
  if (header.boxRecordsOffset > 0) {
    quint16 count = 0;
    if (!ReadCount(file, header.boxRecordsOffset, count)) return false;
    // Settings that announce no box records contradict a count above 0, so the file is refused.
    if (count != 0 && m_settings.noBoxRecords == kNoBoxRecordsValue) return false;
    const int wide = header.compact ? 1 : 2;
    // 18 bytes in the full form and 15 in the compact one. The fields taken below use 3 * wide + 8
    // bytes; the last four are read but not used.
    const int recordSize = 3 * wide + 12;
    // Records beyond the number of boxes are left unread.
    const int n = std::min<int>(count, m_boxCount);
    m_boxRecords.assign(n, BoxRecord{});
    QByteArray bytes(recordSize, '\0');
    for (BoxRecord& record : m_boxRecords) {
      if (!ReadExactly(file, bytes.data(), recordSize)) return false;
      const char* p = bytes.constData();
      auto take = [&p, wide]() -> quint16 {
        // The cast to an unsigned byte keeps compact values above 127 from turning negative on the
        // way to 16 bits.
        const quint16 value = wide == 2 ? U16(p) : static_cast<quint8>(*p);
        p += wide;
        return value;
      };
      auto takeByte = [&p]() -> quint8 { return static_cast<quint8>(*p++); };
      auto takeWord = [&p]() -> quint16 {
        const quint16 value = U16(p);
        p += 2;
        return value;
      };
      // Each call moves p forward, so these lines must stay in the order of the fields in the
      // file.
      record.width = take();
      record.height = take();
      record.shapeCode = takeByte();
      record.styleByte = takeByte();
      record.oldShape = take();
      record.colours = takeWord();
      record.flags = takeByte();
      record.font = takeByte();
      record.alignment = takeWord();
    }
  }
  file.close();

  // The line records are read in a pass of their own, as the file was written.
  return true;
}

bool StyleFileImport::ReadLineRecords() {
  QFile file(m_path);
  Header header;
  if (!OpenAndReadHeader(file, header)) return false;
  // A file without line records is still a success; the list of records just stays empty.
  if (header.lineRecordsOffset <= 0) return true;
  quint16 count = 0;
  if (!ReadCount(file, header.lineRecordsOffset, count)) return false;
  LineList* lines = m_model->GetConnectorLines();
  const int n = std::min<int>(count, lines ? lines->CountObjects() : 0);
  m_lineRecords.assign(n, LineRecord{});
  char bytes[kLineRecordSize];
  for (LineRecord& record : m_lineRecords) {
    if (!ReadExactly(file, bytes, kLineRecordSize)) return false;
    // Only the word at bytes 1 and 2 of the seven is used.
    record.style = U16(bytes + 1);
  }
  return true;
}

void StyleFileImport::ApplySettings() {
  ModelProperties& properties = m_model->GetProperties();
  properties.direction = MapOldDirection(m_settings.direction);
  // Larger distances are cut to 20: a stored 35 is applied as 20.
  properties.boxDistance = {std::min<int>(m_settings.horizontalDistance, kMaxDistance),
                            std::min<int>(m_settings.verticalDistance, kMaxDistance)};
  const int gotoDistance = std::min<int>(m_settings.gotoLineDistance, kMaxDistance);
  properties.gotoLineDistance = {gotoDistance, gotoDistance};
  // The title keeps its own font; the file's title font joins the table.
  TitleBoxCollection* titles = m_model->GetTitleBoxes();
  if (auto* title = titles ? static_cast<Box*>(titles->GetFirst()) : nullptr) {
    // Starts from the title's font so that fields missing from the file's record have sensible
    // values before the font is added.
    LogFont font = title->GetLogFont(title->GetTextStyle().fontIndex);
    TakeFontFields(m_settings.titleFont, font);
    m_model->GetFontTable().FindOrAdd(font);
  }
}

void StyleFileImport::ApplyBoxRecords() {
  BoxList* boxes = m_model->GetBoxList();
  if (!boxes) return;
  // Advances only when a box takes a record, so a skipped box passes its record on to the next
  // one.
  size_t next = 0;
  for (ListElement* e = boxes->GetFirst(); e && next < m_boxRecords.size(); e = e->GetNext()) {
    auto* box = static_cast<Box*>(e);
    if (box->GetFormat().IsBranch()) {
      // A labelled box takes a record only when text follows its label.
      const QString text = box->GetText();
      const qsizetype close = text.indexOf(u')');
      // "3) Sales" takes a record; "3)" and a text without a bracket do not.
      if (close < 0 || close + 1 >= text.size()) continue;
    }
    const BoxRecord& record = m_boxRecords[next++];
    StyleAttributes& style = box->GetStyle();
    style.fillColor = PaletteIndexOfOldColour(record.colours & 0xF);
    style.lineColor = PaletteIndexOfOldColour((record.colours >> 4) & 0xF);
    style.shadowColor = PaletteIndexOfOldColour((record.colours >> 12) & 0xF);
    // The RGB copies are separate fields, so they have to be set along with the indexes or the two
    // would disagree.
    style.SetRgb(StyleAttributes::kFillRgb, GetPaletteColor(style.fillColor));
    style.SetRgb(StyleAttributes::kSecondFillRgb, GetPaletteColor(style.fillColor));
    style.SetRgb(StyleAttributes::kLineRgb, GetPaletteColor(style.lineColor));
    style.SetRgb(StyleAttributes::kShadowRgb, GetPaletteColor(style.shadowColor));
    if (record.oldShape != kKeepShape)
      box->GetFormat().SetShapeCode(MapLegacyShapeNumber(MapOldShapeNumber(record.oldShape)));
    // Width is in the low nibble and pen style in the three bits above: 0x23 is width 3, style 2.
    style.lineWidth = record.styleByte & 0xF;
    style.penStyle = (record.styleByte >> 4) & 0x7;
    // The shadow, stacked-frame and side bits are cleared first so that the record can also switch
    // them off; the gradient and top-level bits stay.
    quint8 flags = style.flags & ~(StyleAttributes::kShadow | StyleAttributes::kStackedFrames | 0x0F);
    // The shadow bit sits in the font byte, whose high nibble is the font number used further
    // down.
    if (record.font & 0x02) flags |= StyleAttributes::kShadow;
    if (record.flags & 0x01) flags |= StyleAttributes::kStackedFrames;
    // Bits 1 to 4 are the four sides and bits 5 to 7 the depth: 0x5F means stacked frames, all
    // four sides and depth 2.
    flags |= (record.flags >> 1) & 0x0F;
    style.flags = flags;
    style.frameDepth = static_cast<quint8>((style.frameDepth & 0xF0) | ((record.flags >> 5) & 0x7));
    box->SetHalfSize({std::min<int>(record.width, kMaxHalfSize), std::min<int>(record.height, kMaxHalfSize)});

    TextStyle& text = *box->GetTextFormat();
    text.alignment = static_cast<quint8>(MapOldAlignment(record.alignment & 0x3));
    text.colourIndex = PaletteIndexOfOldColour((record.colours >> 8) & 0xF);
    if (m_fontsRead) {
      // Starting from the box's current font keeps the fields the file does not store; the table
      // then returns the index of an equal or newly added font.
      LogFont font = box->GetLogFont(text.fontIndex);
      TakeFontFields(m_fonts[(record.font >> 4) & 0xF], font);
      text.fontIndex = m_model->GetFontTable().FindOrAdd(font);
    }
    // Must follow the old shape number above, because for tree heads this shape takes precedence
    // unless the code maps to -1.
    if (box->GetBoxType() == kTreeHeadBoxType) {
      if (const int shape = TreeHeadShapeOfCode(record.shapeCode); shape >= 0) box->GetFormat().SetShape(shape);
    }
  }
}

void StyleFileImport::ApplyLineRecords() {
  // The line records are applied only for file kinds 1 to 3, even though they were read regardless
  // of kind.
  if (m_settings.fileKind < kFirstKindWithLineRecords || m_settings.fileKind > kLastKindWithLineRecords) return;
  LineList* lines = m_model->GetConnectorLines();
  if (!lines) return;
  size_t i = 0;
  // Unlike the box loop, each line uses up one record, so line and record positions stay equal.
  for (ListElement* e = lines->GetFirst(); e && i < m_lineRecords.size(); e = e->GetNext(), ++i) {
    auto* line = static_cast<ConnectorLine*>(e);
    const quint16 word = m_lineRecords[i].style;
    // A set bit switches Kind to 1; a clear bit leaves it as it was. For 0x2130 the line gets Kind
    // 1, width 3 and pen style 1.
    if (word & kLineFormatFlag) line->GetLineFormat()->Set(LineAttributes::Field::Kind, 1);
    line->GetStyle().lineWidth = (word >> 4) & 0xF;
    line->GetStyle().penStyle = (word >> 8) & 0x7;
  }
}

// Goes over the whole box list, including boxes that took no record. Shape types 2 and 3 become
// shape 0, and 4, 5, 7 and 8 become shape 6; boxes of other types are passed over together with
// this step for their children.
void StyleFileImport::CleanUpShapes() {
  BoxList* boxes = m_model->GetBoxList();
  if (!boxes) return;
  for (ListElement* e = boxes->GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<Box*>(e);
    int shape = -1;
    switch (box->GetFormat().GetShapeType()) {
      case 2:
      case 3:
        shape = 0;
        break;
      case 4:
      case 5:
      case 7:
      case 8:
        shape = 6;
        break;
      default:
        continue;
    }
    box->GetFormat().SetShape(shape);
    // The direct children take the parent's new shape whatever type they had, so a group looks
    // alike.
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) child->GetFormat().SetShape(shape);
  }
}

}  // namespace vorrel

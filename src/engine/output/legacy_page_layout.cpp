/*
 * Decodes one fixed sequence of values from the archive into the page layout and its options. The
 * order and width of the reads are the file format, so values that are read and dropped must stay,
 * or everything after them is misread. Coordinates are rescaled to the record's own units, fonts
 * are entered in the layer's font table and kept as indices, and separate option values are packed
 * into bit fields.
 */
#include "engine/output/legacy_page_layout.h"

#include "engine/model/diagram_model.h"
#include "engine/model/legacy_box_record.h"
#include "engine/model/page_layout.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/legacy_text.h"
#include "engine/platform/log_font.h"
#include "engine/platform/stored_geometry.h"
#include "engine/util/font_table.h"

#include <array>
#include <cmath>

namespace vorrel {

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kIgnoredPaperBytes = 8;
// Counts of 32-bit values, unlike the paper constant, which counts bytes; hence the factor 4 where
// they are skipped.
constexpr int kIgnoredExtraValues = 6;
constexpr int kIgnoredExtraValues2 = 2;
// A flag of the header word that no text conversion reads.
constexpr qint32 kEighthFlag = 0x100;

// Keeps the low bits, also of a negative value: -1 with count 4 gives 15. The count must stay
// below 32 for the shift to be defined; the callers here use 8 at most.
int Bits(qint32 value, int count) { return static_cast<int>(value & ((1u << count) - 1u)); }

template <std::size_t N>
std::array<qint32, N> ReadValues(Archive& ar) {
  std::array<qint32, N> values{};
  for (qint32& v : values) v = ar.ReadInt32();
  return values;
}

// Without a layer there is no font table, and index 0 is stored.
int FontIndex(PageLayout& layout, const LogFont& font) {
  DiagramModel* layer = layout.GetLayer();
  return layer ? layer->GetFontTable().FindOrAdd(font) : 0;
}

// Header or footer: eight values, the text, one more value and the font.
void ReadHeaderFooter(Archive& ar, LegacyHeaderFooter& legacy, PageLayout& layout) {
  const auto h = ReadValues<8>(ar);
  // The length leaves out the closing zero byte. A length of 0 means that no bytes follow at all,
  // not even that zero.
  const quint32 length = ar.ReadUInt32();
  // The characters and their closing zero byte.
  legacy.text = length > 0 ? ReadLegacyChars(ar, static_cast<qint64>(length) + 1) : QString();
  const qint32 colour = ar.ReadInt32();
  ReadLogFont(ar, legacy.font);
  qint32 flags = Bits(h[1], 3);
  if (h[2] & 1) flags |= LegacyHeaderFooter::kUserName;
  if (h[3] & 1) flags |= LegacyHeaderFooter::kCompanyName;
  if (h[4] & 1) flags |= LegacyHeaderFooter::kPageNumber;
  if (h[5] & 1) flags |= LegacyHeaderFooter::kDocumentName;
  if (h[6] & 1) flags |= LegacyHeaderFooter::kDateAndTime;
  if (h[7] & 1) flags |= kEighthFlag;
  if (h[0] & 2) flags |= LegacyHeaderFooter::kPageMap;
  flags |= Bits(colour, 8) << LegacyHeaderFooter::kColourShift;
  legacy.flags = flags;
  legacy.fontIndex = static_cast<quint16>(FontIndex(layout, legacy.font));
}

}  // namespace

// The product is formed in 64 bits before the division. With 1440 units, 192 pixels become 2880;
// with 1000 units, 100 pixels give 1041.67 and so 1042.
int RescaleLegacyCoordinate(int value, int units) {
  // Held to the layout's range: a damaged file's units could take the
  // product past int.
  return BoundStoredCoordinate(
      std::llround(static_cast<double>(static_cast<qint64>(value) * units) / kPixelsPerInch));
}

void ReadLegacyPageLayout(PageLayout& layout, Archive& ar) {
  namespace V = LegacyRecordVersion;
  const Size paper = ar.ReadSize();
  const Point first = ar.ReadPoint();
  const Point second = ar.ReadPoint();
  const Rect margins = ar.ReadRect();
  const Rect minimumMargins = ar.ReadRect();
  const qint16 a = ar.ReadInt16();
  const qint16 b = ar.ReadInt16();
  ar.ReadInt16();
  const qint16 units = ar.ReadInt16();
  ar.Skip(kIgnoredPaperBytes);

  // The units come after the coordinates in the record, so the coordinates are first held as read
  // and scaled only now.
  const auto scale = [units](int v) { return RescaleLegacyCoordinate(v, units); };
  const auto scaleRect = [&scale](const Rect& r) {
    return Rect{scale(r.left), scale(r.top), scale(r.right), scale(r.bottom)};
  };
  layout.paperSize = {scale(paper.cx), scale(paper.cy)};
  layout.pageOrigin = {scale(first.x), scale(first.y)};
  layout.printableSize = {scale(second.x), scale(second.y)};
  layout.margins = scaleRect(margins);
  layout.minimumMargins = scaleRect(minimumMargins);
  layout.orientation = a;
  layout.paperCode = b;
  layout.units = units;

  PageOptions& options = layout.options;
  const auto r = ReadValues<7>(ar);
  // The bit order differs from the reading order: r[4] goes to bit 3 and r[3] to bit 4. With r[0]
  // = 3 and r[4] = 1 and the rest 0, the flags are 3 + 8 = 11.
  options.flags = Bits(r[0], 2) | (Bits(r[2], 1) << 2) | (Bits(r[4], 1) << 3) | (Bits(r[3], 1) << 4);

  const auto t = ReadValues<5>(ar);
  LogFont numberingFont;
  ReadLogFont(ar, numberingFont);
  // Fields of 1, 4, 4, 8 and 8 bits start at bits 0, 1, 5, 9 and 17; masking each value keeps it
  // from spilling into the next field.
  options.connectorStyle =
      Bits(t[0], 1) | (Bits(t[1], 4) << 1) | (Bits(t[2], 4) << 5) | (Bits(t[3], 8) << 9) | (Bits(t[4], 8) << 17);
  options.connectorFont = static_cast<quint16>(FontIndex(layout, numberingFont));

  const auto q = ReadValues<4>(ar);
  options.border = Bits(q[0], 8) | (Bits(q[1], 4) << 8) | (Bits(q[2], 4) << 12);

  ReadHeaderFooter(ar, options.legacyHeader, layout);
  options.ConvertLegacyHeader();
  ReadHeaderFooter(ar, options.legacyFooter, layout);
  options.ConvertLegacyFooter();

  const int version = GetFileVersion();
  // These tails depend on the file version alone and are tested separately, 24 and 8 bytes;
  // skipping them leaves the archive at the end of the record.
  if (version >= V::kPageLayoutExtra) ar.Skip(kIgnoredExtraValues * 4);
  if (version >= V::kPageLayoutExtra2) ar.Skip(kIgnoredExtraValues2 * 4);
}

}  // namespace vorrel

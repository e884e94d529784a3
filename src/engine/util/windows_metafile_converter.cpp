/*
 * Plays a Windows metafile through libwmf's lite player and turns its drawing calls into enhanced
 * metafile records. ConvertWindowsMetafile checks the header, scans for the bounding box, derives
 * the scale and then plays; the callbacks installed by SetUpDevice map coordinates, select pen,
 * brush or font, and pass each figure to EmfWriter. They share one Conversion, reached through the
 * player's device_data, so it must be set before the scan. The scan must precede the writer, since
 * the device size and scale depend on its box.
 */
#include "engine/util/windows_metafile_converter.h"

#include "engine/util/emf_writer.h"

#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace vorrel {

namespace {

// What the device knows while libwmf plays: where the picture lies in
// metafile units and the writer that receives the records.
struct Conversion {
  // Filled by the scan; its top left corner becomes the origin of the device area.
  wmfD_Rect box{};
  // Device units per metafile unit on each axis: the drawing fills a device
  // area of the extent's proportions.
  double scaleX = 1.0;
  double scaleY = 1.0;
  // A pen has one width but the axes may scale differently, so the mean is used: scales 2 and 4
  // turn a width of 3 into 9.
  double PenScale() const { return (scaleX + scaleY) / 2; }
  // Empty until the scale is known. The drawing callbacks return early while it is empty, so
  // nothing is recorded before then.
  std::optional<EmfWriter> writer;
};

// Valid only after device_data has been set to the Conversion, which happens after the player is
// created and opened.
Conversion& Of(wmfAPI* api) { return *static_cast<Conversion*>(api->device_data); }

// The limit of 2^27 (134217728) either way leaves room to add or subtract two mapped values
// without overflowing an int.
int Clamp(double v) { return static_cast<int>(std::clamp(std::lround(v), -(1L << 27), 1L << 27)); }

// Moves the box's corner to zero before scaling: with TL.x at 100 and scaleX at 2, an x of 150
// becomes 100.
Point Map(wmfAPI* api, wmfD_Coord c) {
  const Conversion& conv = Of(api);
  return Point(Clamp((c.x - conv.box.TL.x) * conv.scaleX), Clamp((c.y - conv.box.TL.y) * conv.scaleY));
}

// Sorts the mapped corners, because a metafile may give them in either order: corners (50, 10) and
// (20, 40) give left 20, top 10, right 50, bottom 40.
Rect MapRect(wmfAPI* api, wmfD_Coord tl, wmfD_Coord br) {
  const Point a = Map(api, tl);
  const Point b = Map(api, br);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

COLORREF ToColor(const wmfRGB* rgb) { return rgb ? RGB(rgb->r, rgb->g, rgb->b) : RGB(0, 0, 0); }

// Selects the pen and brush of the player's context before a figure.
void UseDc(wmfAPI* api, wmfDC* dc, bool fill) {
  // Both objects are selected anew for each figure, so no figure inherits a pen or brush from the
  // one before. Without fill the brush is hollow whatever the context holds, which keeps lines and
  // arcs open.
  Conversion& conv = Of(api);
  if (!conv.writer || !dc) return;
  const wmfPen* pen = dc->pen;
  const bool hidden = !pen || WMF_PEN_STYLE(pen) == PS_NULL;
  // A thin pen scaled below one unit still gets width 1; a missing pen also gets 1, but is passed
  // on as hidden.
  const int width = pen ? std::max(1, Clamp(WMF_PEN_WIDTH(pen) * conv.PenScale())) : 1;
  conv.writer->SelectPen(pen ? ToColor(WMF_PEN_COLOR(pen)) : RGB(0, 0, 0), width, hidden);
  const wmfBrush* brush = dc->brush;
  const bool hollow = !fill || !brush || WMF_BRUSH_STYLE(brush) == BS_NULL;
  conv.writer->SelectBrush(brush ? ToColor(WMF_BRUSH_COLOR(brush)) : RGB(255, 255, 255), hollow);
}

// A null array or a count of zero or less gives an empty vector, so callers need not check either.
std::vector<Point> MapPoints(wmfAPI* api, const wmfD_Coord* points, int count) {
  std::vector<Point> out;
  if (!points || count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(Map(api, points[i]));
  return out;
}

// --- The device: figures and text go to the writer; everything else is
// not carried over.

void Nothing(wmfAPI*) {}
void NoFlood(wmfAPI*, wmfFlood_t*) {}
void NoPixel(wmfAPI*, wmfDrawPixel_t*) {}
void NoRop(wmfAPI*, wmfROP_Draw_t*) {}
void NoBitmapDraw(wmfAPI*, wmfBMP_Draw_t*) {}
// The null data pointer marks the bitmap as not loaded, so no pixel buffer is left for
// NoBitmapFree to release.
void NoBitmapRead(wmfAPI*, wmfBMP_Read_t* read) {
  if (read) read->bmp.data = nullptr;
}
void NoBitmapFree(wmfAPI*, wmfBMP*) {}
void NoUserData(wmfAPI*, wmfUserData_t*) {}
void NoRegion(wmfAPI*, wmfPolyRectangle_t*) {}

// Shared by all the round figures; only the bounding corners are used, and the start and end
// points of the arc are ignored.
void DrawArcLike(wmfAPI* api, wmfDrawArc_t* arc, bool fill) {
  Conversion& conv = Of(api);
  if (!conv.writer || !arc) return;
  UseDc(api, arc->dc, fill);
  conv.writer->Ellipse(MapRect(api, arc->TL, arc->BR));
}

void DrawEllipse(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcLike(api, arc, true); }
// Pies, chords and arcs keep their whole ellipse: a picture's outline reads
// better than nothing, and these are rare in the metafiles users place.
void DrawPie(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcLike(api, arc, true); }
void DrawArc(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcLike(api, arc, false); }

void DrawLine(wmfAPI* api, wmfDrawLine_t* line) {
  Conversion& conv = Of(api);
  if (!conv.writer || !line) return;
  UseDc(api, line->dc, false);
  conv.writer->Line(Map(api, line->from), Map(api, line->to));
}

void DrawPolyline(wmfAPI* api, wmfPolyLine_t* poly) {
  Conversion& conv = Of(api);
  if (!conv.writer || !poly) return;
  UseDc(api, poly->dc, false);
  conv.writer->Polyline(MapPoints(api, poly->pt, poly->count));
}

void DrawPolygon(wmfAPI* api, wmfPolyLine_t* poly) {
  Conversion& conv = Of(api);
  if (!conv.writer || !poly) return;
  UseDc(api, poly->dc, true);
  conv.writer->Polygon(MapPoints(api, poly->pt, poly->count));
}

void DrawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* poly) {
  Conversion& conv = Of(api);
  if (!conv.writer || !poly || !poly->pt || !poly->count) return;
  UseDc(api, poly->dc, true);
  std::vector<Point> points;
  std::vector<int> counts;
  for (int i = 0; i < poly->npoly; ++i) {
    // The count recorded is the size of the mapped part, not the metafile's own number, so the
    // counts add up to the number of points even when a part is empty.
    const std::vector<Point> part = MapPoints(api, poly->pt[i], poly->count[i]);
    points.insert(points.end(), part.begin(), part.end());
    counts.push_back(static_cast<int>(part.size()));
  }
  conv.writer->PolyPolygon(points, counts);
}

void DrawRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
  Conversion& conv = Of(api);
  if (!conv.writer || !r) return;
  UseDc(api, r->dc, true);
  const Rect rect = MapRect(api, r->TL, r->BR);
  // The width and height here belong to the corner ellipse, not the rectangle; one of them above
  // zero is enough for rounded corners.
  if (r->width > 0 || r->height > 0) {
    conv.writer->RoundRect(rect, Size(Clamp(r->width * conv.scaleX), Clamp(r->height * conv.scaleY)));
  } else {
    conv.writer->Rectangle(rect);
  }
}

void DrawText(wmfAPI* api, wmfDrawText_t* text) {
  Conversion& conv = Of(api);
  if (!conv.writer || !text || !text->str || !text->dc) return;
  const wmfFont* font = text->dc->font;
  const QString face = font && WMF_FONT_NAME(font) ? QString::fromLatin1(WMF_FONT_NAME(font)) : QString();
  const int height = std::max(1, Clamp(text->font_height * conv.scaleY));
  const int weight = font ? WMF_FONT_WEIGHT(font) : 400;
  const bool italic = font && WMF_FONT_ITALIC(font);
  const int escapement = font ? WMF_FONT_ESCAPEMENT(font) : 0;
  // By the Windows font convention a negative height means the height of the characters, without
  // the internal leading of the cell.
  conv.writer->SelectFont(face, -height, weight, italic, escapement);
  conv.writer->Text(Map(api, text->pt), QString::fromLatin1(text->str), ToColor(&text->dc->textcolor));
}

// The font engine of the lite player wants a mapping and widths; the
// converter keeps the face name and lets the reader of the enhanced
// metafile choose the glyphs.
void MapFont(wmfAPI*, wmfFont*) {}
// An estimate of half a unit per byte, with no font consulted: "Hello" gives 2.5 and a null text
// 0.
float StringWidth(wmfAPI*, wmfFont*, char* text) { return text ? 0.5f * static_cast<float>(std::strlen(text)) : 0.f; }

// Called by libwmf while the player is being created. Both tables come from wmf_malloc, so they
// belong to the player's memory and go with it; nothing here frees them.
void SetUpDevice(wmfAPI* api) {
  auto* fr = static_cast<wmfFunctionReference*>(wmf_malloc(api, sizeof(wmfFunctionReference)));
  auto* fd = static_cast<wmfFontData*>(wmf_malloc(api, sizeof(wmfFontData)));
  if (api->err != wmf_E_None || !fr || !fd) return;
  *fr = {};
  // The table was cleared just above, so an entry not assigned below stays null. The callbacks
  // that do nothing are there so that libwmf has a function to call.
  fr->device_open = Nothing;
  fr->device_close = Nothing;
  fr->device_begin = Nothing;
  fr->device_end = Nothing;
  fr->flood_interior = NoFlood;
  fr->flood_exterior = NoFlood;
  fr->draw_pixel = NoPixel;
  fr->draw_pie = DrawPie;
  fr->draw_chord = DrawPie;
  fr->draw_arc = DrawArc;
  fr->draw_ellipse = DrawEllipse;
  fr->draw_line = DrawLine;
  fr->poly_line = DrawPolyline;
  fr->draw_polygon = DrawPolygon;
  fr->draw_polypolygon = DrawPolyPolygon;
  fr->draw_rectangle = DrawRectangle;
  fr->rop_draw = NoRop;
  fr->bmp_draw = NoBitmapDraw;
  fr->bmp_read = NoBitmapRead;
  fr->bmp_free = NoBitmapFree;
  fr->draw_text = DrawText;
  fr->udata_init = NoUserData;
  fr->udata_copy = NoUserData;
  fr->udata_set = NoUserData;
  fr->udata_free = NoUserData;
  fr->region_frame = NoRegion;
  fr->region_paint = NoRegion;
  fr->region_clip = NoRegion;
  api->function_reference = fr;
  fd->map = MapFont;
  fd->stringwidth = StringWidth;
  fd->user_data = nullptr;
  api->font_data = fd;
}

// Owns the player for one conversion.
class Player {
 public:
  // Runs SetUpDevice inside wmf_lite_create. After a failure m_api is null, which callers must
  // test through Api() before they use the player.
  Player() {
    wmfAPI_Options options{};
    options.function = SetUpDevice;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&m_api, flags, &options) != wmf_E_None) {
      if (m_api) wmf_lite_destroy(m_api);
      m_api = nullptr;
    }
  }
  // Closes the memory stream only if it was opened, and before the player that holds it is
  // destroyed.
  ~Player() {
    if (!m_api) return;
    if (m_open) wmf_mem_close(m_api);
    wmf_lite_destroy(m_api);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  wmfAPI* Api() const { return m_api; }
  // libwmf reads from this buffer without copying it, so bytes must outlive the player and must
  // not be resized meanwhile.
  bool Open(QByteArray& bytes) {
    m_open = m_api && wmf_mem_open(m_api, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()) == wmf_E_None;
    return m_open;
  }

 private:
  wmfAPI* m_api = nullptr;
  bool m_open = false;
};

}  // namespace

QByteArray ConvertWindowsMetafile(const QByteArray& records, Size extent) {
  // libwmf sizes its record buffer by the header's largest record: a header
  // that claims more than the file holds is refused before it allocates.
  constexpr int kHeaderSize = 18;
  constexpr quint32 kSmallestRecordWords = 3;
  // The size test comes first so that the reads at offsets 2 and 12 stay within the data. The 9 is
  // the header's length in 16-bit words, which makes 18 bytes.
  if (records.size() < kHeaderSize || qFromLittleEndian<quint16>(records.constData() + 2) != 9) return {};
  const quint32 largestRecordWords = qFromLittleEndian<quint32>(records.constData() + 12);
  // Record sizes count 16-bit words, hence the half: in 1000 bytes the largest record may claim at
  // most 500 words.
  if (largestRecordWords < kSmallestRecordWords || largestRecordWords > records.size() / 2) return {};
  // The player reads its own copy, so the caller's bytes stay untouched.
  QByteArray bytes = records;
  // Declared after bytes and so destroyed before them. The conversion below is gone by then, so
  // callbacks run during destruction must not touch device_data.
  Player player;
  if (!player.Api() || !player.Open(bytes)) return {};
  Conversion conversion;
  player.Api()->device_data = &conversion;
  if (wmf_scan(player.Api(), 0, &conversion.box) != wmf_E_None) return {};
  const double width = conversion.box.BR.x - conversion.box.TL.x;
  const double height = conversion.box.BR.y - conversion.box.TL.y;
  // Written as negated comparisons so that a NaN is refused along with zero and negative sides;
  // both values are divisors below.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return {};
  const Size frame(std::max(1, extent.cx), std::max(1, extent.cy));
  // The longer side gets 2000 units and the other follows: a frame of 10000 by 5000 gives 2000 by
  // 1000. The product is taken in 64 bits because it can exceed an int, and a very narrow frame
  // keeps at least one unit.
  const Size device =
      frame.cx >= frame.cy
          ? Size(kConvertedMetafileSide, std::max(1, int(qint64(kConvertedMetafileSide) * frame.cy / frame.cx)))
          : Size(std::max(1, int(qint64(kConvertedMetafileSide) * frame.cx / frame.cy)), kConvertedMetafileSide);
  // Each axis is scaled on its own, so the picture fills the frame even when its box has other
  // proportions: a box 400 wide on 2000 units gives 5.
  conversion.scaleX = device.cx / width;
  conversion.scaleY = device.cy / height;
  // The right and bottom edges are inclusive, so 2000 units run from 0 to 1999.
  conversion.writer.emplace(Rect(0, 0, device.cx - 1, device.cy - 1), Rect(0, 0, frame.cx - 1, frame.cy - 1));
  // The player gets a copy, so the box that Map reads during playing cannot change under it.
  wmfD_Rect box = conversion.box;
  if (wmf_play(player.Api(), 0, &box) != wmf_E_None) return {};
  return conversion.writer->Finish();
}

}  // namespace vorrel

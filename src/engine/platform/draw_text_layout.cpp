/*
 * Turns a string, a rectangle and format flags into positioned text pieces, a bounding rectangle
 * and a height, all while the constructor runs. The text is stripped of prefixes, split into lines
 * and, if asked, wrapped; each line is then measured for its alignment and placed. LineWidth and
 * PlaceLine repeat the same tab-stop arithmetic, so a change to one must be made in the other, or
 * aligned lines no longer match their measured width.
 */
#include "engine/platform/draw_text_layout.h"

#include "engine/platform/font.h"
#include "engine/platform/text_metrics.h"

#include <QStringList>

#include <algorithm>

namespace vorrel {

namespace {

// A doubled ampersand uses up both characters and leaves one, so "a&&b&c" becomes "a&bc". One at
// the very end has no partner and is dropped.
QString StripPrefixes(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

}  // namespace

DrawTextLayout::DrawTextLayout(const TextMetrics& metrics, const Font& font, const QString& rawText, const Rect& rect,
                               unsigned format)
    : m_metrics(metrics), m_font(font), m_format(format) {
  const TextMetric tm = metrics.GetTextMetrics(font);
  // Kept at 1 or more because the tab arithmetic divides by it.
  m_tabWidth = std::max(1, 8 * tm.aveCharWidth);
  const QString text = (format & kDtNoPrefix) ? rawText : StripPrefixes(rawText);

  std::vector<QString> lines;
  // Breaks are removed without a blank in their place, so "one\r\ntwo" becomes "onetwo". Empty
  // text still makes one line here, while the other branch makes none and the height is then 0.
  if (format & kDtSingleLine) {
    QString line = text;
    line.remove(u'\r');
    line.remove(u'\n');
    lines.push_back(line);
  } else if (!text.isEmpty()) {
    QString normalised = text;
    // Pairs must be replaced first; otherwise the next step would turn each pair into two line
    // breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    for (const QString& line : normalised.split(u'\n')) {
      if (format & kDtWordBreak) {
        for (QString& part : Wrap(line, rect.Width())) lines.push_back(std::move(part));
      } else {
        lines.push_back(line);
      }
    }
  }

  const int lineHeight = tm.height;
  int y = rect.top;
  // Bottom is tested first and so wins over centring when both flags are set.
  if ((format & kDtSingleLine) && (format & kDtBottom)) {
    y = rect.bottom - lineHeight;
  } else if ((format & kDtSingleLine) && (format & kDtVCenter)) {
    y = (rect.top + rect.bottom - lineHeight) / 2;
  }
  const int firstY = y;

  int widest = 0;
  for (const QString& line : lines) {
    const int w = LineWidth(line);
    widest = std::max(widest, w);
    int x = rect.left;
    if (format & kDtCenter) {
      x = (rect.left + rect.right - w) / 2;
    } else if (format & kDtRight) {
      x = rect.right - w;
    }
    PlaceLine(line, x, y);
    y += lineHeight;
  }

  const int total = static_cast<int>(lines.size()) * lineHeight;
  m_bounds = Rect(rect.left, rect.top, rect.left + widest, rect.top + total);
  // In a rectangle from 0 to 40 with 16-high lines, a centred line starts at 12 and gives 28; one
  // at the bottom starts at 24 and gives 40.
  m_height = (format & kDtSingleLine) && (format & (kDtVCenter | kDtBottom)) ? firstY - rect.top + total : total;
}

int DrawTextLayout::LineWidth(const QString& line) const {
  if (!(m_format & kDtExpandTabs) || !line.contains(u'\t')) return m_metrics.GetTextExtent(m_font, line).cx;
  int x = 0;
  const QStringList segments = line.split(u'\t');
  for (qsizetype i = 0; i < segments.size(); ++i) {
    x += m_metrics.GetTextExtent(m_font, segments[i]).cx;
    // Moves to the next stop strictly beyond x: with stops every 64, both 0 and 40 go to 64, and
    // 64 goes to 128.
    if (i + 1 < segments.size()) x = (x / m_tabWidth + 1) * m_tabWidth;
  }
  return x;
}

std::vector<QString> DrawTextLayout::Wrap(const QString& line, int width) const {
  std::vector<QString> out;
  qsizetype start = 0;
  while (start < line.size()) {
    // Break only at blanks; a word wider than the rectangle stands alone.
    qsizetype end = -1;
    qsizetype candidate = start;
    while (candidate < line.size()) {
      qsizetype next = line.indexOf(u' ', candidate);
      if (next < 0) next = line.size();
      if (next > start) {
        const QString piece = line.mid(start, next - start);
        // The first word is accepted whatever its width, which guarantees progress. With 8-wide
        // characters and a width of 40, "aa bb cc" breaks after "aa bb", which fits exactly.
        if (end >= 0 && LineWidth(piece) > width) break;
        end = next;
      }
      candidate = next + 1;
    }
    if (end < 0) end = line.size();
    QString piece = line.mid(start, end - start);
    while (piece.endsWith(u' ')) piece.chop(1);
    out.push_back(piece);
    start = end;
    while (start < line.size() && line[start] == u' ') ++start;
  }
  // An empty source line stays as one empty line, so it keeps its height in the block.
  if (out.empty()) out.emplace_back();
  return out;
}

void DrawTextLayout::PlaceLine(const QString& line, int x, int y) {
  if (!(m_format & kDtExpandTabs) || !line.contains(u'\t')) {
    if (!line.isEmpty()) m_pieces.push_back({line, {x, y}});
    return;
  }
  int offset = 0;
  const QStringList segments = line.split(u'\t');
  for (qsizetype i = 0; i < segments.size(); ++i) {
    if (!segments[i].isEmpty()) m_pieces.push_back({segments[i], {x + offset, y}});
    offset += m_metrics.GetTextExtent(m_font, segments[i]).cx;
    if (i + 1 < segments.size()) offset = (offset / m_tabWidth + 1) * m_tabWidth;
  }
}

}  // namespace vorrel

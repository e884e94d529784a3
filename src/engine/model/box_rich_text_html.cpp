/*
 * Turns the formatted notes of a box into HTML. The notes are first converted to text runs, then
 * each run with text becomes a span of its own, with nothing carried over from one run to the
 * next. Run text and face names are escaped on the way, and a colour has to match a pattern to be
 * written.
 */
#include "engine/model/box_rich_text_html.h"

#include "engine/model/box_base.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/util/text_run.h"

#include <QRegularExpression>

namespace vorrel {

namespace {

// Works in one pass over the source, so the ampersand of an entity just written is not escaped
// again.
QString EscapeHtml(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      case u'"': out += QLatin1String("&quot;"); break;
      case u'\'': out += QLatin1String("&#39;"); break;
      default: out += c; break;
    }
  }
  return out;
}

// A face name as a quoted CSS string inside the style attribute: backslash
// and quote escaped for CSS, control characters dropped, and the name then
// escaped for the attribute.
QString QuoteFaceName(const QString& face) {
  // The CSS escape has to come first, because a browser undoes the HTML one first: for A'B the
  // entity turns back into a quote, and the backslash before it keeps it inside the CSS string.
  QString css;
  for (const QChar c : face) {
    if (c.category() == QChar::Other_Control) continue;
    if (c == u'\\' || c == u'\'') css += u'\\';
    css += c;
  }
  return u'\'' + EscapeHtml(css) + u'\'';
}

bool IsHexColour(const QString& colour) {
  static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  return pattern.match(colour).hasMatch();
}

// Paragraph ends and line breaks inside a paragraph both break the line.
QString RunTextToHtml(const QString& text) {
  // EscapeHtml looks at each character alone, so the two halves of a surrogate pair pass unchanged
  // and join again here.
  QString out;
  for (const QChar c : text) {
    if (c == u'\r' || c == u'\v') out += QLatin1String("<br>");
    else out += EscapeHtml(QString(c));
  }
  return out;
}

}  // namespace

QString TextRunsToHtmlSpans(const TextRunArray& runs) {
  QString html;
  for (const TextRun& run : runs) {
    if (run.text.isEmpty()) continue;
    html += QLatin1String("<span style=\"");
    if (!run.fontName.isEmpty()) html += QLatin1String(" font-family:") + QuoteFaceName(run.fontName) + u';';
    if (IsHexColour(run.colour)) html += QLatin1String(" color:") + run.colour + u';';
    if (run.size > 0) html += QStringLiteral(" font-size:%1px;").arg(run.size);
    html += QLatin1String("\">");
    // End tags are put in front of the earlier ones, so elements close in reverse order: bold and
    // underlined text closes the underline first.
    QString closing;
    if (run.bold) {
      html += QLatin1String("<b>");
      closing.prepend(QLatin1String("</b>"));
    }
    if (run.italic) {
      html += QLatin1String("<i>");
      closing.prepend(QLatin1String("</i>"));
    }
    if (run.underline) {
      html += QLatin1String("<u>");
      closing.prepend(QLatin1String("</u>"));
    }
    html += RunTextToHtml(run.text) + closing + QLatin1String("</span>");
  }
  return html;
}

QString BoxRichTextToHtml(const BoxBase& box) {
  TextRunArray runs;
  RtfToTextRuns(runs, box.GetFormattedNotes(), 0);
  return TextRunsToHtmlSpans(runs);
}

}  // namespace vorrel

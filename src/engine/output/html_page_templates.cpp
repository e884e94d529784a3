/*
 * Supplies the template text for the page kinds of HTML publishing. ChooseHtmlTemplate turns kind
 * and publishing mode into a file name and the markers a template must hold;
 * ReadHtmlTemplateResource finds the built-in text for such a name, and BuildDefaultHtmlTemplate
 * composes a plain page when nothing better is at hand. The three meet only through file names and
 * markers: a name returned by the choice has to stand in the resource table, and a marker it
 * requires has to appear in the matching default. Nothing here changes shared state, so the
 * functions can be called in any order.
 */
#include "engine/output/html_page_templates.h"

#include <QFile>

#include <array>

namespace vorrel {

namespace {

const QString kTemplateLineEnd = QStringLiteral("\r\n");

// type and id together make the resource path, so diagram_page.html is read from
// :/vorrel/HTML_DIAGRAM_PAGE/447. A change to either has to be matched in the resource collection,
// or the lookup yields an empty text.
struct TemplateResource {
  const char* fileName;
  const char* type;
  int id;
};

// In the order in which a file name is looked up.
constexpr std::array<TemplateResource, 9> kTemplateResources = {{
    {"diagram_page.html", "HTML_DIAGRAM_PAGE", 447},
    {"one_page.html", "HTML_ONE_PAGE", 448},
    {"1_Layer_diagram_page.html", "HTML_1L_DIAGRAM_PAGE", 450},
    {"1_Layer_one_page.html", "HTML_1L_ONE_PAGE", 449},
    {"vertical_frame.html", "HTML_VERTICAL_FRAME", 451},
    {"horizontal_frame.html", "HTML_HORIZONTAL_FRAME", 452},
    {"page_map_vertical.html", "HTML_PAGE_MAP_VERTICAL", 453},
    {"page_map_horizontal.html", "HTML_PAGE_MAP_HORIZONTAL", 454},
    {"first_page_map.html", "HTML_FIRST_PAGE_MAP", 455},
}};

QString PageMarker(const char16_t* marker) { return QString::fromUtf16(marker); }

// One page per layer needs only the two image markers. File-per-page mode adds the page marker and
// a ref and an ancor marker for each of the 8 neighbour slots, 2 + 1 + 16 = 19 in all. The title
// marker is not on the list, so a template may leave it out.
QStringList DiagramPageMarkers(bool filePerPage) {
  QStringList markers = {PageMarker(kMarkerImageRef), PageMarker(kMarkerImageMap)};
  if (!filePerPage) return markers;
  markers << PageMarker(kMarkerPage);
  for (int i = 0; i < 8; ++i) markers << NavigationRefMarker(i);
  for (int i = 0; i < 8; ++i) markers << NavigationAncorMarker(i);
  return markers;
}

// The default marker comes first in each built default, which lets the text be told from a
// template that was read.
QString DefaultHead() { return PageMarker(kMarkerDefault) + kTemplateLineEnd + QStringLiteral("<HTML>") + kTemplateLineEnd; }

const QString kProductPage = QStringLiteral("http://www.kelmont.example/vorrel/");

// Apart from the title, this page holds just the markers DiagramPageMarkers asks for in the same
// mode. It has no combo box, layers ref or data ref marker, so a page made from it offers no place
// for those parts.
QString DefaultDiagramPage(bool filePerPage) {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title><base target=\"Main Page\"></head>").arg(PageMarker(kMarkerTitle)) + kTemplateLineEnd;
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\" vlink=\"#000080\">") + kTemplateLineEnd;
  if (filePerPage) {
    text += QStringLiteral("<table align=\"center\" border=\"1\" width=\"11%\" cellspacing=\"0\">") + kTemplateLineEnd;
    const QString cell = QStringLiteral("<td width=\"33%\" valign=\"middle\" align=\"center\" nowrap>");
    // Slots count the outer cells row by row and pass over the centre, which shows the page
    // itself: 0 1 2 above, 3 and 4 at the sides, 5 6 7 below. Row 1, column 2 therefore gets slot
    // 4. Code that fills the slots has to use the same numbering.
    int slot = 0;
    for (int row = 0; row < 3; ++row) {
      text += QStringLiteral("<tr>") + kTemplateLineEnd;
      for (int column = 0; column < 3; ++column) {
        if (row == 1 && column == 1) {
          text += cell + PageMarker(kMarkerPage) + QStringLiteral("</td>") + kTemplateLineEnd;
          continue;
        }
        text += cell + NavigationRefMarker(slot) + NavigationAncorMarker(slot) + QStringLiteral("</td>") + kTemplateLineEnd;
        ++slot;
      }
      text += QStringLiteral("</tr>") + kTemplateLineEnd;
    }
    text += QStringLiteral("</table><br>") + kTemplateLineEnd;
  }
  // The marker stands inside the open IMG tag, so its replacement must be attributes, not an
  // element. BORDER follows with no space, so the replacement also has to bring the separation.
  text += QStringLiteral("<IMG") + kTemplateLineEnd + PageMarker(kMarkerImageRef) + QStringLiteral("BORDER=\"0\">") + kTemplateLineEnd;
  text += PageMarker(kMarkerImageMap) + kTemplateLineEnd;
  text += QStringLiteral(
              "<p align=\"center\"><font size=\"2\"><a href=\"%1\">Produced by Vorrel 7.0, Kelmont "
              "Inc.</a></font></p>")
              .arg(kProductPage) +
          kTemplateLineEnd;
  return text + QStringLiteral("</BODY></HTML>") + kTemplateLineEnd;
}

// Template 1 puts a column 131 pixels wide at the left; any other value puts a row 200 pixels high
// at the top. The frames marker lies within the frameset element, so its replacement has to be
// frame elements.
QString DefaultFrameset(int pageTemplate) {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title></head>").arg(PageMarker(kMarkerTitle)) + kTemplateLineEnd;
  text += (pageTemplate == 1 ? QStringLiteral("<frameset framespacing=\"0\" frameborder=\"1\" cols=\"131,*\">")
                             : QStringLiteral("<frameset framespacing=\"0\" frameborder=\"1\" rows=\"200,*\">")) +
          kTemplateLineEnd;
  text += PageMarker(kMarkerFrames) + kTemplateLineEnd;
  return text + QStringLiteral("</frameset></HTML>") + kTemplateLineEnd;
}

QString DefaultPageMap(int pageTemplate) {
  QString text = DefaultHead();
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\">") + kTemplateLineEnd;
  text += QStringLiteral("<p><strong><font face=\"Arial\">Page Map:</font></strong></p>") + kTemplateLineEnd;
  text += QStringLiteral("<table border=\"0\" width=\"6%\" cellspacing=\"0\" cellpadding=\"2\">") + kTemplateLineEnd;
  // Here the map marker is already inside a table, so the replacement has to consist of table
  // rows. In DefaultFirstPageMap the same marker stands outside any table.
  text += PageMarker(kMarkerPageMap) + kTemplateLineEnd + QStringLiteral("</table>") + kTemplateLineEnd;
  if (pageTemplate == 1)
    text += QStringLiteral(
                "<table border=\"0\" width=\"100%\"><tr><td><font face=\"Arial\" size=\"2\">Use this "
                "map<br>to navigate to<br> other pages.</font></td></tr></table>") +
            kTemplateLineEnd;
  else
    text += QStringLiteral("<br>Use this map to navigate to other pages.") + kTemplateLineEnd;
  return text + QStringLiteral("</BODY></HTML>") + kTemplateLineEnd;
}

QString DefaultFirstPageMap() {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title></head>").arg(PageMarker(kMarkerTitle)) + kTemplateLineEnd;
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\" vlink=\"#000080\">") + kTemplateLineEnd;
  text += QStringLiteral("<p align=\"center\"><font face=\"Arial\" size=\"4\"><strong>") + PageMarker(kMarkerDiagramTitle) +
          QStringLiteral("</strong></font></p><div align=\"center\"><center>") + kTemplateLineEnd;
  text += PageMarker(kMarkerPageMap) + kTemplateLineEnd + QStringLiteral("</center></div>") + kTemplateLineEnd;
  text += QStringLiteral(
              "<hr size=\"3\"><p align=\"center\"><font size=\"2\"><a href=\"%1\">Produced by Vorrel 6.2, "
              "Kelmont Inc. </a></font></p>")
              .arg(kProductPage) +
          kTemplateLineEnd;
  return text + QStringLiteral("</BODY></HTML>") + kTemplateLineEnd;
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. Text that
// already holds entities is treated as plain text and shows them literally on the page.
QString EscapeHtmlText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&':
        out += QLatin1String("&amp;");
        break;
      case u'<':
        out += QLatin1String("&lt;");
        break;
      case u'>':
        out += QLatin1String("&gt;");
        break;
      case u'"':
        out += QLatin1String("&quot;");
        break;
      // Written as a number because HTML 4 does not define the named entity for the apostrophe.
      case u'\'':
        out += QLatin1String("&#39;");
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

QString NavigationRefMarker(int slot) { return QStringLiteral("<!--vx ref%1-->").arg(slot); }

QString NavigationAncorMarker(int slot) { return QStringLiteral("<!--vx ancor%1-->").arg(slot); }

// The layer count and filePerPage matter only for the diagram page, pageTemplate only for the
// frameset and the page map. A count of 0 is treated like a single layer.
HtmlTemplateChoice ChooseHtmlTemplate(int kind, bool filePerPage, int layerCount, int pageTemplate) {
  switch (kind) {
    case kHtmlDiagramPage:
      if (filePerPage)
        return {layerCount < 2 ? QStringLiteral("1_Layer_diagram_page.html") : QStringLiteral("diagram_page.html"),
                DiagramPageMarkers(true)};
      return {layerCount < 2 ? QStringLiteral("1_Layer_one_page.html") : QStringLiteral("one_page.html"),
              DiagramPageMarkers(false)};
    case kHtmlFrameset:
      return {pageTemplate == 1 ? QStringLiteral("vertical_frame.html") : QStringLiteral("horizontal_frame.html"),
              {PageMarker(kMarkerFrames)}};
    case kHtmlPageMap:
      return {pageTemplate == 1 ? QStringLiteral("page_map_vertical.html") : QStringLiteral("page_map_horizontal.html"),
              {PageMarker(kMarkerPageMap)}};
    // Any other kind ends up as the first-page map, the same fallback as in
    // BuildDefaultHtmlTemplate, so markers and default stay matched.
    default:
      return {QStringLiteral("first_page_map.html"), {PageMarker(kMarkerDiagramTitle), PageMarker(kMarkerPageMap)}};
  }
}

QString HtmlResourcePath(const char* type, int id) {
  return QStringLiteral(":/vorrel/%1/%2").arg(QLatin1String(type)).arg(id);
}

QString ReadHtmlTemplateResource(const QString& fileName) {
  const QString wanted = fileName.toUpper();
  for (const TemplateResource& resource : kTemplateResources) {
    if (QString::fromLatin1(resource.fileName).toUpper() != wanted) continue;
    QFile file(HtmlResourcePath(resource.type, resource.id));
    // The first matching name decides: if its resource cannot be opened, the result is empty, just
    // as for an unknown name.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
  }
  return {};
}

QString BuildDefaultHtmlTemplate(int kind, bool filePerPage, int pageTemplate) {
  switch (kind) {
    case kHtmlDiagramPage:
      return DefaultDiagramPage(filePerPage);
    case kHtmlFrameset:
      return DefaultFrameset(pageTemplate);
    case kHtmlPageMap:
      return DefaultPageMap(pageTemplate);
    default:
      return DefaultFirstPageMap();
  }
}

}  // namespace vorrel

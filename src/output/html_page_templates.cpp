/*
 * Supplies the texts that the page generator fills in. ChooseHtmlTemplate names the file for a
 * kind of page and the markers it must hold, ReadHtmlTemplateResource reads the built-in copy of
 * that file, and BuildDefaultHtmlTemplate puts together a simple page when neither a file nor a
 * resource will do. The default pages hold the required markers of their kind, so a marker added
 * to a requirement has to be added to the default page too. EscapeHtmlText prepares plain text for
 * use in the generated HTML.
 */
#include "output/html_page_templates.h"

#include <QFile>

#include <array>

namespace vorrel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Ties a template's file name to the type and number that HtmlResourcePath turns into a resource
// path.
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

QString Marker(const char16_t* marker) { return QString::fromUtf16(marker); }

// Lists only what a page cannot do without: 2 markers for a single page, 19 with one file per
// page. Title, layer list and combo boxes are not required, so a template may leave them out.
QStringList DiagramPageMarkers(bool filePerPage) {
  QStringList markers = {Marker(kMarkerImageRef), Marker(kMarkerImageMap)};
  if (!filePerPage) return markers;
  markers << Marker(kMarkerPage);
  for (int i = 0; i < 8; ++i) markers << NavigationRefMarker(i);
  for (int i = 0; i < 8; ++i) markers << NavigationAncorMarker(i);
  return markers;
}

// Common start of the default pages; the marker comes before the HTML tag.
QString DefaultHead() { return Marker(kMarkerDefault) + kCrLf + QStringLiteral("<HTML>") + kCrLf; }

const QString kProductPage = QStringLiteral("http://www.kelmont.example/vorrel/");

QString DefaultDiagramPage(bool filePerPage) {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title><base target=\"Main Page\"></head>").arg(Marker(kMarkerTitle)) + kCrLf;
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\" vlink=\"#000080\">") + kCrLf;
  if (filePerPage) {
    text += QStringLiteral("<table align=\"center\" border=\"1\" width=\"11%\" cellspacing=\"0\">") + kCrLf;
    // Nine equal cells form a compass: eight directions around the page number.
    const QString cell = QStringLiteral("<td width=\"33%\" valign=\"middle\" align=\"center\" nowrap>");
    int slot = 0;
    for (int row = 0; row < 3; ++row) {
      text += QStringLiteral("<tr>") + kCrLf;
      for (int column = 0; column < 3; ++column) {
        // The centre cell takes the page number and no slot, so slot is not counted up here. The
        // rows hold slots 0 to 2, then 3 and 4 around the centre, then 5 to 7, as in the
        // generator's table of slots.
        if (row == 1 && column == 1) {
          text += cell + Marker(kMarkerPage) + QStringLiteral("</td>") + kCrLf;
          continue;
        }
        text += cell + NavigationRefMarker(slot) + NavigationAncorMarker(slot) + QStringLiteral("</td>") + kCrLf;
        ++slot;
      }
      text += QStringLiteral("</tr>") + kCrLf;
    }
    text += QStringLiteral("</table><br>") + kCrLf;
  }
  text += QStringLiteral("<IMG") + kCrLf + Marker(kMarkerImageRef) + QStringLiteral("BORDER=\"0\">") + kCrLf;
  text += Marker(kMarkerImageMap) + kCrLf;
  text += QStringLiteral(
              "<p align=\"center\"><font size=\"2\"><a href=\"%1\">Produced by Vorrel 7.0, Kelmont "
              "Inc.</a></font></p>")
              .arg(kProductPage) +
          kCrLf;
  return text + QStringLiteral("</BODY></HTML>") + kCrLf;
}

QString DefaultFrameset(int pageTemplate) {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title></head>").arg(Marker(kMarkerTitle)) + kCrLf;
  // Template 1 puts the map in a column 131 pixels wide on the left, the others in a row 200
  // pixels high on top. The map comes first because FillFrameset writes its frame first.
  text += (pageTemplate == 1 ? QStringLiteral("<frameset framespacing=\"0\" frameborder=\"1\" cols=\"131,*\">")
                             : QStringLiteral("<frameset framespacing=\"0\" frameborder=\"1\" rows=\"200,*\">")) +
          kCrLf;
  text += Marker(kMarkerFrames) + kCrLf;
  return text + QStringLiteral("</frameset></HTML>") + kCrLf;
}

QString DefaultPageMap(int pageTemplate) {
  QString text = DefaultHead();
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\">") + kCrLf;
  text += QStringLiteral("<p><strong><font face=\"Arial\">Page Map:</font></strong></p>") + kCrLf;
  text += QStringLiteral("<table border=\"0\" width=\"6%\" cellspacing=\"0\" cellpadding=\"2\">") + kCrLf;
  // The marker stands inside the table because FillPageMap supplies only rows and cells.
  text += Marker(kMarkerPageMap) + kCrLf + QStringLiteral("</table>") + kCrLf;
  // The map column of template 1 is narrow, so its hint is broken into short lines by hand.
  if (pageTemplate == 1)
    text += QStringLiteral(
                "<table border=\"0\" width=\"100%\"><tr><td><font face=\"Arial\" size=\"2\">Use this "
                "map<br>to navigate to<br> other pages.</font></td></tr></table>") +
            kCrLf;
  else
    text += QStringLiteral("<br>Use this map to navigate to other pages.") + kCrLf;
  return text + QStringLiteral("</BODY></HTML>") + kCrLf;
}

QString DefaultFirstPageMap() {
  QString text = DefaultHead();
  text += QStringLiteral("<head><title>%1</title></head>").arg(Marker(kMarkerTitle)) + kCrLf;
  text += QStringLiteral("<body bgcolor=\"#C0C0C0\" vlink=\"#000080\">") + kCrLf;
  // Shows the title in the body as well as in the head; FillPageMap fills both markers for page
  // template 3.
  text += QStringLiteral("<p align=\"center\"><font face=\"Arial\" size=\"4\"><strong>") + Marker(kMarkerDiagramTitle) +
          QStringLiteral("</strong></font></p><div align=\"center\"><center>") + kCrLf;
  text += Marker(kMarkerPageMap) + kCrLf + QStringLiteral("</center></div>") + kCrLf;
  text += QStringLiteral(
              "<hr size=\"3\"><p align=\"center\"><font size=\"2\"><a href=\"%1\">Produced by Vorrel 6.2, "
              "Kelmont Inc. </a></font></p>")
              .arg(kProductPage) +
          kCrLf;
  return text + QStringLiteral("</BODY></HTML>") + kCrLf;
}

}  // namespace

// Works character by character, so the ampersands it adds are not escaped again, but an entity
// already in the text is. Both kinds of quotes are replaced too, so the result can stand inside a
// quoted attribute.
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

// The slot runs from 0 to 7. The marker is an HTML comment, so one that is never filled does not
// show on the page.
QString NavigationRefMarker(int slot) { return QStringLiteral("<!--vx ref%1-->").arg(slot); }

QString NavigationAncorMarker(int slot) { return QStringLiteral("<!--vx ancor%1-->").arg(slot); }

// The layer count matters only for diagram pages: 0 or 1 layer takes the "1_Layer" variant, which
// differs in file name but not in required markers.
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
              {Marker(kMarkerFrames)}};
    // Uses the same test as the frameset above, so that a vertical frame gets the vertical map.
    case kHtmlPageMap:
      return {pageTemplate == 1 ? QStringLiteral("page_map_vertical.html") : QStringLiteral("page_map_horizontal.html"),
              {Marker(kMarkerPageMap)}};
    default:
      return {QStringLiteral("first_page_map.html"), {Marker(kMarkerDiagramTitle), Marker(kMarkerPageMap)}};
  }
}

// The type acts as a folder: "HTML_ONE_PAGE" with 448 gives ":/vorrel/HTML_ONE_PAGE/448".
QString HtmlResourcePath(const char* type, int id) {
  return QStringLiteral(":/vorrel/%1/%2").arg(QLatin1String(type)).arg(id);
}

// The name is compared without regard to case. An unknown name and a resource that does not open
// both give an empty text, which LoadTemplate treats as a missing template.
QString ReadHtmlTemplateResource(const QString& fileName) {
  const QString wanted = fileName.toUpper();
  for (const TemplateResource& resource : kTemplateResources) {
    if (QString::fromLatin1(resource.fileName).toUpper() != wanted) continue;
    QFile file(HtmlResourcePath(resource.type, resource.id));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
  }
  return {};
}

// The cases have to follow those of ChooseHtmlTemplate, so that the fallback is of the same kind
// as the template it stands in for.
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

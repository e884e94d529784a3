#pragma once

// The page templates of HTML publishing: which template a page kind takes,
// the markers it must hold, the built-in resource of the same name and the
// minimal default the generator falls back on.

#include <QString>
#include <QStringList>

namespace vorrel {

enum HtmlTemplateKind : int {
  kHtmlDiagramPage = 0,
  kHtmlFrameset = 1,
  kHtmlPageMap = 2,
  kHtmlFirstPageMap = 3,
};

// The markers the templates hold; the generator replaces the first
// occurrence of each.
inline constexpr char16_t kMarkerTitle[] = u"<!--vx title-->";
inline constexpr char16_t kMarkerDiagramTitle[] = u"<!--vx diagram title-->";
inline constexpr char16_t kMarkerImageRef[] = u"<!--vx image ref-->";
inline constexpr char16_t kMarkerImageMap[] = u"<!--vx image map-->";
inline constexpr char16_t kMarkerComboBox[] = u"<!--vx combo box-->";
inline constexpr char16_t kMarkerLayersRef[] = u"<!--vx layers ref-->";
inline constexpr char16_t kMarkerDataRef[] = u"<!--vx data ref-->";
inline constexpr char16_t kMarkerBreak[] = u"<!--vx break--><br><!--vx break-->";
inline constexpr char16_t kMarkerPage[] = u"<!--vx page-->";
inline constexpr char16_t kMarkerFrames[] = u"<!--vx frames-->";
inline constexpr char16_t kMarkerPageMap[] = u"<!--vx page map-->";
inline constexpr char16_t kMarkerDefault[] = u"<!--VX DEFAULT-->";
// "<!--vx ref<n>-->" and "<!--vx ancor<n>-->" for the navigation slot n.
QString NavigationRefMarker(int slot);
QString NavigationAncorMarker(int slot);

struct HtmlTemplateChoice {
  QString fileName;
  QStringList requiredMarkers;
};

// The template of a kind for the publishing mode: file per page, the
// document's layer count and the page-map template (0 to 3).
HtmlTemplateChoice ChooseHtmlTemplate(int kind, bool filePerPage, int layerCount, int pageTemplate);

// The built-in template resource whose file name is the given one (any
// case); empty when none is.
QString ReadHtmlTemplateResource(const QString& fileName);
// The resource path of a built-in template or arrow picture by its type
// name and id, ":/vorrel/<type>/<id>".
QString HtmlResourcePath(const char* type, int id);

// Text from a document put into a page or an attribute value, so that
// nothing in it can end the attribute or open an element.
QString EscapeHtmlText(const QString& text);

// The minimal template of a kind; it holds every required marker.
QString BuildDefaultHtmlTemplate(int kind, bool filePerPage, int pageTemplate);

}  // namespace vorrel

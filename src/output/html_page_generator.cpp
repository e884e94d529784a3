/*
 * Writes the HTML pages of a diagram export: a page around an exported image and, at the end of a
 * layer, its page map and frameset. The path is the same for each: LoadTemplate picks a text, the
 * Fill methods swap its markers for generated HTML, and WritePage saves it and reports to the
 * exporter. Generate sets the image path, the number and the file-per-page switch that the writers
 * read, so it has to run before them. The pages find each other by file names built in several
 * methods, so a naming rule has to be changed in all of them together.
 */
#include "output/html_page_generator.h"

#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/page_grid.h"
#include "model/title_box.h"
#include "model/title_box_collection.h"
#include "output/html_export_options.h"
#include "output/html_exporter.h"
#include "output/html_page_templates.h"
#include "output/layer_text_files.h"
#include "platform/string_table.h"
#include "platform/whole_file_write.h"
#include "util/file_functions.h"
#include "view/view_controller.h"

#include <QFile>

#include <array>

namespace vorrel {

namespace {

const QString kPageLineEnd = QStringLiteral("\r\n");
// The image-map areas of a hot spot with link selectors, and the area that
// hides the open selector when the page is clicked elsewhere.
constexpr int kSelectorAreaId = 6293;
constexpr int kHideSelectorAreaId = 6294;
constexpr int kCatchAllRight = 10000;

struct NavigationSlot {
  int rowStep;
  int columnStep;
  const char* picture;
};
// The index is the slot number that NavigationRefMarker and NavigationAncorMarker put into the
// template markers. It runs row by row around the centre, as the cells of DefaultDiagramPage do,
// so a reordering here would put arrows and links into the wrong cells.
constexpr std::array<NavigationSlot, 8> kSlots = {{
    {-1, -1, "upleft.gif"},
    {-1, 0, "up.gif"},
    {-1, 1, "upright.gif"},
    {0, -1, "left.gif"},
    {0, 1, "right.gif"},
    {1, -1, "downleft.gif"},
    {1, 0, "down.gif"},
    {1, 1, "downright.gif"},
}};

QString TemplateMarker(const char16_t* marker) { return QString::fromUtf16(marker); }

// Cuts at the last dot only, so the name "plan.v2.gif" gives "plan.v2".
QString FileStemOf(const QString& path) {
  const QString name = GetFileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

// Keeps the folder. The dot has to come after the last slash, so "out.d/plan" stays whole instead
// of being cut to "out".
QString WithoutExtension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const qsizetype slash = path.lastIndexOf(u'/');
  return dot > slash ? path.left(dot) : path;
}

QString FormatRect(const Rect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// An image-map area of the string table, its "%d" fields filled in order.
QString FormatAreaString(int id, std::initializer_list<int> values) {
  QString text = LoadResourceString(id);
  for (const int value : values) {
    // The search starts at the front each time: a filled field now holds digits, so the next "%d"
    // found is the next field. Values left over when no field remains are dropped.
    const qsizetype at = text.indexOf(QStringLiteral("%d"));
    if (at < 0) break;
    text.replace(at, 2, QString::number(value));
  }
  return text;
}

QString OutputPath(const QString& fileName) { return GetHtmlExportOptions().outputFolder + u'/' + fileName.toUpper(); }

}  // namespace

HtmlPageGenerator::HtmlPageGenerator(HtmlExporter* exporter) : m_exporter(exporter) {}

DiagramModel* HtmlPageGenerator::Model() const {
  ViewController* controller = m_exporter ? m_exporter->GetController() : nullptr;
  return controller ? controller->GetModel() : nullptr;
}

// Without an exporter of its own the generator asks the shared one, so a layout can still be
// chosen.
int HtmlPageGenerator::LayerCount() const {
  return m_exporter ? m_exporter->GetLayerTotal() : GetHtmlExporter().GetLayerTotal();
}

// With final at 0, number is the one compared with the hot spots' pages and the tiles of the page
// grid; otherwise it is the layer number. A number below 1 writes nothing and leaves the state of
// the previous call.
void HtmlPageGenerator::Generate(const QString& imagePath, int number, int final) {
  if (number <= 0) return;
  m_imagePath = imagePath;
  m_number = number;
  m_filePerPage = GetHtmlExportOptions().filePerPage;
  if (final == 0) {
    WriteDiagramPage();
    return;
  }
  const int pageTemplate = GetHtmlExportOptions().pageTemplate;
  // Only layers split into one file per page need a map, and page template 0 does without one: its
  // layer links lead straight to page 1, as FillLayerList shows.
  if (!m_filePerPage || pageTemplate == 0) return;
  WritePageMapFile(number);
  // Page template 3 has no frames; there the page map itself takes the file name the frameset
  // would have.
  if (pageTemplate != 3) WriteFramesetFile(number);
}

// Always delivers a usable text: the file in the program folder, else the built-in resource, else
// the default page built in code. Falling back to the default sets a flag, which CheckTemplates
// reports and FillImageMap takes into account.
void HtmlPageGenerator::LoadTemplate(QString& text, int kind) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  const HtmlTemplateChoice choice = ChooseHtmlTemplate(kind, m_filePerPage != 0, LayerCount(), options.pageTemplate);
  const QString fallback = BuildDefaultHtmlTemplate(kind, m_filePerPage != 0, options.pageTemplate);
  const QString programFolder = m_exporter ? m_exporter->GetProgramFolder() : GetHtmlExporter().GetProgramFolder();
  QString loaded;
  QFile file(programFolder + QStringLiteral("/html/") + choice.fileName);
  // A file that opens wins over the resource even when it is empty; the resource is tried only if
  // the folder is unknown or the file cannot be opened.
  if (!programFolder.isEmpty() && file.open(QIODevice::ReadOnly))
    loaded = QString::fromLatin1(file.readAll());
  else
    loaded = ReadHtmlTemplateResource(choice.fileName);
  if (loaded.isEmpty()) {
    m_templateMissing = 1;
    text = fallback;
    return;
  }
  // One absent marker rejects the whole template, because ReplaceMarker passes over missing
  // markers silently and the page would lose that content without notice.
  for (const QString& marker : choice.requiredMarkers) {
    if (!loaded.contains(marker)) {
      m_templateCorrupt = 1;
      text = fallback;
      return;
    }
  }
  text = loaded;
}

// Replaces the first occurrence only and does nothing when the marker is absent, so the Fill
// methods can offer content that a template has no place for.
void HtmlPageGenerator::ReplaceMarker(QString& text, const QString& marker, const QString& replacement) {
  const qsizetype at = text.indexOf(marker);
  if (at >= 0) text.replace(at, marker.size(), replacement);
}

// Tries the template kinds in turn with the current options and stops at the first failure.
// LoadTemplate sets the two flags without clearing them, so one set earlier also makes this return
// false.
bool HtmlPageGenerator::CheckTemplates() {
  for (int kind = kHtmlDiagramPage; kind <= kHtmlFirstPageMap; ++kind) {
    QString text;
    LoadTemplate(text, kind);
    if (m_templateMissing || m_templateCorrupt) return false;
  }
  return true;
}

bool HtmlPageGenerator::SaveText(const QString& path, const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  // Templates are read as Latin-1, so a code below 256 goes back to the same single byte. Higher
  // codes do not fit a byte and become numeric character references, such as 8364 for the euro
  // sign.
  for (const QChar c : text) {
    if (c.unicode() < 256)
      bytes.append(static_cast<char>(c.unicode()));
    else
      bytes.append(QStringLiteral("&#%1;").arg(c.unicode()).toLatin1());
  }
  return WriteWholeFile(path, bytes).Written();
}

// Only a file that was really written enters the exporter's list. A failure sets the completion
// flag to 0, which makes WritePageMapFile and WriteFramesetFile return at once.
void HtmlPageGenerator::WritePage(const QString& path, const QString& text) {
  if (SaveText(path, text)) {
    if (m_exporter) m_exporter->AddToFileList(path);
  } else if (m_exporter) {
    m_exporter->SetCompletionFlag(0);
  }
}

QString HtmlPageGenerator::TitleText() const {
  DiagramModel* model = Model();
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  return title ? EscapeHtmlText(title->GetText().trimmed()) : QString();
}

// --- Diagram pages.

void HtmlPageGenerator::WriteDiagramPage() {
  QString text;
  LoadTemplate(text, kHtmlDiagramPage);
  FillDiagramPage(text);
  if (m_filePerPage) FillNavigation(text);
  WritePage(WithoutExtension(m_imagePath) + QStringLiteral(".HTML"), text);
}

void HtmlPageGenerator::FillDiagramPage(QString& text) {
  ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
  // The name "dmap" has to stay equal to the one of the MAP element that FillImageMap writes. The
  // tag is left open here, since the template supplies its end.
  ReplaceMarker(
      text, TemplateMarker(kMarkerImageRef),
      QStringLiteral("<IMG SRC=\"%1\" USEMAP=\"#dmap\" ismap ").arg(EscapeHtmlText(GetFileNamePart(m_imagePath))) +
          kPageLineEnd);
  FillBoxInfoLink(text);
  FillLayerList(text);
  FillImageMap(text);
}

void HtmlPageGenerator::FillBoxInfoLink(QString& text) {
  if (GetHtmlExportOptions().WritesBoxInformation()) {
    QString base = WithoutExtension(m_imagePath);
    if (m_filePerPage) {
      // The box information is named without the page part, so the last underscore and what
      // follows go: "PLAN_PAGE2" leads to "PLAN_BOXINFO.HTML".
      const qsizetype underscore = base.lastIndexOf(u'_');
      if (underscore >= 0) base = base.left(underscore);
    }
    const QString file = (GetFileNamePart(base) + QStringLiteral("_BOXINFO.HTML")).toUpper();
    ReplaceMarker(text, TemplateMarker(kMarkerDataRef),
                  QStringLiteral("<a href=\"%1\">Box Information</a>").arg(EscapeHtmlText(file)));
  }
  // This marker goes whether or not the link was written.
  ReplaceMarker(text, TemplateMarker(kMarkerBreak), QString());
}

void HtmlPageGenerator::FillLayerList(QString& text) {
  QString stem = FileStemOf(m_imagePath);
  // The last "_LAYER": the document's own name may hold one.
  const qsizetype layerPart = stem.lastIndexOf(QStringLiteral("_LAYER"));
  if (layerPart >= 0) stem = stem.left(layerPart);
  QStringList names;
  if (ViewController* controller = m_exporter ? m_exporter->GetController() : nullptr)
    controller->GetLayerList().GetLayerNames(names);
  // With page template 0 a layer is entered through its first page. The other templates have a
  // file named after the layer alone, the frameset or the first page map, so no page part is
  // added.
  const bool firstPage = m_filePerPage && GetHtmlExportOptions().pageTemplate == 0;
  QString lines;
  for (int n = 1; n <= LayerCount(); ++n) {
    const QString name = (stem + u'_' + MakeLayerFileName(n) + (firstPage ? QStringLiteral("_page1") : QString()) +
                          QStringLiteral(".HTML"))
                             .toUpper();
    // value() gives an empty text when the list holds fewer names than there are layers, so such
    // an option has a link but no label.
    lines += QStringLiteral("<OPTION value=\"%1\">%2</OPTION>")
                 .arg(EscapeHtmlText(name), EscapeHtmlText(names.value(n - 1))) +
             kPageLineEnd;
  }
  ReplaceMarker(text, TemplateMarker(kMarkerLayersRef), lines);
}

// Looks at all hot spots of the exporter, not just those of the current page, so one spot with two
// links switches every page of the layer to selectors.
bool HtmlPageGenerator::HasMultiLinkHotSpot() const {
  if (!m_exporter) return false;
  for (const auto& spot : m_exporter->GetHotSpots())
    if (spot->links.GetCount() > 1) return true;
  return false;
}

// Turns a stored link into the one used on the page. The upper-casing matches the exported file
// names, and applies only to a link that ends in "HTML" in capitals and is no document.
QString HtmlPageGenerator::LinkOf(const StringTriple& entry, bool upperCaseHtml) const {
  QString link = entry.GetFirst();
  if (IsDocumentFileName(link)) {
    link = m_exporter ? m_exporter->AttachmentLink(link) : link;
  } else if (upperCaseHtml && link.endsWith(QStringLiteral("HTML"))) {
    link = link.toUpper();
  }
  const QString bookmark = QStringLiteral("BOOKMARK=");
  // A Word document can be opened at a bookmark: a second field of "BOOKMARK=Intro" adds "#Intro".
  // The prefix is compared without regard to case.
  if (!link.isEmpty() && IsWordDocFileName(link) && entry.GetSecond().startsWith(bookmark, Qt::CaseInsensitive))
    link += u'#' + entry.GetSecond().mid(bookmark.size());
  return link;
}

void HtmlPageGenerator::FillImageMap(QString& text) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  // The template holds its script block inside an HTML comment; removing the comment signs around
  // it makes it active.
  const auto uncommentScript = [&text] {
    ReplaceMarker(text, QStringLiteral("<!-- <SCRIPT"), QStringLiteral("<SCRIPT"));
    ReplaceMarker(text, QStringLiteral("</SCRIPT> -->"), QStringLiteral("</SCRIPT>"));
  };
  if (!options.WritesImageMap() || !m_exporter) {
    uncommentScript();
    return;
  }
  // The hot spots of this image, with their places in the layer's list.
  std::vector<std::pair<int, const HotSpot*>> spots;
  const auto& all = m_exporter->GetHotSpots();
  for (size_t i = 0; i < all.size(); ++i)
    if (!m_filePerPage || all[i]->page == m_number) spots.emplace_back(static_cast<int>(i), all[i].get());
  const int layerCount = LayerCount();
  // The default page built in code has no combo box marker, so selectors would have nowhere to go;
  // a template that failed to load therefore gets plain links.
  const bool selectors = HasMultiLinkHotSpot() && !m_templateMissing && !m_templateCorrupt;

  QString map = QStringLiteral("<MAP NAME=\"dmap\">") + kPageLineEnd + QStringLiteral("<script>") + kPageLineEnd;
  // The variable carries the spot's place in the full list, not on this page, so that the tooltip
  // area below can name the same one: the spot at place 4 gives rect4 in both.
  for (const auto& [i, spot] : spots)
    if (!spot->toolTipText.isEmpty()) map += QStringLiteral("var rect%1='%2';").arg(i).arg(spot->toolTipText) + kPageLineEnd;
  map += QStringLiteral("</script>") + kPageLineEnd;
  // Selector numbers are counted up before use, so they start at 1 with several layers and at 0
  // otherwise. Areas and combo boxes both start from this value and walk the spots in the same
  // order; that is what ties an area to its selector.
  const int firstSelector = layerCount > 1 ? 0 : -1;
  int s = firstSelector;
  for (const auto& [i, spot] : spots) {
    ++s;
    if (!spot->toolTipText.isEmpty())
      map += QStringLiteral(
                 "<AREA SHAPE=\"Rect\" COORDS=\"%1\" onMouseover=\"kelmonttip(rect%2)\" "
                 "onMouseout=\"hidekelmonttip()\" target=\"_top\">")
                 .arg(FormatRect(spot->toolTipSquare))
                 .arg(i) +
             kPageLineEnd;
    const QString link = spot->links.IsEmpty() ? QString() : LinkOf(spot->links.GetEntries().front(), true);
    // A plain area can lead to one target only, so it takes the first link of the spot. A spot
    // without links still gets its area, but no HREF.
    if (!selectors) {
      map += QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"") + FormatRect(spot->linkRect);
      if (!link.isEmpty()) map += QStringLiteral("\" HREF=\"") + EscapeHtmlText(link);
      map += QStringLiteral("\" target=\"_top\">") + kPageLineEnd;
    } else {
      const Rect& r = spot->linkRect;
      map += FormatAreaString(kSelectorAreaId, {s, r.left, r.top, r.right, r.bottom}) + kPageLineEnd + kPageLineEnd;
    }
  }
  const bool written = !spots.empty();
  if (layerCount != 1 || selectors) {
    // Reached with several layers even if the page has no spots. With one layer it takes both
    // selectors and a spot on this page; otherwise the plain ending below is used.
    if (layerCount > 1 || written) {
      // This area covers nearly the whole image and has to come last: where areas overlap, the
      // earlier one in the map receives the click.
      map += FormatAreaString(kHideSelectorAreaId, {1, 1, kCatchAllRight, kCatchAllRight}) + kPageLineEnd + kPageLineEnd +
             QStringLiteral("</MAP>");
      ReplaceMarker(text, TemplateMarker(kMarkerImageMap), map);
      QString combos;
      s = firstSelector;
      for (const auto& [i, spot] : spots) {
        ++s;
        combos += QStringLiteral("<Div id=\"combo%1\" name=\"combo%1\" style=\"visibility: hidden\" > ").arg(s) + kPageLineEnd;
        combos += QStringLiteral("<SELECT ONCHANGE='LaunchAttachment(%1)' SIZE=1> ").arg(s) + kPageLineEnd;
        // A neutral first entry is needed because ONCHANGE fires only when the choice changes; a
        // real link in this place could not be launched directly.
        combos += u'\t' + QStringLiteral("<OPTION value=\"Links/Attachments\">Links/Attachments</OPTION>") + kPageLineEnd;
        for (const StringTriple& entry : spot->links.GetEntries()) {
          const QString value = LinkOf(entry, false);
          const QString description = entry.GetThird().trimmed();
          // An empty description or the word "NONE" counts as no description, and the link itself
          // is shown instead.
          const QString label = description.isEmpty() || description == QStringLiteral("NONE") ? value : description;
          combos +=
              QStringLiteral("<OPTION value=\"%1\">%2</OPTION>").arg(EscapeHtmlText(value), EscapeHtmlText(label)) +
              kPageLineEnd;
        }
        combos += QStringLiteral("</SELECT> ") + kPageLineEnd + QStringLiteral("</div>") + kPageLineEnd;
      }
      ReplaceMarker(text, TemplateMarker(kMarkerComboBox), combos);
      return;
    }
  }
  map += QStringLiteral("</MAP>");
  ReplaceMarker(text, TemplateMarker(kMarkerImageMap), map);
  uncommentScript();
}

// Pages are numbered from 1, row by row. In a grid of 3 columns and 3 rows, page 5 is row 1,
// column 1, so slot 0 leads to page 1 and slot 7 to page 9.
void HtmlPageGenerator::FillNavigation(QString& text) {
  DiagramModel* model = Model();
  if (!model) return;
  int columns = 0;
  int rows = 0;
  model->GetPageGrid().GetColumnsRows(&columns, &rows);
  const int n = m_number;
  // Keeps the division below from a column count of 0 and ignores numbers outside the grid.
  if (columns <= 0 || n < 1 || n > columns * rows) return;
  const int row = (n - 1) / columns;
  const int column = (n - 1) % columns;
  for (int slot = 0; slot < static_cast<int>(kSlots.size()); ++slot) {
    const int r = row + kSlots[slot].rowStep;
    const int c = column + kSlots[slot].columnStep;
    // The row and column are tested, not the number: right of page 3 in a grid 3 columns wide the
    // sum gives 4, a valid page but not a neighbour.
    NeighbourLink(text, slot, r * columns + c + 1, r >= 0 && r < rows && c >= 0 && c < columns);
  }
  ReplaceMarker(text, TemplateMarker(kMarkerPage), QStringLiteral("<p align=\"center\">p. %1</p>").arg(n));
}

void HtmlPageGenerator::NeighbourLink(QString& text, int slot, int neighbour, bool exists) {
  if (!exists) {
    // The picture marker may stay, as it is an HTML comment and shows nothing.
    ReplaceMarker(text, NavigationRefMarker(slot), QString());
    return;
  }
  QString name = GetFileNamePart(m_imagePath);
  // The last "_PAGE": the document's own name may hold one.
  const qsizetype pagePart = name.lastIndexOf(QStringLiteral("_PAGE"));
  if (pagePart >= 0) name = name.left(pagePart);
  // Only the page number differs between neighbours: "PLAN_PAGE2.GIF" with neighbour 5 gives
  // "PLAN_PAGE5.HTML".
  name += QStringLiteral("_PAGE%1.HTML").arg(neighbour);
  ReplaceMarker(text, NavigationRefMarker(slot),
                QStringLiteral("<a href=\"%1\" target=\"_self\">").arg(EscapeHtmlText(name)));
  ReplaceMarker(text, NavigationAncorMarker(slot),
                QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\" alt=\"Goto next page\" border=\"0\">")
                    .arg(QLatin1String(kSlots[slot].picture)));
}

// --- The pages of the layer's end.

void HtmlPageGenerator::WritePageMapFile(int layerNumber) {
  if (m_exporter && m_exporter->GetCompletionFlag() == 0) return;
  const int pageTemplate = GetHtmlExportOptions().pageTemplate;
  QString text;
  LoadTemplate(text, pageTemplate == 3 ? kHtmlFirstPageMap : kHtmlPageMap);
  FillPageMap(text, layerNumber);
  const QString stem = FileStemOf(m_imagePath);
  const QString tag = MakeLayerFileName(layerNumber);
  // OutputPath turns the name into capitals, so "_map" becomes the "_MAP.HTML" that the frameset
  // refers to.
  WritePage(OutputPath(pageTemplate == 3 ? QStringLiteral("%1_%2.HTML").arg(stem, tag)
                                         : QStringLiteral("%1_%2_map.HTML").arg(stem, tag)),
            text);
}

void HtmlPageGenerator::FillPageMap(QString& text, int layerNumber) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  if (options.pageTemplate == 3) {
    ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
    ReplaceMarker(text, TemplateMarker(kMarkerDiagramTitle), TitleText());
  }
  const qsizetype dot = m_imagePath.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : m_imagePath.mid(dot).toUpper();
  // Has to equal the name of the second frame in FillFrameset, or a click in the map would not
  // open the page in that frame.
  const QString mainFrame = (FileStemOf(m_imagePath) + u'_' + MakeLayerFileName(layerNumber)).toUpper();
  DiagramModel* model = Model();
  int columns = 0;
  int rows = 0;
  if (model) model->GetPageGrid().GetColumnsRows(&columns, &rows);
  QStringList* names = m_exporter ? &m_exporter->GetPageImageNames() : nullptr;
  // The position belongs to the exporter and moves on with each cell, so the next map continues in
  // the name list where this one stopped.
  int* position = m_exporter ? &m_exporter->GetPageImagePosition() : nullptr;
  QString table;
  int k = 1;
  for (int row = 0; row < rows; ++row) {
    table += QStringLiteral("<tr>") + kPageLineEnd;
    for (int column = 0; column < columns; ++column, ++k) {
      // Ends only the current row when the names run out; later rows are still opened and closed,
      // but stay empty.
      if (!names || *position < 0 || *position >= names->size()) break;
      const QString page = GetFileNamePart(names->at((*position)++) + QString::number(k));
      // Style 1 shows the page's own image scaled down to 34 x 44, which is why the image's
      // extension is needed; other styles show plain text.
      const QString label =
          options.pageMapStyle == 1
              ? QStringLiteral("<img src=\"%1%2\" width=\"34\" height=\"44\" alt=\"Page %3\" border=\"1\">")
                    .arg(EscapeHtmlText(page), extension)
                    .arg(k)
              : QStringLiteral("Page %1").arg(k);
      table += QStringLiteral("<td NOWRAP width=\"100%\"><a href=\"%1.HTML").arg(EscapeHtmlText(page));
      table += options.pageTemplate == 3 ? QStringLiteral("\" target = \"_self\">")
                                         : QStringLiteral("\" target = \"%1\">").arg(EscapeHtmlText(mainFrame));
      table += label + QStringLiteral("</a></td>") + kPageLineEnd;
    }
    table += QStringLiteral("</tr>");
  }
  ReplaceMarker(text, TemplateMarker(kMarkerPageMap), table);
}

void HtmlPageGenerator::WriteFramesetFile(int layerNumber) {
  if (m_exporter && m_exporter->GetCompletionFlag() == 0) return;
  QString text;
  LoadTemplate(text, kHtmlFrameset);
  FillFrameset(text, layerNumber);
  WritePage(OutputPath(QStringLiteral("%1_%2.HTML").arg(FileStemOf(m_imagePath), MakeLayerFileName(layerNumber))), text);
}

void HtmlPageGenerator::FillFrameset(QString& text, int layerNumber) {
  ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
  const QString stemTag = (FileStemOf(m_imagePath) + u'_' + MakeLayerFileName(layerNumber)).toUpper();
  // The first frame loads the file of WritePageMapFile, the second starts with page 1 and bears
  // the name that the map's links use as target.
  const QString frames = QStringLiteral("<frame name=\"Page Map\" src=\"%1_MAP.HTML\">").arg(EscapeHtmlText(stemTag)) +
                         kPageLineEnd +
                         QStringLiteral("<frame name=\"%1\" src=\"%1_PAGE1.HTML\">").arg(EscapeHtmlText(stemTag));
  ReplaceMarker(text, TemplateMarker(kMarkerFrames), frames);
}

}  // namespace vorrel

/*
 * Turns templates into the HTML pages of a published layer by replacing markers with titles,
 * links, image maps and navigation. HtmlExporter calls Generate after each saved image, and once
 * more at the layer's end when each page has its own file. Generate stores the image path, number
 * and page mode in members that the filling methods read, so it has to come first. The hot spots
 * and page image names come from the exporter, which is told of each page written or failed.
 */
#include "engine/output/html_page_generator.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/html_file_names.h"
#include "engine/output/html_page_templates.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"

#include <QFile>
#include <QUrl>

#include <array>

namespace vorrel {

namespace {

const QString kPageLineEnd = QStringLiteral("\r\n");
// The image-map areas of a hot spot with link selectors, and the area that
// hides the open selector when the page is clicked elsewhere.
constexpr int kSelectorAreaId = 6293;
constexpr int kHideSelectorAreaId = 6294;
constexpr int kCatchAllRight = 10000;
constexpr qint64 kMaxTemplateBytes = 1024 * 1024;

// A step from a page to one of its neighbours in the grid, and the picture shown for it.
struct NavigationSlot {
  int rowStep;
  int columnStep;
  const char* picture;
};
// The index in this table is also the slot number given to NavigationRefMarker and
// NavigationAncorMarker, so the order here is tied to the numbering of those markers.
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

QString FormatRect(const Rect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// An image-map area of the string table, its "%d" fields filled in order.
QString FormatAreaString(int id, std::initializer_list<int> values) {
  // Each value replaces the first "%d" still left; inserted digits cannot form a new one. Values
  // beyond the last field are dropped.
  QString text = LoadResourceString(id);
  for (const int value : values) {
    const qsizetype at = text.indexOf(QStringLiteral("%d"));
    if (at < 0) break;
    text.replace(at, 2, QString::number(value));
  }
  return text;
}

// The scheme of an address as a browser reads it: control characters and
// blanks anywhere before the colon are dropped, any case.
QString AddressScheme(const QString& address) {
  // "MailTo:x" gives "mailto". Text without a colon, or with a character such as "/" before it,
  // has no scheme and gives an empty string, so "docs/a:b" counts as a relative address.
  QString scheme;
  for (const QChar c : address) {
    if (c == u':') return scheme.toLower();
    if (c.unicode() <= 0x20) continue;
    if (!c.isLetterOrNumber() && c != u'+' && c != u'-' && c != u'.') return QString();
    scheme += c;
  }
  return QString();
}

// Addresses a browser runs as script instead of opening: never published
// as links.
bool IsScriptAddress(const QString& address) {
  static const QStringList kScriptSchemes = {QStringLiteral("javascript"), QStringLiteral("vbscript"),
                                             QStringLiteral("data"),       QStringLiteral("livescript"),
                                             QStringLiteral("jscript"),    QStringLiteral("mocha"),
                                             QStringLiteral("ecmascript")};
  // The comparison is case-sensitive and works because AddressScheme returns lower case. An
  // address without a scheme gives an empty string, which is not in the list.
  return kScriptSchemes.contains(AddressScheme(address));
}

bool IsDriveLetterPath(const QString& path) {
  // The size is tested first, since the three characters are then read by index.
  return path.size() >= 3 && path[0].isLetter() && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

// One letter before the colon is a drive, not a scheme.
bool HasAddressScheme(const QString& address) { return AddressScheme(address).size() > 1; }

bool IsAbsoluteLocalPath(const QString& path) {
  return path.startsWith(u'/') || path.startsWith(u'\\') || IsDriveLetterPath(path);
}

// A local path as a "file:" address, every character that is not part of a
// path percent-encoded ("#" and blanks included), the bookmark as fragment.
QString LocalFileAddress(const QString& path, const QString& bookmark) {
  // A drive path needs a leading slash to become the path of an address: "C:\a b#1.doc" turns into
  // "/C:/a b#1.doc", and encoding then makes the blank "%20" and the "#" "%23". Without that, the
  // "#" would start a fragment.
  QString local = path;
  local.replace(u'\\', u'/');
  if (IsDriveLetterPath(path)) local.prepend(u'/');
  // Two leading slashes name a network share, as the server of the address.
  QUrl url = QUrl::fromLocalFile(local);
  // Decoded mode takes the bookmark literally, so a percent sign in it is not read as an escape.
  if (!bookmark.isEmpty()) url.setFragment(bookmark, QUrl::DecodedMode);
  return QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded));
}

QString OutputPath(const QString& fileName) { return HtmlFilePath(GetHtmlExportOptions().outputFolder, fileName); }

}  // namespace

// The exporter may be null: the accessors below then give no model, an empty document path and
// layer 1, while the layer total and the program folder come from the global exporter.
HtmlPageGenerator::HtmlPageGenerator(HtmlExporter* exporter) : m_exporter(exporter) {}

DiagramModel* HtmlPageGenerator::Model() const {
  ViewController* controller = m_exporter ? m_exporter->GetController() : nullptr;
  return controller ? controller->GetModel() : nullptr;
}

QString HtmlPageGenerator::DocumentPath() const { return m_exporter ? m_exporter->GetDocumentPath() : QString(); }

int HtmlPageGenerator::LayerNumber() const { return m_exporter ? m_exporter->GetLayerNumber() : 1; }

QString HtmlPageGenerator::FileName(HtmlFile kind, int page) const {
  return HtmlFileName(DocumentPath(), kind, LayerNumber(), page);
}

int HtmlPageGenerator::LayerCount() const {
  return m_exporter ? m_exporter->GetLayerTotal() : GetHtmlExporter().GetLayerTotal();
}

// With final 0 the number is a page, or the layer in single-image mode, and one diagram page is
// written. Otherwise the number is the layer, and the pages that stand before its diagram pages
// are written.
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
  // With one image per layer the diagram page is itself the layer page, and template 0 links
  // straight to page 1, so there is nothing to add.
  if (!m_filePerPage || pageTemplate == 0) return;
  WritePageMapFile(number);
  // Template 3 saves its page map under the layer page's name, the same name the frameset uses.
  // Writing both would overwrite the map.
  if (pageTemplate != 3) WriteFramesetFile(number);
}

// Leaves usable text in every case: a file from the program's html folder, else the built-in
// resource, else the generated default. Falling back to the default sets a flag, which stays set
// and is read by CheckTemplates and FillImageMap.
void HtmlPageGenerator::LoadTemplate(QString& text, int kind) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  const HtmlTemplateChoice choice = ChooseHtmlTemplate(kind, m_filePerPage != 0, LayerCount(), options.pageTemplate);
  const QString fallback = BuildDefaultHtmlTemplate(kind, m_filePerPage != 0, options.pageTemplate);
  const QString programFolder = m_exporter ? m_exporter->GetProgramFolder() : GetHtmlExporter().GetProgramFolder();
  QString loaded;
  QFile file(programFolder + QStringLiteral("/html/") + choice.fileName);
  if (!programFolder.isEmpty() && file.open(QIODevice::ReadOnly)) {
    // No page template is that large: a file beyond it is not one.
    if (file.size() > kMaxTemplateBytes) {
      m_templateCorrupt = 1;
      text = fallback;
      return;
    }
    // Latin-1 maps each byte to one character and SaveText maps it back, so template bytes come
    // through unchanged.
    loaded = QString::fromLatin1(file.readAll());
  } else {
    loaded = ReadHtmlTemplateResource(choice.fileName);
  }
  // Reached by a resource that gave no text and also by a file that opened but was empty; the
  // resource is not tried for the latter.
  if (loaded.isEmpty()) {
    m_templateMissing = 1;
    text = fallback;
    return;
  }
  // ReplaceMarker passes silently over a marker it cannot find, so a template lacking one would
  // lose that part of the page without notice.
  for (const QString& marker : choice.requiredMarkers) {
    if (!loaded.contains(marker)) {
      m_templateCorrupt = 1;
      text = fallback;
      return;
    }
  }
  text = loaded;
}

void HtmlPageGenerator::ReplaceMarker(QString& text, const QString& marker, const QString& replacement) {
  const qsizetype at = text.indexOf(marker);
  // Only the first occurrence is replaced, and a marker that is absent leaves the text as it is.
  if (at >= 0) text.replace(at, marker.size(), replacement);
}

bool HtmlPageGenerator::CheckTemplates() {
  // Relies on the template kinds being consecutive numbers from the diagram page to the first-page
  // map. The flags are not reset here, so one set earlier makes the check fail at the first kind.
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
  // Characters below 256 become one byte; a euro sign, U+20AC, becomes "&#8364;". The result can
  // therefore be longer than the reserved size. Tool tip strings have already been reduced to
  // Latin-1 by ToolTipText, since such references would not be decoded inside a script.
  for (const QChar c : text) {
    if (c.unicode() < 256)
      bytes.append(static_cast<char>(c.unicode()));
    else
      bytes.append(QStringLiteral("&#%1;").arg(c.unicode()).toLatin1());
  }
  return WriteWholeFile(path, bytes).Written();
}

void HtmlPageGenerator::WritePage(const QString& path, const QString& text) {
  // Nothing is returned to the caller: the exporter's lists carry the outcome, and WritePageImages
  // reads its result from the failures.
  if (SaveText(path, text)) {
    if (m_exporter) m_exporter->AddToFileList(path);
  } else if (m_exporter) {
    m_exporter->NoteWriteFailure(path);
  }
}

QString HtmlPageGenerator::TitleText() const {
  DiagramModel* model = Model();
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  // A missing model, collection or title box gives an empty title, so the marker is still removed
  // from the page.
  return title ? EscapeHtmlText(title->GetText().trimmed()) : QString();
}

// --- Diagram pages.

void HtmlPageGenerator::WriteDiagramPage() {
  QString text;
  LoadTemplate(text, kHtmlDiagramPage);
  FillDiagramPage(text);
  if (m_filePerPage) FillNavigation(text);
  // With a file per page m_number is the page; otherwise the name depends on the layer alone.
  WritePage(OutputPath(m_filePerPage ? FileName(HtmlFile::kPage, m_number) : FileName(HtmlFile::kLayerPage)), text);
}

void HtmlPageGenerator::FillDiagramPage(QString& text) {
  ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
  // Only the file name is used, because image and page lie in the same folder. The map name "dmap"
  // must match the one FillImageMap writes. The tag is left open here, so the template text after
  // the marker has to close it.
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
    // The same kind and layer as in WriteBoxInfoPage, so that the link meets the file saved there.
    const QString file = FileName(HtmlFile::kBoxInformation);
    ReplaceMarker(text, TemplateMarker(kMarkerDataRef),
                  QStringLiteral("<a href=\"%1\">Box Information</a>").arg(EscapeHtmlText(file)));
  }
  ReplaceMarker(text, TemplateMarker(kMarkerBreak), QString());
}

void HtmlPageGenerator::FillLayerList(QString& text) {
  QStringList names;
  if (ViewController* controller = m_exporter ? m_exporter->GetController() : nullptr)
    controller->GetLayerList().GetLayerNames(names);
  QString lines;
  // Layers count from 1 and names from 0. A layer without a name in the list still gets its
  // option, with an empty label.
  for (int n = 1; n <= LayerCount(); ++n) {
    const QString name = HtmlEntryPageName(DocumentPath(), n, m_filePerPage, GetHtmlExportOptions().pageTemplate);
    lines += QStringLiteral("<OPTION value=\"%1\">%2</OPTION>")
                 .arg(EscapeHtmlText(name), EscapeHtmlText(names.value(n - 1))) +
             kPageLineEnd;
  }
  ReplaceMarker(text, TemplateMarker(kMarkerLayersRef), lines);
}

bool HtmlPageGenerator::HasMultiLinkHotSpot() const {
  if (!m_exporter) return false;
  // Looks at the whole layer, not just the current page, so all pages of a layer make the same
  // choice between selectors and direct links.
  for (const auto& spot : m_exporter->GetHotSpots())
    if (spot->links.GetCount() > 1) return true;
  return false;
}

// Returns the address to publish for an entry, or an empty string when it must not become a link;
// callers test for that. The result is not HTML-escaped, which is left to the callers.
QString HtmlPageGenerator::LinkOf(const StringTriple& entry, bool upperCaseHtml) const {
  const QString attachment = entry.GetFirst().trimmed();
  if (attachment.isEmpty() || IsScriptAddress(attachment)) return QString();
  const QString bookmarkKey = QStringLiteral("BOOKMARK=");
  // Bookmarks apply to Word documents only, and the key matches in any case: "Bookmark=intro"
  // gives "intro".
  const QString bookmark = IsWordDocFileName(attachment) && entry.GetSecond().startsWith(bookmarkKey, Qt::CaseInsensitive)
                               ? entry.GetSecond().mid(bookmarkKey.size())
                               : QString();
  // A linked diagram is published into the same folder.
  if (IsDocumentFileName(attachment)) return m_exporter ? m_exporter->AttachmentLink(attachment) : attachment;
  // Tested after linked diagrams, so a diagram given with its full path links to its published
  // page rather than to the local file.
  if (IsAbsoluteLocalPath(attachment)) return LocalFileAddress(attachment, bookmark);
  QString link = attachment;
  // A bare name ending in "HTML" names a published page, whose names are
  // upper case.
  if (upperCaseHtml && !HasAddressScheme(link) && link.endsWith(QStringLiteral("HTML"))) link = link.toUpper();
  // Relative names and addresses with a scheme arrive here: "notes.doc" with the bookmark "intro"
  // becomes "notes.doc#intro".
  if (!bookmark.isEmpty()) link += u'#' + bookmark;
  return link;
}

// Writes the map areas of the current image in one of two forms: areas that link directly, or
// areas that open a hidden selector listing the links. A first pass over the spots writes the
// areas, a second the selectors, and both must number them alike.
void HtmlPageGenerator::FillImageMap(QString& text) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  // Activates a script block that the template keeps inside an HTML comment. It runs when no
  // selectors are placed in the page; the path that fills the combo box marker leaves the block
  // commented out.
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
  // The index in the full list is kept, so a page holding spots 3 and 5 uses the variables rect3
  // and rect5 both where they are defined and where the areas name them.
  for (size_t i = 0; i < all.size(); ++i)
    if (!m_filePerPage || all[i]->page == m_number) spots.emplace_back(static_cast<int>(i), all[i].get());
  const int layerCount = LayerCount();
  // Once LoadTemplate has had to fall back, the page keeps to direct links.
  const bool selectors = HasMultiLinkHotSpot() && !m_templateMissing && !m_templateCorrupt;

  QString map = QStringLiteral("<MAP NAME=\"dmap\">") + kPageLineEnd + QStringLiteral("<script>") + kPageLineEnd;
  // The tip goes in unescaped because ToolTipText has made it fit for a single-quoted string. It
  // is the last argument filled in, so a "%1" within the text is not taken for a placeholder.
  for (const auto& [i, spot] : spots)
    if (!spot->toolTipText.isEmpty()) map += QStringLiteral("var rect%1='%2';").arg(i).arg(spot->toolTipText) + kPageLineEnd;
  map += QStringLiteral("</script>") + kPageLineEnd;
  // The counter is raised before use, so numbers start at 1 with several layers and at 0 with a
  // single one.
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
    // Only the first link fits an area that links directly. The list is tested first, as a spot
    // made for notes alone has no entries.
    const QString link = spot->links.IsEmpty() ? QString() : LinkOf(spot->links.GetEntries().front(), true);
    if (!selectors) {
      // The COORDS value is left without its closing quote; the HREF or the target piece that
      // follows supplies it, so both forms stay well-formed.
      map += QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"") + FormatRect(spot->linkRect);
      if (!link.isEmpty()) map += QStringLiteral("\" HREF=\"") + EscapeHtmlText(link);
      map += QStringLiteral("\" target=\"_top\">") + kPageLineEnd;
    } else {
      const Rect& r = spot->linkRect;
      // The values fill the string's fields in this order: selector number, then left, top, right,
      // bottom.
      map += FormatAreaString(kSelectorAreaId, {s, r.left, r.top, r.right, r.bottom}) + kPageLineEnd + kPageLineEnd;
    }
  }
  const bool written = !spots.empty();
  // Several layers take this path even when the image has no spots. With a single layer it needs
  // selectors and a spot on this image; otherwise the map is closed in the plain form below.
  if (layerCount != 1 || selectors) {
    if (layerCount > 1 || written) {
      // In an image map the first matching area wins, so this one has to come last: placed
      // earlier, it would take the clicks meant for the boxes.
      map += FormatAreaString(kHideSelectorAreaId, {1, 1, kCatchAllRight, kCatchAllRight}) + kPageLineEnd + kPageLineEnd +
             QStringLiteral("</MAP>");
      ReplaceMarker(text, TemplateMarker(kMarkerImageMap), map);
      QString combos;
      // Restarted at the same value as above, so that combo n belongs to the area that opens
      // selector n.
      s = firstSelector;
      for (const auto& [i, spot] : spots) {
        ++s;
        combos += QStringLiteral("<Div id=\"combo%1\" name=\"combo%1\" style=\"visibility: hidden\" > ").arg(s) + kPageLineEnd;
        combos += QStringLiteral("<SELECT ONCHANGE='LaunchAttachment(%1)' SIZE=1> ").arg(s) + kPageLineEnd;
        // A drop-down reports a change only when the choice differs from the current one. With
        // this heading chosen at first, even a lone link can be picked.
        combos += u'\t' + QStringLiteral("<OPTION value=\"Links/Attachments\">Links/Attachments</OPTION>") + kPageLineEnd;
        for (const StringTriple& entry : spot->links.GetEntries()) {
          const QString value = LinkOf(entry, false);
          // LaunchAttachment opens the value: no option for what is not a link.
          if (value.isEmpty()) continue;
          const QString description = entry.GetThird().trimmed();
          // A blank description or the word "NONE" is no use as a label, so the link itself is
          // shown.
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
  // The plain form: no selectors and no area to hide them.
  map += QStringLiteral("</MAP>");
  ReplaceMarker(text, TemplateMarker(kMarkerImageMap), map);
  uncommentScript();
}

void HtmlPageGenerator::FillNavigation(QString& text) {
  DiagramModel* model = Model();
  if (!model) return;
  int columns = 0;
  int rows = 0;
  model->GetPageGrid().GetColumnsRows(&columns, &rows);
  const int n = m_number;
  // Keeps a grid without columns away from the divisions below, and a number outside the grid from
  // getting neighbours.
  if (columns <= 0 || n < 1 || n > columns * rows) return;
  const int row = (n - 1) / columns;
  const int column = (n - 1) % columns;
  // Page 5 in a grid of 3 columns and 2 rows lies in row 1, column 1. Up gives 0 * 3 + 1 + 1 = 2,
  // right gives 1 * 3 + 2 + 1 = 6, and down leaves the grid.
  for (int slot = 0; slot < static_cast<int>(kSlots.size()); ++slot) {
    const int r = row + kSlots[slot].rowStep;
    const int c = column + kSlots[slot].columnStep;
    // The number alone does not show that a neighbour is missing: right of page 3 in 3 columns
    // computes as 4, which is the start of the next row. Hence the separate test of row and
    // column.
    NeighbourLink(text, slot, r * columns + c + 1, r >= 0 && r < rows && c >= 0 && c < columns);
  }
  ReplaceMarker(text, TemplateMarker(kMarkerPage), QStringLiteral("<p align=\"center\">p. %1</p>").arg(n));
}

void HtmlPageGenerator::NeighbourLink(QString& text, int slot, int neighbour, bool exists) {
  if (!exists) {
    ReplaceMarker(text, NavigationRefMarker(slot), QString());
    return;
  }
  const QString name = FileName(HtmlFile::kPage, neighbour);
  // Opens the anchor only. The picture goes to a marker of its own, and the closing tag has to
  // come from the template.
  ReplaceMarker(text, NavigationRefMarker(slot),
                QStringLiteral("<a href=\"%1\" target=\"_self\">").arg(EscapeHtmlText(name)));
  ReplaceMarker(text, NavigationAncorMarker(slot),
                QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\" alt=\"Goto next page\" border=\"0\">")
                    .arg(QLatin1String(kSlots[slot].picture)));
}

// --- The pages of the layer's end.

void HtmlPageGenerator::WritePageMapFile(int layerNumber) {
  // A completion flag of 0 holds back the page map, and likewise the frameset in
  // WriteFramesetFile.
  if (m_exporter && m_exporter->GetCompletionFlag() == 0) return;
  const int pageTemplate = GetHtmlExportOptions().pageTemplate;
  QString text;
  // For template 3 the map takes the place of the layer page, which is where HtmlEntryPageName
  // sends links into the layer.
  LoadTemplate(text, pageTemplate == 3 ? kHtmlFirstPageMap : kHtmlPageMap);
  FillPageMap(text, layerNumber);
  WritePage(OutputPath(HtmlFileName(DocumentPath(), pageTemplate == 3 ? HtmlFile::kLayerPage : HtmlFile::kPageMap,
                                    layerNumber)),
            text);
}

void HtmlPageGenerator::FillPageMap(QString& text, int layerNumber) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  // The other templates show the map inside a frameset, which carries the title itself.
  if (options.pageTemplate == 3) {
    ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
    ReplaceMarker(text, TemplateMarker(kMarkerDiagramTitle), TitleText());
  }
  const QString mainFrame = MainFrameName(layerNumber);
  DiagramModel* model = Model();
  int columns = 0;
  int rows = 0;
  if (model) model->GetPageGrid().GetColumnsRows(&columns, &rows);
  QStringList* names = m_exporter ? &m_exporter->GetPageImageNames() : nullptr;
  // Points at the exporter's own counter, so the entries used up here stay used after the call.
  int* position = m_exporter ? &m_exporter->GetPageImagePosition() : nullptr;
  QString table;
  // Counts across each row first, as HotSpot::PageOf does, so that a cell opens the page holding
  // the boxes of that place.
  int k = 1;
  for (int row = 0; row < rows; ++row) {
    table += QStringLiteral("<tr>") + kPageLineEnd;
    for (int column = 0; column < columns; ++column, ++k) {
      // Both pointers are null together, so testing the names covers the position too. No cell is
      // added once the listed page images are used up.
      if (!names || *position < 0 || *position >= names->size()) break;
      // One entry per page written; the names come from the page number.
      ++*position;
      const QString page = HtmlFileName(DocumentPath(), HtmlFile::kPage, layerNumber, k);
      // Style 1 shows the page image itself, scaled down by the browser, so no separate thumbnail
      // is written.
      const QString label =
          options.pageMapStyle == 1
              ? QStringLiteral("<img src=\"%1\" width=\"34\" height=\"44\" alt=\"Page %2\" border=\"1\">")
                    .arg(EscapeHtmlText(HtmlFileName(DocumentPath(), HtmlFile::kPageImage, layerNumber, k)))
                    .arg(k)
              : QStringLiteral("Page %1").arg(k);
      table += QStringLiteral("<td NOWRAP width=\"100%\"><a href=\"%1").arg(EscapeHtmlText(page));
      // Also closes the HREF quote left open above. Without a frameset the page replaces the map
      // in its window; otherwise it opens in the main frame, under the name FillFrameset gives it.
      table += options.pageTemplate == 3 ? QStringLiteral("\" target = \"_self\">")
                                         : QStringLiteral("\" target = \"%1\">").arg(EscapeHtmlText(mainFrame));
      table += label + QStringLiteral("</a></td>") + kPageLineEnd;
    }
    table += QStringLiteral("</tr>");
  }
  ReplaceMarker(text, TemplateMarker(kMarkerPageMap), table);
}

QString HtmlPageGenerator::MainFrameName(int layerNumber) const {
  // The frame is named after the layer page without its extension.
  QString name = HtmlFileName(DocumentPath(), HtmlFile::kLayerPage, layerNumber);
  // Relies on the layer page's name ending in ".HTML": five characters go, and "PLAN_LAYER01.HTML"
  // becomes "PLAN_LAYER01".
  name.chop(QStringLiteral(".HTML").size());
  return name;
}

void HtmlPageGenerator::WriteFramesetFile(int layerNumber) {
  if (m_exporter && m_exporter->GetCompletionFlag() == 0) return;
  QString text;
  LoadTemplate(text, kHtmlFrameset);
  FillFrameset(text, layerNumber);
  // Saved under the layer page's name, so links into the layer open the frameset.
  WritePage(OutputPath(HtmlFileName(DocumentPath(), HtmlFile::kLayerPage, layerNumber)), text);
}

void HtmlPageGenerator::FillFrameset(QString& text, int layerNumber) {
  ReplaceMarker(text, TemplateMarker(kMarkerTitle), TitleText());
  // The first frame loads the file WritePageMapFile saved, the second starts on page 1. The second
  // frame's name must stay the one FillPageMap uses as target, or the map's links would no longer
  // open in it.
  const QString frames =
      QStringLiteral("<frame name=\"Page Map\" src=\"%1\">")
          .arg(EscapeHtmlText(HtmlFileName(DocumentPath(), HtmlFile::kPageMap, layerNumber))) +
      kPageLineEnd +
      QStringLiteral("<frame name=\"%1\" src=\"%2\">")
          .arg(EscapeHtmlText(MainFrameName(layerNumber)),
               EscapeHtmlText(HtmlFileName(DocumentPath(), HtmlFile::kPage, layerNumber, 1)));
  ReplaceMarker(text, TemplateMarker(kMarkerFrames), frames);
}

}  // namespace vorrel

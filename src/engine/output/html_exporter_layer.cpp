// The publication of one layer: its page images, hot spots,
// box-information page and HTML pages.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_rich_text_html.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_array.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/box_information_text.h"
#include "engine/output/html_box_info_page.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/html_file_names.h"
#include "engine/output/html_page_generator.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/log_font.h"
#include "engine/util/file_functions.h"
#include "engine/util/font_table.h"
#include "engine/util/text_run.h"
#include "engine/view/view_controller.h"

#include <QFileInfo>

namespace vorrel {

namespace {

// The box text as HTML, with the fonts, colours and styles of its
// formatted runs, inside a single-quoted script string: quotes and
// backslashes escaped, "</" as "<\/", line ends and characters outside
// Latin-1 as escapes, so that no text can end the string or the script.
QString ToolTipText(Box& box) {
  // A box without formatted runs still gets a tip: its plain text becomes a single run, so the
  // conversion below has one kind of input.
  TextRunArray runs = box.GetTextRuns();
  if (runs.IsEmpty()) {
    TextRun run;
    run.text = box.GetText();
    runs.Add(run);
  }
  const QString html = TextRunsToHtmlSpans(runs);
  QString script;
  for (const QChar c : html) {
    if (c == u'\\' || c == u'\'') {
      script += u'\\';
      script += c;
    } else if (c == u'\n') {
      script += QLatin1String("\\n");
    } else if (c == u'/' && script.endsWith(u'<')) {
      // The test looks at the output built so far, where the "<" has just been appended. The
      // script reads the escaped slash as a plain slash.
      script += QLatin1String("\\/");
    } else if (c.unicode() < 0x20 || c.unicode() > 0xFF) {
      script += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      script += c;
    }
  }
  return script;
}

// The layer references of the box's entries in a link array.
void CollectLayerReferences(const LinkArray& links, int position, QStringList& out) {
  // The position is the box's index in the box list, so it has to come from the same list that
  // BuildHotSpots walks.
  for (const LinkEntry& entry : links.Entries())
    if (entry.m_position == position && !entry.m_layer.isEmpty()) out << entry.m_layer;
}

}  // namespace

// Returns 0, or -1 when the layer cannot be started or a file failed. In single-image mode one
// image and one page are written; with a file per page, each tile gets an image and a page, and a
// last Generate call adds the pages for the layer as a whole. The hot spots must be built before
// the first Generate call, which reads them.
int HtmlExporter::WritePageImages(const QString& documentPath, int layerNumber) {
  DiagramModel* model = m_controller ? m_controller->GetModel() : nullptr;
  const HtmlExportOptions& options = GetHtmlExportOptions();
  // Nothing is written outside a folder chosen for it.
  if (!model || options.outputFolder.isEmpty() || !QFileInfo(options.outputFolder).isDir()) return -1;
  ++m_publishCounter;
  m_documentPath = documentPath;
  m_layerNumber = layerNumber;
  const QString folder = options.outputFolder;
  m_imagePath = HtmlFilePath(folder, ReplaceFileExtension(GetFileNamePart(documentPath), QStringLiteral("JPG")));
  // The list may already hold entries, so only its growth from here on counts against this layer.
  // The helpers that write pages return nothing and report a failure through NoteWriteFailure.
  const qsizetype failuresBefore = m_failedFiles.size();
  WriteBoxInfoPage(*model, layerNumber);
  // The tool tips show the boxes' own formatting, before the underlining.
  BuildHotSpots(*model, options.filePerPage);
  if (options.underlineAttachedBoxes) UnderlineAttachedBoxes(*model);
  PageLayout& layout = m_controller->GetLayerList().GetPageLayout();
  layout.UpdatePageCrossings();
  const std::vector<Rect> tiles = GetLayerExportRects(*model, options.filePerPage);
  HtmlPageGenerator generator(this);
  if (!options.filePerPage) {
    const QString image = HtmlFilePath(folder, HtmlFileName(documentPath, HtmlFile::kLayerImage, layerNumber));
    const bool saved = SaveImageByExtension(RenderLayerRect(*m_controller, tiles.front()), image);
    // The fonts go back before the result is tested, so a failed save restores them too.
    RestoreUnderlines();
    if (!saved) {
      NoteWriteFailure(image);
      return -1;
    }
    AddToFileList(image);
    // Here the number only has to be positive: the page is named after the layer and takes the hot
    // spots unfiltered.
    generator.Generate(image, layerNumber, 0);
    return m_failedFiles.size() == failuresBefore ? 0 : -1;
  }
  // The header and footer codes read the page count and the page printed.
  const int savedCount = layout.pageCount;
  const int savedPage = layout.currentPage;
  layout.pageCount = static_cast<int>(tiles.size());
  int result = 0;
  for (int k = 1; k <= static_cast<int>(tiles.size()); ++k) {
    layout.currentPage = k;
    const QString image = HtmlFilePath(folder, HtmlFileName(documentPath, HtmlFile::kPageImage, layerNumber, k));
    m_pageImageNames.append(image);
    if (!SavePageImage(tiles[static_cast<size_t>(k - 1)], image)) {
      NoteWriteFailure(image);
      result = -1;
      // Leaving the loop rather than the method lets the page counters and fonts be restored
      // below.
      break;
    }
    AddToFileList(image);
    generator.Generate(image, k, 0);
  }
  layout.pageCount = savedCount;
  layout.currentPage = savedPage;
  RestoreUnderlines();
  // The number is now the layer, not the page as in the loop. After a failed image this step is
  // skipped, so no page map is written for an incomplete set.
  if (result == 0) generator.Generate(m_imagePath, layerNumber, 1);
  return m_failedFiles.size() == failuresBefore ? 0 : -1;
}

bool HtmlExporter::SavePageImage(const Rect& tile, const QString& image) {
  PageLayout& layout = m_controller->GetLayerList().GetPageLayout();
  return SaveImageByExtension(ComposePageWithHeaderFooter(RenderLayerRect(*m_controller, tile), layout), image);
}

// Gives boxes with attachments an underlined variant of their font while the images are rendered.
// The old font index of each changed box is noted, so RestoreUnderlines has to run once the
// rendering is done.
void HtmlExporter::UnderlineAttachedBoxes(DiagramModel& model) {
  RestoreUnderlines();
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return;
  m_underlinedModel = &model;
  // GetFontIndex can add fonts to the table; whatever lies beyond this count is removed again on
  // restore.
  m_fontCountBefore = model.GetFontTable().GetCount();
  for (Box* box : boxes->GetBoxes()) {
    if (box->GetAttachments().IsEmpty()) continue;
    LogFont font = box->GetLogFont(-1);
    if (font.underline) continue;
    font.underline = 1;
    const int index = box->GetFontIndex(font);
    if (index < 0) continue;
    m_underlined.emplace_back(box, box->GetTextFormat()->fontIndex);
    box->GetTextFormat()->fontIndex = index;
    box->OnTextChanged();
  }
}

// Font indices are put back first and the added fonts deleted after, so that no changed box points
// at a deleted entry. With 5 fonts before and 7 now, the last two go. Without a remembered model
// the table is left alone, so a call with nothing underlined does no harm.
void HtmlExporter::RestoreUnderlines() {
  for (const auto& [box, fontIndex] : m_underlined) {
    box->GetTextFormat()->fontIndex = fontIndex;
    box->OnTextChanged();
  }
  m_underlined.clear();
  if (m_underlinedModel) {
    FontTable& fonts = m_underlinedModel->GetFontTable();
    while (fonts.GetCount() > m_fontCountBefore) {
      ListElement* added = fonts.GetLast();
      fonts.Remove(added);
      delete added;
    }
  }
  m_underlinedModel = nullptr;
}

void HtmlExporter::WriteBoxInfoPage(DiagramModel& model, int layerNumber) {
  const HtmlExportOptions& options = GetHtmlExportOptions();
  const int kind =
      (options.generateNotes ? kBoxInformationNotes : 0) | (options.generateData ? kBoxInformationValues : 0);
  // With neither notes nor data chosen there is no page, and that is not a failure.
  if (kind == 0) return;
  const QString page = HtmlFilePath(options.outputFolder,
                                    HtmlFileName(m_documentPath, HtmlFile::kBoxInformation, layerNumber));
  if (WriteBoxInformationPage(model, m_documentPath, kind, page))
    AddToFileList(page);
  else
    NoteWriteFailure(page);
}

void HtmlExporter::BuildHotSpots(DiagramModel& model, int filePerPage) {
  // Cleared before the early returns, so hot spots of a previous layer cannot reach this one's
  // pages.
  m_hotSpots.clear();
  if (!GetHtmlExportOptions().linkBoxesToDocuments) return;
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return;
  LayerList& layers = m_controller->GetLayerList();
  QStringList layerNames;
  layers.GetLayerNames(layerNames);
  const HtmlExportOptions& options = GetHtmlExportOptions();
  const PageLayout& layout = layers.GetPageLayout();
  const int headerShift = layout.GetHeaderBandHeight();
  const PageGrid& grid = model.GetPageGrid();
  int columns = 0;
  int rows = 0;
  grid.GetColumnsRows(&columns, &rows);
  const Size pageSize = grid.GetPageSizeAsSize();
  const Rect extent = model.GetExtent();
  const std::vector<Box*> list = boxes->GetBoxes();
  for (int position = 0; position < static_cast<int>(list.size()); ++position) {
    Box& box = *list[static_cast<size_t>(position)];
    QStringList linkTo;
    QStringList linkLabels;
    CollectLayerReferences(boxes->GetLinkToEntries(), position, linkTo);
    CollectLayerReferences(boxes->GetLinkLabels(), position, linkLabels);
    // Notes alone are enough for a hot spot; it then has a tool tip square but no links.
    if (box.GetAttachments().IsEmpty() && linkTo.isEmpty() && linkLabels.isEmpty() && box.GetNotes().isEmpty())
      continue;
    auto spot = std::make_unique<HotSpot>();
    spot->toolTipText = ToolTipText(box);
    // Attachments go in before the layer links; FillImageMap uses the first entry when a box is
    // linked directly.
    spot->links.Copy(box.GetAttachments());
    for (const QString& reference : linkTo + linkLabels) {
      const int m = layers.IndexOfNameOrReference(reference);
      // The result is 1-based, and a reference to an unknown layer is dropped. Layer 2 takes its
      // label from layerNames at index 1.
      if (m <= 0) continue;
      // The page the layer opens on, whichever the options.
      spot->links.Insert(HtmlEntryPageName(m_documentPath, m, options.filePerPage, options.pageTemplate),
                         QStringLiteral("_T"), layerNames.value(m - 1));
    }
    Rect rect = box.GetRect();
    if (!filePerPage) {
      // Moves the extent's top-left corner to the margin: with extent.left at 100, a box at 150
      // lands 50 pixels right of the margin.
      rect.OffsetRect(kLayerExportMargin - extent.left, kLayerExportMargin - extent.top);
    } else {
      // The page is that of the box's place in the diagram; the header band
      // above the page then moves it down in the page image.
      spot->page = HotSpot::PageOf(rect, pageSize, columns);
      // Such a number has no image. The test also drops the box when the grid has no columns,
      // before the divisions below.
      if (spot->page < 1 || spot->page > columns * rows) continue;
      // Page 5 in a grid of 3 columns has column 4 % 3 = 1 and row 4 / 3 = 1: the box moves one
      // page width left and one page height up, then down by the header band.
      rect.OffsetRect(-((spot->page - 1) % columns) * pageSize.cx,
                      -((spot->page - 1) / columns) * pageSize.cy + headerShift);
    }
    spot->linkRect = rect;
    // Taken from the moved rectangle, so that the square is in image pixels as well.
    spot->toolTipSquare = box.GetMarkerRect(kNotesMarker, rect);
    m_hotSpots.push_back(std::move(spot));
  }
}

}  // namespace vorrel

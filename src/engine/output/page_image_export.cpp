/*
 * Exports the current layer as picture files, either whole or page by page. GetLayerExportRects
 * cuts the layer into rectangles and MakePageFileNames gives each its file; ExportPageImages then
 * writes metafiles or SVG, while ExportPagesAsImages draws pixels and adds header and footer
 * bands. Both stop at the first file that fails, and files written before it stay on disk. Two
 * further functions convert an existing picture file and delete it afterwards. Pixel images all
 * leave through SaveImageByExtension, where the suffix picks the format.
 */
#include "engine/output/page_image_export.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/whole_file_write.h"
#include "engine/platform/work_files.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/file_functions.h"
#include "engine/util/gif_writer.h"
#include "engine/util/metafile_player.h"
#include "engine/util/metafile_writers.h"
#include "engine/view/view_controller.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <vector>

namespace vorrel {

namespace {

// Pages are never drawn larger than this on either side.
constexpr int kMaxImageSide = 16384;

// Puts the image-export flag back however the export ends.
class RasterizePicturesScope {
 public:
  // Remembers the old setting rather than assuming it was off, so an export started while the flag
  // is set leaves it set.
  explicit RasterizePicturesScope(bool on) : m_old(RasterizePictures()) { SetRasterizePictures(on); }
  ~RasterizePicturesScope() { SetRasterizePictures(m_old); }
  // A copy would restore the flag a second time when it is destroyed, perhaps in the middle of an
  // export.
  RasterizePicturesScope(const RasterizePicturesScope&) = delete;
  RasterizePicturesScope& operator=(const RasterizePicturesScope&) = delete;

 private:
  bool m_old;
};

QImage DrawSvg(const QByteArray& svg) {
  QSvgRenderer renderer(svg);
  // Each side is capped on its own: a drawing of 20000 by 1000 gets an image of 16384 by 1000.
  const QSize size = renderer.defaultSize().boundedTo(QSize(kMaxImageSide, kMaxImageSide));
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  return image;
}

// The picture a file holds, whichever of the program's forms it has.
QImage LoadPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // Metafiles are recognised by their bytes, not by the file name, and are drawn by way of SVG.
  if (EnhancedMetafile::IsEnhancedMetafile(bytes)) return DrawSvg(ConvertEnhancedMetafileToSvg(bytes));
  QImage image = QImage::fromData(bytes);
  // Reached when QImage cannot read the bytes itself. The whole content is searched because an XML
  // declaration or comments may precede the root element.
  if (image.isNull() && bytes.contains("<svg")) image = DrawSvg(bytes);
  return image;
}

}  // namespace

// Without perPage the result is exactly one rectangle, the extent widened by the margin on every
// side. With it, pages run row by row: on a grid 3 across, i = 4 is column 1, row 1, so its corner
// is at one page width and one page height. An empty grid gives no rectangles, and the exports
// then succeed without writing a file.
std::vector<Rect> GetLayerExportRects(DiagramModel& model, int perPage) {
  std::vector<Rect> rects;
  if (!perPage) {
    Rect extent = model.GetExtent();
    extent.InflateRect(kLayerExportMargin, kLayerExportMargin);
    rects.push_back(extent);
    return rects;
  }
  int across = 0;
  int down = 0;
  model.GetPageGrid().GetColumnsRows(&across, &down);
  const Size page = model.GetPageGrid().GetPageSizeAsSize();
  for (int i = 0; across > 0 && i < across * down; ++i)
    rects.push_back(Rect(Point((i % across) * page.cx, (i / across) * page.cy), page));
  return rects;
}

QImage RenderLayerRect(ViewController& controller, const Rect& rect) {
  const int w = std::min(rect.Width(), kMaxImageSide);
  const int h = std::min(rect.Height(), kMaxImageSide);
  // An empty rectangle gives a null image, which SaveImageByExtension turns into a failure.
  if (w <= 0 || h <= 0) return {};
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterDC dc(painter);
  controller.RenderMetafileContent(&dc, rect);
  return image;
}

// Numbers start at 1 and go before the extension: plan.png with count 2 gives plan_page1.png and
// plan_page2.png. A path without a dot just gets the suffix.
QStringList MakePageFileNames(const QString& path, int count) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString base = dot < 0 ? path : path.left(dot);
  const QString extension = dot < 0 ? QString() : path.mid(dot);
  QStringList names;
  for (int i = 1; i <= count; ++i) names << QStringLiteral("%1_page%2").arg(base).arg(i) + extension;
  return names;
}

// Returns 0 when there is no model, with nothing written, and -1 at the first failure. The written
// list is emptied at the start, so after a failure it names just the files this call finished.
int ExportPageImages(ViewController& controller, const QString& path, int perPage, int mode, QString* failure,
                     QStringList* written) {
  if (written) written->clear();
  DiagramModel* model = controller.GetModel();
  if (!model) return 0;
  // Has to be a named object that lives to the end of the function, since the flag must hold
  // during the drawing in the loop.
  RasterizePicturesScope rasterize(mode == 1);
  const std::vector<Rect> rects = GetLayerExportRects(*model, perPage);
  const QStringList names = perPage ? MakePageFileNames(path, static_cast<int>(rects.size())) : QStringList{path};
  for (size_t i = 0; i < rects.size(); ++i) {
    const QString& name = names[static_cast<qsizetype>(i)];
    // A name ending in ".svg" asks for the program's SVG drawing instead.
    const bool svg = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const FileWriteResult result = svg ? WriteWholeFile(name, controller.RenderToSvg(rects[i]))
                                       : SaveEnhancedMetafile(controller.RenderToMetafile(QString(), rects[i], mode), name);
    if (!result.Written()) {
      if (failure) *failure = DescribeWriteFailure(result, name);
      return -1;
    }
    if (written) written->append(name);
  }
  return 0;
}

int ExportPagesAsImages(ViewController& controller, const QString& path, int perPage, QString* failure,
                        QStringList* written) {
  if (written) written->clear();
  DiagramModel* model = controller.GetModel();
  if (!model) return 0;
  const std::vector<Rect> rects = GetLayerExportRects(*model, perPage);
  if (!perPage) {
    // The whole-layer image gets no header or footer. front() has an element here because the list
    // for this mode holds one rectangle.
    if (!SaveImageByExtension(RenderLayerRect(controller, rects.front()), path, failure)) return -1;
    if (written) written->append(path);
    return 0;
  }
  const QStringList names = MakePageFileNames(path, static_cast<int>(rects.size()));
  PageLayout& layout = controller.GetLayerList().GetPageLayout();
  for (size_t i = 0; i < rects.size(); ++i) {
    QImage page = RenderLayerRect(controller, rects[i]);
    // Set before the composing step, which draws header and footer from this same layout. The
    // values are not put back, so after a full export the layout stays at the last page.
    layout.currentPage = static_cast<int>(i) + 1;
    layout.pageCount = static_cast<int>(rects.size());
    if (layout.options.header.GetLineCount() != 0 || layout.options.footer.GetLineCount() != 0)
      page = ComposePageWithHeaderFooter(page, layout);
    const QString& name = names[static_cast<qsizetype>(i)];
    if (!SaveImageByExtension(page, name, failure)) return -1;
    if (written) written->append(name);
  }
  return 0;
}

// Stacks header band, body and footer band. With a body of 800 by 1000, a header of 50 and a
// footer of 40, the page is 800 by 1090, the picture starts at y = 50 and the footer at y = 1050.
// The picture keeps its own size and is not stretched to the body.
QImage ComposePageWithHeaderFooter(const QImage& picture, PageLayout& layout) {
  Size body;
  layout.GetBodySize(&body, 0);
  const int header = layout.GetHeaderBandHeight();
  const int footer = layout.GetFooterBandHeight();
  const int width = std::clamp(body.cx, 1, kMaxImageSide);
  const int height = std::clamp(body.cy + header + footer, 1, kMaxImageSide);
  QImage page(width, height, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  {
    // The inner block ends the life of dc before painter.end(), so the wrapper never outlives an
    // active painter.
    PainterDC dc(painter);
    if (header != 0) layout.DrawHeader(&dc);
    dc.DrawImage(Rect(Point(0, header), Size(picture.width(), picture.height())), picture);
    if (footer != 0) {
      // Moves the origin to the footer band so that the footer is drawn from y = 0. The white
      // rectangle first covers any part of a tall picture that reaches into the band.
      dc.SetViewportOrg(0, body.cy + header);
      const Brush oldBrush = dc.SelectObject(Brush::Solid(RGB(255, 255, 255)));
      dc.Rectangle(0, 0, width, footer);
      dc.SelectObject(oldBrush);
      layout.DrawFooter(&dc);
      dc.SetViewportOrg(0, 0);
    }
  }
  painter.end();
  return page;
}

// The source is deleted even when it could not be read or saved, so pass only a file that may be
// lost.
void SaveImageFile(const QString& destination, const QString& source) {
  SaveImageByExtension(LoadPictureFile(source), destination);
  DeleteFileQuietly(source);
}

void SaveImageWithHeaderFooter(ViewController& controller, const QString& destination, const QString& source) {
  const QImage picture = LoadPictureFile(source);
  // Without this test an unreadable source would still produce a page, blank but for its header
  // and footer.
  if (!picture.isNull())
    SaveImageByExtension(ComposePageWithHeaderFooter(picture, controller.GetLayerList().GetPageLayout()), destination);
  DeleteFileQuietly(source);
}

// The picture is encoded completely in memory before the target is touched, so a failed encoding
// leaves an existing file as it was. On failure the reason is the bare path, or a description when
// the final write failed.
bool SaveImageByExtension(const QImage& image, const QString& path, QString* failure) {
  const auto fail = [&](const QString& reason) {
    if (failure) *failure = reason;
    return false;
  };
  if (image.isNull()) return fail(path);
  const QString extension = QFileInfo(path).suffix().toLower();
  QByteArray bytes;
  if (extension == QStringLiteral("gif")) {
    // The GIF writer writes a file of its own: a work file, then the target.
    const WorkFile work(QStringLiteral("gif"));
    if (!work.IsValid() || !WriteGifFile(image, work.Path())) return fail(path);
    QFile file(work.Path());
    if (!file.open(QIODevice::ReadOnly)) return fail(path);
    bytes = file.readAll();
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only jpg is mapped to Qt's jpeg; other suffixes are passed on as format names, and one that
    // Qt has no writer for fails at write().
    QImageWriter writer(&buffer, extension == QStringLiteral("jpg") ? QByteArray("jpeg") : extension.toLatin1());
    if (!writer.write(image)) return fail(path);
  }
  const FileWriteResult written = WriteWholeFile(path, bytes);
  if (!written.Written()) return fail(DescribeWriteFailure(written, path));
  return true;
}

}  // namespace vorrel

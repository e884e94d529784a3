/*
 * Loads a template document into the window's own view controller and paints it as a page shrunk
 * or enlarged to fit. LoadTemplate empties the model, reads the file and asks for a repaint;
 * paintEvent then draws what RenderImage builds through RenderInto. Painting goes through an
 * image, so RenderImage gives callers the same picture without the screen. Nothing is cached: each
 * paint draws the model again at the current window size.
 */
#include "windows/app/template_preview_wnd.h"

#include "engine/document/document_file.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/file_functions.h"

#include <QPainter>

#include <algorithm>

namespace vorrel {

TEMPLATE_PREVIEW_WND::TEMPLATE_PREVIEW_WND(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

TEMPLATE_PREVIEW_WND::~TEMPLATE_PREVIEW_WND() {
  if (DiagramModel* model = m_controller.GetModel()) model->RemoveAll();
}

int TEMPLATE_PREVIEW_WND::LoadTemplate(const QString& path, QString* message) {
  if (DiagramModel* model = m_controller.GetModel()) model->RemoveAll();
  // Set before the read, so it tells that a load was tried, not that it succeeded; the return
  // value tells that.
  m_hasPreview = 1;
  // The file is only read: a preview never changes a template.
  DocumentOpenResult opened = OpenDocumentFile(path);
  int result = 1;
  m_controller.RemoveAllButOneLayer();
  if (opened.read.status == DocumentReadStatus::kRead) {
    m_controller.ReadDocument(std::move(opened.read.document), opened.read.fileVersion);
  } else {
    if (message) *message = opened.message;
    result = 0;
  }
  show();
  PumpMessages();
  update();
  return result;
}

QImage TEMPLATE_PREVIEW_WND::RenderImage() {
  QImage image(size(), QImage::Format_RGB32);
  if (!image.isNull()) RenderInto(image);
  return image;
}

void TEMPLATE_PREVIEW_WND::RenderInto(QImage& image) {
  image.fill(palette().color(QPalette::Window));
  DiagramModel* model = m_controller.GetModel();
  if (!m_hasPreview || !model) return;
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  int width = 0;
  int height = 0;
  model->GetPageGrid().GetTotalWidthHeight(&width, &height);
  if (width <= 0 || height <= 0) return;
  // Whole percent, rounded down, from the tighter direction: a 200 by 100 image of an 800 by 1000
  // page gives 25 and 10, so 10. The lower bound of 1 keeps a huge diagram from a zoom of zero.
  const int scale = std::max(1, std::min(100 * image.width() / width, 100 * image.height() / height));
  m_controller.GetZoom().SetPercent(scale);
  PainterDC dc(painter);
  const int saved = dc.SaveDC();
  m_controller.Draw(&dc, Rect());
  dc.RestoreDC(saved);
  // The page the layer paints starts at the corner: the frame goes on top.
  painter.resetTransform();
  painter.setClipping(false);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
}

void TEMPLATE_PREVIEW_WND::paintEvent(QPaintEvent*) {
  QPainter target(this);
  target.drawImage(0, 0, RenderImage());
}

}  // namespace vorrel

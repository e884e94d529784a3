#pragma once

// A paint device whose painter writes enhanced-metafile records through an
// EmfWriter, so that anything drawn with QPainter (and so through the
// painter device context) becomes a real metafile: shapes as polygons,
// lines and ellipses, texts as text records, images as bitmaps. One device
// unit is one pixel of a 96-dpi page.

#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace vorrel {

class EmfWriter;
class EmfPaintEngine;

class EmfPaintDevice : public QPaintDevice {
 public:
  EmfPaintDevice(EmfWriter& writer, QSize size);
  ~EmfPaintDevice() override;
  EmfPaintDevice(const EmfPaintDevice&) = delete;
  EmfPaintDevice& operator=(const EmfPaintDevice&) = delete;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize m_size;
  std::unique_ptr<EmfPaintEngine> m_engine;
};

}  // namespace vorrel

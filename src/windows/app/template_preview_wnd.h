#pragma once

// The template picker's preview: a template document read into a view
// controller of its own and drawn scaled to fit the window.

#include "engine/view/view_controller.h"

#include <QString>
#include <QWidget>

namespace vorrel {

class TEMPLATE_PREVIEW_WND : public QWidget {
  Q_OBJECT

 public:
  explicit TEMPLATE_PREVIEW_WND(QWidget* parent = nullptr);
  ~TEMPLATE_PREVIEW_WND() override;

  // Reads the template at path, only reading the file. 1 when it was read;
  // 0 when the reader refused it (the reason in message), the preview then
  // empty.
  int LoadTemplate(const QString& path, QString* message = nullptr);
  bool HasPreview() const { return m_hasPreview != 0; }
  ViewController& GetController() { return m_controller; }

  // The preview as painted.
  QImage RenderImage();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RenderInto(QImage& image);

  ViewController m_controller;
  int m_hasPreview = 0;
};

}  // namespace vorrel

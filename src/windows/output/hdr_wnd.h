#pragma once

// One line of a header or footer as the header and footer page previews
// it: the left, centre and right texts in one rectangle, framed heavily on
// grey while the line is the one the predefined list writes into, thinly on
// white otherwise. A click asks the page to make the line the selected one.

#include <QString>
#include <QWidget>

namespace vorrel {

class HDR_WND : public QWidget {
  Q_OBJECT

 public:
  explicit HDR_WND(QWidget* parent = nullptr);

  void SetTexts(const QString& left, const QString& centre, const QString& right);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  const QString& GetLeftText() const { return m_left; }
  const QString& GetCentreText() const { return m_centre; }
  const QString& GetRightText() const { return m_right; }

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString m_left;
  QString m_centre;
  QString m_right;
  bool m_selected = false;
};

}  // namespace vorrel

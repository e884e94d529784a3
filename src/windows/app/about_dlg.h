#pragma once

// The About box: the program's version, its two pictures and white texts
// on its own dark ground, and "Home Page..." which asks the main frame for
// the product's home page.

#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QPushButton;

namespace vorrel {

class MessageTarget;

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kVersionText = 2234;
  static constexpr int kPicturePlace = 2359;
  static constexpr int kHomePageButton = 2358;
  static constexpr int kPictureId = 589;
  static constexpr int kLogoId = 587;
  static constexpr QPoint kLogoCorner{20, 7};

  // mainFrame receives the home page command.
  explicit CAboutDlg(MessageTarget* mainFrame, QWidget* parent = nullptr);

  QLabel* GetVersionLabel() const { return m_version; }
  QPushButton* GetHomePageButton() const { return m_homePage; }
  QPoint GetPictureCorner() const { return m_pictureCorner; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MessageTarget* m_mainFrame;
  QLabel* m_version;
  QPushButton* m_homePage;
  QPoint m_pictureCorner;
  QImage m_picture;
  QImage m_logo;
};

}  // namespace vorrel

#pragma once

// The start screen of the first File New: a blank page, a blank flow chart
// or organisation chart, the template picker, File Open or a recent file,
// with a tip of the day and a check box that stops the screen from showing
// again. It only collects the choice; the application acts on it.

#include "engine/app/tips_file.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QToolButton;

namespace vorrel {

class ItemTipCombo;

// The tip of the day as painted: the bitmap, the header and the tip.
class WelcomeTipPanel : public QWidget {
  Q_OBJECT

 public:
  explicit WelcomeTipPanel(QWidget* parent = nullptr);
  void SetTip(const QString& tip);
  const QString& GetTip() const { return m_tip; }
  // The bitmap's place, and the rectangle the tip is wrapped in.
  QRect BitmapRect() const;
  QRect TipRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_tip;
  QPixmap m_bitmap;
};

class WELCOME_DLG : public QDialog {
  Q_OBJECT

 public:
  // The choices; -1 until a button that chooses closes the dialog.
  enum Choice {
    kNoChoice = -1,
    kBlankPage = 0,
    kBlankFlowChart = 1,
    kBlankOrgChart = 2,
    kDiagramTemplate = 3,
    kExistingFile = 4,
    kRecentFile = 5,
  };
  // The buttons, by their control ids.
  enum ButtonId {
    kFlowChartButton = 2075,
    kOrgChartButton = 2076,
    kTemplateButton = 2077,
    kBlankPageButton = 2078,
    kBrowseButton = 2079,
    kRecentButton = 2080,
    kNextTipButton = 2083,
    kTutorialsButton = 33450,
  };

  // The recent files and the tip position are read under applicationKey;
  // the tips file is "Tips.tip" in the program folder.
  explicit WELCOME_DLG(const QString& templateFolder, const QString& applicationKey, QWidget* parent = nullptr);
  // Keeps where the tips were read to.
  ~WELCOME_DLG() override;

  int GetChoice() const { return m_choice; }
  const QString& GetTemplatePath() const { return m_templatePath; }
  const QString& GetRecentPath() const { return m_recentPath; }
  bool GetDontShow() const { return m_dontShow; }
  const QString& GetTipText() const { return m_tipText; }

  QToolButton* GetButton(ButtonId id) const;
  ItemTipCombo& GetRecentList() { return *m_recentList; }
  QCheckBox& GetDontShowBox() { return *m_dontShowBox; }
  WelcomeTipPanel& GetTipPanel() { return *m_tipPanel; }
  // Whether the recent-file button shows the picture of an empty list.
  bool RecentButtonShowsEmpty() const { return m_recentEmpty; }

 signals:
  // "Online Tutorials" sends its command up to the application.
  void CommandRequested(int command);

 private:
  QToolButton* AddButton(ButtonId id, int picture);
  void FillRecentFiles();
  void ReadNextTip();
  void OnButton(ButtonId id);
  void ChooseTemplate(int choice, int nameId, int result);

  QString m_templateFolder;
  QString m_applicationKey;
  int m_choice = kNoChoice;
  QString m_templatePath;
  QString m_recentPath;
  TipsFile m_tipsFile;
  QString m_tipText;
  bool m_dontShow = false;
  bool m_recentEmpty = true;
  ItemTipCombo* m_recentList;
  QCheckBox* m_dontShowBox;
  WelcomeTipPanel* m_tipPanel;
  QMap<int, QToolButton*> m_buttons;
};

}  // namespace vorrel

#pragma once

// The Warning panel: the warnings of the script compiler and the consistency
// checks for the active document, one per line, in a list that fills the
// panel. The main frame sets the text; the user copies a selection, prints
// all warnings under a heading, and double-clicks a line to go to its box.

#include <QDialog>

class QMainWindow;

namespace vorrel {

class ResizableDockBar;
class WarningListEdit;

class WarningPanelDialog : public QDialog {
  Q_OBJECT
  // The panel's text, as the widget's standard text query gives it.
  Q_PROPERTY(QString text READ GetText)

 public:
  static constexpr int kListControlId = 2151;
  // "\n\nWarnings for the Document: %s\n\n"
  static constexpr int kPrintHeadingId = 6546;

  explicit WarningPanelDialog(QWidget* parent = nullptr);

  // A null text leaves the list as it is; 1 either way.
  int SetText(const QString* text);
  QString GetText() const;
  WarningListEdit* GetList() const { return m_list; }
  // The height that shows every line of the text, with the list's frame.
  int GetFittingHeight() const;

  // The heading (the active document's title, the date and time) and the
  // warnings below it, as they are printed.
  QString BuildPrintedText() const;
  // Prints BuildPrintedText on a printer that the user chooses.
  void PrintWarnings();

  // The panel stays when Escape is pressed in it: it is part of its bar.
  void reject() override {}

 private:
  WarningListEdit* m_list;
};

// The bar of the Warning panel: docked at the bottom of the frame and hidden
// until View, Warning panel shows it. Its show and hide action carries the
// command id of that menu item.
inline constexpr unsigned kWarningPanelBarId = 0x801D;
inline constexpr int kWarningPanelTitleId = 6099;
ResizableDockBar* CreateWarningPanelBar(QMainWindow* frame);
// Shows a hidden bar as high as its lines need, at most a third of the
// frame's height; a shown bar keeps the height the user gave it.
void ShowWarningPanelBar(ResizableDockBar& bar, const WarningPanelDialog& panel);

}  // namespace vorrel

#pragma once

// The control's script editor as a container drives it: the selection by
// lines, the clipboard, text replaced at the selection (the diagram follows
// once the script is applied), the selection's font and colour, and the
// editor's background colour.

#include "control/ui/view_automation_object.h"

#include <QString>

namespace vorrel {

class EditView;

class AScriptView : public ViewAutomationObject {
  Q_OBJECT

 public:
  AScriptView(CZorbocxCtrl* control, EditView* view, QObject* parent = nullptr);

  Q_INVOKABLE void SelectAll();
  Q_INVOKABLE void CutSelection();
  Q_INVOKABLE void CopySelection();
  Q_INVOKABLE int SelectLines(int start, int end);
  Q_INVOKABLE int SetText(const QString& text);
  Q_INVOKABLE QString GetSelectedText();
  // The out-values: the size in points, the character set, and 1 or 0 for
  // bold, italic, strike-out and underline.
  Q_INVOKABLE QString GetFont(int& size, short& charset, short& bold, short& italic, short& strikeout,
                              short& underline);
  Q_INVOKABLE int SetFont(const QString& facename, int size, short charset, short bold, short italic, short strikeout,
                          short underline);
  Q_INVOKABLE int SetFontColor(int c);
  Q_INVOKABLE int SetBackColor(int c);
  Q_INVOKABLE void PasteText();

 private:
  // The live editor with the error cleared; null once it is gone.
  EditView* Begin();
};

}  // namespace vorrel

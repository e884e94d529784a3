#pragma once

// The Editor view that a document window creates as the first view of its
// right pane: the Editor's behaviour, plus what ties it to the frame (the
// status text on activation), the warnings pane, the document's modified
// flag and the links rewritten after an import.

#include "windows/script/edit_view_base.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace vorrel {

struct LinkChangeRecord;
struct MaskedCharFormat;
class MessageBoxNotice;
class PrintJobMonitor;

class EditView : public EditViewBase {
  Q_OBJECT

 public:
  explicit EditView(QWidget* parent = nullptr);
  ~EditView() override;

  // The warning the user picked in the warnings pane ("line=  12 : ..."),
  // waiting for the Editor to show its line.
  static void SetPickedWarning(const QString& text);
  static const QString& GetPickedWarning();

  void OnInitialUpdate() override;
  void OnActivateView(bool activate);
  // The document shows the current selection: the box's line and the status.
  void RefreshCaretLine();
  void ShowCurrentSelection() override { RefreshCaretLine(); }
  // Selects the line of the picked warning and forgets the warning.
  void GoToWarningLine() override;
  LRESULT OnLinkChanged(const LinkChangeRecord* record);
  // The line of the box's LINK directive (kind 1) above it or of its LINKTO
  // directive (kind 2) below it; -1 when there is none.
  int FindLinkLine(const vorrel::Box* box, int kind) const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // --- Formatting from the frame's Fonts bar and its buttons.
  void OnColor();
  void OnFontsBarGetFormat(MaskedCharFormat* format, bool* answered);
  void OnFontsBarSetFormat(const MaskedCharFormat& format);
  void OnFontsBarReturn();
  void OnBullets();
  void OnBulletStyle(int id);
  // The style the Bullets button inserts: the last one chosen, for the
  // whole program.
  static int GetLastBulletStyle();
  static void SetLastBulletStyle(int style);
  void OnPreferencesChanged() override;

  // --- Spelling.
  void OnSpellCheckLayer();
  void OnSpellCheckAllLayers();

  // --- Printing (edit_view_printing.cpp).
  void PrintCurrentEditor();
  void PrintAllEditors();
  void PrintSelectedEditors();
  // The layers of the next print job: 0 the current one, 1 every layer.
  void CollectLayersToPrint(int all);
  const std::vector<int>& GetLayersToPrint() const { return m_layersToPrint; }
  // Prints the collected layers' scripts; direct: the current layer on the
  // default printer without a dialog. False when nothing was printed.
  bool PrintJob(bool direct);
  // Prints the collected layers on a printer made ready by the caller (a
  // test hands a PDF printer); false when the job could not start, a page
  // failed or the user cancelled it, and the job was then aborted. A print
  // job shows its progress window; a preview's painting shows none.
  bool PrintLayersTo(QPrinter& printer, bool showProgress = false);
  // The question of the Select Editors dialog: the text typed, or an empty
  // optional on Cancel. Tests replace it.
  using EditorListQuestion = std::function<std::optional<QString>(QWidget* parent)>;
  static void SetEditorListQuestion(EditorListQuestion question);
  // How a printer is chosen for a print job with a dialog: the print dialog
  // unless replaced (tests set a PDF file); false cancels the job.
  using PrinterSetup = std::function<bool(QPrinter& printer, QWidget* parent)>;
  static void SetPrinterSetup(PrinterSetup setup);
  // What the print preview shows; the preview window unless replaced.
  using PreviewRunner = std::function<void(EditView& view)>;
  static void SetPreviewRunner(PreviewRunner runner);
  // Tells the frame, gives the printer the page layout's paper and orientation,
  // and gives the number of pages the layer's page grid numbers: the job's
  // last page for the layer.
  int PreparePrintLayer(QPrinter& printer);
  // Every paragraph aligned left, the caret at the start.
  void LeftAlignAll();
  void OnFilePrintPreview();
  void OnEndPrintPreview();
  // The title printed over each page.
  void SetDocumentTitle(const QString& title) { m_documentTitle = title; }
  // How long a printed layer waits once current before its pages are
  // prepared, in milliseconds (none by default).
  void SetPrintLayerPause(int milliseconds) { m_printLayerPause = milliseconds; }

  // --- Undo and redo of the document, and the Editor's commands.
  void OnEditUndo() override;
  void OnEditRedo() override;
  bool OnUpdateUndo() const override;
  bool OnUpdateRedo() const override;
  bool RunEditorCommand(int id) override;
  bool IsEditorCommandEnabled(int id) override;

  // The notice of messages; a message box over the view when none is set.
  UserNotice& GetNotice();

 signals:
  void documentModified();

 protected:
  void MarkDocumentModified() override { emit documentModified(); }
  void focusInEvent(QFocusEvent* event) override;
  // The preview of the collected layers, painted by paint: the preview
  // window unless a view shows it in a window of its own. True when the
  // user chose to print from it: the current layer's script then prints
  // once the preview has ended.
  virtual bool ShowPrintPreview(const std::function<void(QPrinter*)>& paint);

 private:
  // Prints one layer's pages on the painter; false when the job must stop.
  bool PrintLayerPages(QPrinter& printer, QPainter& painter, int layerIndex, bool& firstPage,
                       PrintJobMonitor& monitor);

  std::vector<int> m_layersToPrint;
  QString m_documentTitle;
  int m_printLayerPause = 0;
  std::unique_ptr<MessageBoxNotice> m_boxNotice;
};

}  // namespace vorrel

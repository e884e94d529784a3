#pragma once

// What a document asks of the running program: the artist the Artist
// commands step through, the layer to show after opening (from "/LAYER:"),
// whether document windows open maximised, the switches the program was
// started with, and the program's print setup. The application object is
// one; the program's shell derives from this record and makes itself the
// current one, and without a shell (tests, the viewer's previews) a
// default record answers.

#include "engine/output/print_setup.h"
#include "engine/view/document_opener.h"

#include <QString>

namespace vorrel {

class DocumentApplication : public DocumentOpener {
 public:
  static constexpr int kArtistCount = 11;

  DocumentApplication() = default;
  ~DocumentApplication() override;

  // The application of the process; a default record when none is set.
  static DocumentApplication& Current();
  // The shell sets itself at start and null before it goes.
  static void SetCurrent(DocumentApplication* application);

  // 0 to 10.
  int GetCurrentArtist() const { return m_currentArtist; }
  void SetCurrentArtist(int artist);
  // -1 when no layer was named.
  int GetLayerToSelect() const { return m_layerToSelect; }
  void SetLayerToSelect(int layer) { m_layerToSelect = layer; }
  bool IsChildMaximized() const { return m_childMaximized; }
  void SetChildMaximized(bool maximized) { m_childMaximized = maximized; }
  // Started with "Embedding" or "Automation": saving never asks.
  bool IsEmbeddingOrAutomation() const { return m_embedding || m_automation; }
  void SetEmbedding(bool embedding) { m_embedding = embedding; }
  void SetAutomation(bool automation) { m_automation = automation; }
  PrintSetup& GetPrintSetup() { return m_printSetup; }
  // OpenDocument (of DocumentOpener) opens a document of this program in
  // the program: an attachment or a dropped file that names one.
  // Shows or hides the main window and every document window.
  virtual void ShowAllFrames(bool /*show*/) {}
  // Makes the named printer the program's; false when there is none of
  // that name.
  virtual bool SelectNamedPrinter(const QString& /*name*/) { return false; }
  // The paper and margins of the default printer; none without a printer.
  virtual std::optional<PrinterPage> QueryDefaultPrinter() { return std::nullopt; }
  // The print setup takes the default printer's values again.
  void LoadPrinterDefaults() { m_printSetup.LoadPrinterDefaults(QueryDefaultPrinter()); }

 private:
  int m_currentArtist = 0;
  int m_layerToSelect = -1;
  bool m_childMaximized = false;
  bool m_embedding = false;
  bool m_automation = false;
  PrintSetup m_printSetup;
};

}  // namespace vorrel

#pragma once

// The viewer's document: a read-only face over the shared document of its
// window. It reads the document file (newer versions refused), writes a copy
// of it with Save As Copy (nothing of the document changes), and runs only
// the commands that show, print or navigate: zoom, path playback, layers,
// printing and preview, notes, the stored paths' deletion and Stop,
// attachments, page setup and Find. Each runs the shared document's own
// handler, so the two programs take the same steps; the others are not the
// viewer's and stay disabled. Once linked to its views its controller never
// counts as idle, which keeps every editing step of the shared views off.

#include "engine/document/document_commands.h"

#include <QString>

#include <optional>

namespace vorrel {
class CZorbDoc;
class UserNotice;
class ViewController;
}  // namespace vorrel

namespace vorrel::viewer {

class CZorbDoc {
 public:
  // The viewer's own ids of the two page setup commands.
  static constexpr CommandId kCmdPageSetupCurrentLayer = 33393;
  static constexpr CommandId kCmdPageSetupAllLayers = 33394;
  // The viewer's own ids of printing chosen layers, every Editor and chosen
  // Editors.
  static constexpr CommandId kCmdPrintSelectedLayers = 33386;
  static constexpr CommandId kCmdPrintAllEditors = 33388;
  static constexpr CommandId kCmdPrintSelectedEditors = 33389;

  explicit CZorbDoc(vorrel::CZorbDoc& document) : m_document(document) {}

  vorrel::CZorbDoc& GetDocument() { return m_document; }
  // Null until the views are linked.
  ViewController* GetController() const { return m_controller; }

  // Takes the controller of the diagram view, whose Editor, Data and
  // Analyzer views the shared document has linked, and keeps it busy.
  void LinkViews();

  // Reads the document file; false, with the reason told to the notice and
  // the document as it was, when it is refused or damaged.
  bool Open(const QString& path, UserNotice& notice);
  // Writes the document as it stands to path; the document keeps its own
  // file and flags. False with the reason in message.
  bool SaveAsCopy(const QString& path, QString* message) const;

  void ActivateLayer(int index);
  // The right pane became the Analyzer view (on) or another one.
  void SetAnalyzerMode(bool on);
  int ZoomToFit();

  // The shared document's command behind a viewer command; none for a
  // command that is not the viewer's.
  static std::optional<CommandId> SharedCommand(CommandId id);
  // Runs a viewer command; false when it is not the viewer's or disabled.
  bool OnCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;

 private:
  vorrel::CZorbDoc& m_document;
  ViewController* m_controller = nullptr;
};

}  // namespace vorrel::viewer

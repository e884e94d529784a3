#pragma once

// The commands a document window routes to its document, as one table of
// actions: zoom, the drawing and space tools, the display switches,
// direction, centring and the artists, the layers, page setup and page
// layout, undo and redo with their history drop-downs, and the commands on
// what a layer holds (the script applied, structure insertion, Rebuild,
// title, notes and attachments, palettes, alignment, deployment tables, box
// numbering, Find and the property windows). Menus and tool bars
// are built over the actions; each action's enabled and checked state comes
// from the document's update rule for its id whenever a menu or bar shows
// it, and triggering it runs the document's command.

#include "engine/document/document_commands.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace vorrel {

class CZorbDoc;

struct DocumentCommandEntry {
  CommandId id;
  bool checkable = false;
  QKeySequence key = {};
};

// In menu order.
const std::vector<DocumentCommandEntry>& GetDocumentCommandTable();

class DocumentCommandActions : public QObject {
  Q_OBJECT

 public:
  // The document the commands act on now (the active window's); null
  // disables them all.
  using DocumentSource = std::function<CZorbDoc*()>;

  explicit DocumentCommandActions(DocumentSource source, QObject* parent = nullptr);
  ~DocumentCommandActions() override;

  QAction* GetAction(CommandId id) const;
  // Every action takes its state from the document's rules.
  void UpdateActions();
  // Runs a command on the document, then updates the actions.
  void Run(CommandId id);

  // The drop-down of the Undo (57643) or Redo (57644) button: the names of
  // the last steps (items 32901 on, "More..." 32923), or null when there is
  // nothing to list. Its items run the history commands.
  std::unique_ptr<QMenu> BuildHistoryMenu(CommandId command);
  // The entries that follow the document as a menu opens: the layers (one
  // item each from 32860, checked for the current layer, after a separator)
  // and the current box's attachments with "More...". The menus themselves
  // come from the main window's menu description.
  void AddLayerItems(QMenu& menu);
  void AddAttachmentItems(QMenu& menu);

  // The menu text of a command: the tooltip part of its string.
  static QString MenuText(CommandId id);

 private:
  QAction* AddAction(const DocumentCommandEntry& entry);

  DocumentSource m_source;
  std::map<CommandId, QAction*> m_actions;
};

}  // namespace vorrel

/*
 * Turns one table of document commands into actions and fills menus with them. The constructor
 * makes an action for each entry and keeps it by command id, so the diagram, layer and page menus
 * share the same action objects. History and layer items get actions of their own, made when
 * needed. All of them trigger Run, which checks the command with the document, executes it and
 * refreshes the shared actions. The document is fetched from the source at each use and may be
 * null, which disables the shared actions.
 */
#include "document/ui/document_command_table.h"

#include "document/diagram_model.h"
#include "document/document_application.h"
#include "document/layer_list.h"
#include "document/zorb_doc.h"
#include "platform/string_table.h"

#include <QAction>
#include <QMenu>

namespace vorrel {

namespace {
constexpr int kFirstArtistName = 6514;
constexpr int kArtistMenuTitle = 40342;

std::vector<DocumentCommandEntry> MakeTable() {
  std::vector<DocumentCommandEntry> table = {
      {kDocCmdZoomIn, false, QKeySequence::ZoomIn},
      {kDocCmdZoomOut, false, QKeySequence::ZoomOut},
      {kDocCmdActualSize},
      {kDocCmdFitInWindow},
      {kDocCmdShowGrid, true},
      {kDocCmdShowPageBreaks, true},
      {kDocCmdShowLockedBoxes, true},
      {kDocCmdSnapToGrid, true},
      {kDocCmdAutomaticPagination, true},
      {kDocCmdSelectPointer},
  };
  // The loops take in each id between their two ends, so an id added inside such a range joins the
  // table without a line of its own.
  for (CommandId id = kDocCmdFirstDrawingTool; id <= kDocCmdInsertPicture; ++id) table.push_back({id});
  for (CommandId id = kDocCmdFirstSpaceTool; id <= kDocCmdLastSpaceTool; ++id) table.push_back({id, true});
  for (CommandId id = kDocCmdDirectionTopToBottom; id <= kDocCmdDirectionLeftToRight; ++id) table.push_back({id, true});
  table.push_back({kDocCmdCenterDiagram});
  table.push_back({kDocCmdNextArtist});
  for (CommandId id = kDocCmdFirstArtist; id <= kDocCmdLastArtist; ++id) table.push_back({id, true});
  table.push_back({kDocCmdCreateLayer});
  table.push_back({kDocCmdNextLayerWrapping});
  table.push_back({kDocCmdNextLayer, false, QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
  table.push_back({kDocCmdPreviousLayer, false, QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
  table.push_back({kDocCmdDeleteLayer});
  table.push_back({kDocCmdLayerProperties});
  table.push_back({kDocCmdImportLayer});
  table.push_back({kDocCmdImportSingleLayer});
  table.push_back({kDocCmdPageSetupCurrentLayer});
  table.push_back({kDocCmdPageSetupAllLayers});
  table.push_back({kDocCmdPageLayout});
  table.push_back({kDocCmdUndo, false, QKeySequence::Undo});
  table.push_back({kDocCmdRedo, false, QKeySequence(Qt::CTRL | Qt::Key_Y)});
  table.push_back({kDocCmdServerUpdate});
  return table;
}
}  // namespace

const std::vector<DocumentCommandEntry>& GetDocumentCommandTable() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<DocumentCommandEntry> table = MakeTable();
  return table;
}

// Artists take their names from a separate run of strings: the third one, at the first id plus 2,
// uses string 6516. For other commands the string is a status text, a line feed and the menu text,
// and only the part after the line feed is returned. A string without a line feed is returned
// whole.
QString DocumentCommandActions::MenuText(CommandId id) {
  if (id >= kDocCmdFirstArtist && id <= kDocCmdLastArtist)
    return LoadResourceString(kFirstArtistName + static_cast<int>(id - kDocCmdFirstArtist));
  const QString text = LoadResourceString(static_cast<int>(id));
  const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
  return lineFeed < 0 ? text : text.mid(lineFeed + 1);
}

DocumentCommandActions::DocumentCommandActions(DocumentSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source)) {
  for (const DocumentCommandEntry& entry : GetDocumentCommandTable()) AddAction(entry);
  // This already calls the source, so the source must be usable while this object is still being
  // constructed.
  UpdateActions();
}

DocumentCommandActions::~DocumentCommandActions() = default;

QAction* DocumentCommandActions::AddAction(const DocumentCommandEntry& entry) {
  auto* action = new QAction(MenuText(entry.id), this);
  // Loaded again for the part that MenuText drops, the status text before the line feed.
  const QString text = LoadResourceString(static_cast<int>(entry.id));
  const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
  if (lineFeed >= 0) action->setStatusTip(text.left(lineFeed));
  action->setCheckable(entry.checkable);
  if (!entry.key.isEmpty()) action->setShortcut(entry.key);
  const CommandId id = entry.id;
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  // Ids must be unique in the table, since a second entry with the same id would take the place of
  // the first action here.
  m_actions[id] = action;
  return action;
}

// Gives nullptr for an id without an entry. The fill methods add the result unchecked, so each id
// they list must be in the table.
QAction* DocumentCommandActions::GetAction(CommandId id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

void DocumentCommandActions::UpdateActions() {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  for (const auto& [id, action] : m_actions) {
    if (!document) {
      action->setEnabled(false);
      continue;
    }
    const CommandState state = document->OnUpdateCommand(id);
    action->setEnabled(state.enabled);
    // Setting the check mark emits toggled but not triggered, so a refresh does not run the
    // command.
    if (action->isCheckable()) action->setChecked(state.checked);
  }
}

void DocumentCommandActions::Run(CommandId id) {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  // The state is asked for again because an action may still look enabled from an earlier refresh,
  // and a shortcut can fire without a menu having been opened.
  if (!document || !document->OnUpdateCommand(id).enabled) return;
  document->OnCommand(id);
  // One command can change the state of others, as an edit does for undo, so all are refreshed.
  // The document is fetched anew for this instead of reusing the pointer from before the command.
  UpdateActions();
}

// Returns a menu that the caller owns, or nullptr when there is no document or nothing to list.
std::unique_ptr<QMenu> DocumentCommandActions::BuildHistoryMenu(CommandId command) {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  if (!document) return nullptr;
  const QStringList names = document->BuildHistoryMenu(command);
  if (names.isEmpty()) return nullptr;
  auto menu = std::make_unique<QMenu>();
  for (int i = 0; i < names.size(); ++i) {
    // Positions below kHistoryItems map to consecutive item ids, and the name at exactly that
    // position is the entry for more.
    const CommandId id = i == CZorbDoc::kHistoryItems ? kDocCmdHistoryMore : kDocCmdFirstHistoryItem + i;
    QAction* item = menu->addAction(names[i]);
    item->setData(static_cast<uint>(id));
    connect(item, &QAction::triggered, this, [this, id] { Run(id); });
  }
  return menu;
}

std::unique_ptr<QMenu> DocumentCommandActions::BuildLayerMenu() {
  auto menu = std::make_unique<QMenu>();
  FillLayerMenu(*menu);
  return menu;
}

void DocumentCommandActions::FillDiagramMenu(QMenu& menu) {
  for (CommandId id : {kDocCmdZoomIn, kDocCmdZoomOut, kDocCmdActualSize, kDocCmdFitInWindow})
    menu.addAction(GetAction(id));
  menu.addSeparator();
  for (CommandId id :
       {kDocCmdShowGrid, kDocCmdShowPageBreaks, kDocCmdShowLockedBoxes, kDocCmdSnapToGrid, kDocCmdAutomaticPagination})
    menu.addAction(GetAction(id));
  menu.addSeparator();
  for (CommandId id = kDocCmdFirstSpaceTool; id <= kDocCmdLastSpaceTool; ++id) menu.addAction(GetAction(id));
  menu.addSeparator();
  for (CommandId id = kDocCmdDirectionTopToBottom; id <= kDocCmdDirectionLeftToRight; ++id)
    menu.addAction(GetAction(id));
  menu.addAction(GetAction(kDocCmdCenterDiagram));
  menu.addAction(GetAction(kDocCmdNextArtist));
  QMenu* artists = menu.addMenu(LoadResourceString(kArtistMenuTitle));
  for (CommandId id = kDocCmdFirstArtist; id <= kDocCmdLastArtist; ++id) artists->addAction(GetAction(id));
  // States can change by other ways than Run, so they are brought up to date as the menu opens.
  connect(&menu, &QMenu::aboutToShow, this, &DocumentCommandActions::UpdateActions);
}

void DocumentCommandActions::FillLayerMenu(QMenu& menu) {
  for (CommandId id : {kDocCmdCreateLayer, kDocCmdDeleteLayer, kDocCmdLayerProperties}) menu.addAction(GetAction(id));
  menu.addSeparator();
  for (CommandId id : {kDocCmdNextLayer, kDocCmdPreviousLayer}) menu.addAction(GetAction(id));
  menu.addSeparator();
  for (CommandId id : {kDocCmdImportLayer, kDocCmdImportSingleLayer}) menu.addAction(GetAction(id));
  // The layers themselves, each its own item, refreshed as the menu opens.
  QAction* layersStart = menu.addSeparator();
  // The lambda holds the menu by reference. The connection ends when either the menu or this
  // object is destroyed, so the reference is not used after the menu is gone.
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu, layersStart] {
    UpdateActions();
    // This list is a copy, so taking items out of the menu does not shift the indexes of the loop.
    // Whatever follows the separator is deleted, so fixed items must be added before it.
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = actions.indexOf(layersStart) + 1; i < actions.size(); ++i) {
      menu.removeAction(actions[i]);
      // removeAction takes the item off the menu without deleting it, so old layer items would
      // pile up if this were left out.
      delete actions[i];
    }
    CZorbDoc* document = m_source ? m_source() : nullptr;
    if (!document) return;
    LayerList& layers = document->GetLayers();
    // The list is cut to the ids reserved for layer items: with 10 ids and 12 layers, the last two
    // layers get no item.
    const int count = std::min(layers.GetLayerCount(), int(kDocCmdLastLayerItem - kDocCmdFirstLayerItem + 1));
    for (int i = 0; i < count; ++i) {
      const CommandId id = kDocCmdFirstLayerItem + i;
      QAction* item = menu.addAction(layers.GetAt(i)->GetName());
      item->setCheckable(true);
      // These items are not in m_actions, so UpdateActions does not reach them and their check
      // mark is set as they are made.
      item->setChecked(document->OnUpdateCommand(id).checked);
      item->setData(static_cast<uint>(id));
      connect(item, &QAction::triggered, this, [this, id] { Run(id); });
    }
  });
}

// The menu only borrows these actions; they are children of this object and remain when the menu
// is deleted.
void DocumentCommandActions::FillPageMenu(QMenu& menu) {
  for (CommandId id : {kDocCmdPageSetupCurrentLayer, kDocCmdPageSetupAllLayers, kDocCmdPageLayout})
    menu.addAction(GetAction(id));
  connect(&menu, &QMenu::aboutToShow, this, &DocumentCommandActions::UpdateActions);
}

}  // namespace vorrel

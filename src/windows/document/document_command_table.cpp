/*
 * Holds the fixed table of document commands and turns it into one QAction per entry, kept by
 * command id. A triggered action goes to Run, which asks the current CZorbDoc whether the command
 * is enabled, has it carried out and then refreshes the actions. The document is fetched from
 * m_source on every use and not stored, so the actions outlive a change of document. The history
 * and layer menus make items of their own, which share Run but are not in the map; the attachment
 * menu reuses actions from the table.
 */
#include "windows/document/document_command_table.h"

#include "engine/document/document_application.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/string_table.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace vorrel {

namespace {
// Artist names have string ids of their own, counted from here by the command's offset from
// kDocCmdFirstArtist.
constexpr int kFirstArtistName = 6514;

// The commands on what a layer holds, in menu order.
constexpr CommandId kContentCommands[] = {
    kDocCmdSetTextToDiagram, kDocCmdInsertStructure, kDocCmdRebuild, kDocCmdTitleProperties,
    kDocCmdAddPalette,       kDocCmdBoxNumbering,    kDocCmdFind,    kDocCmdDefaultClusterLayouts,
};
constexpr CommandId kBoxInformationCommands[] = {
    kDocCmdInsertNotes,
    kDocCmdNotes,
    kDocCmdData,
    kDocCmdAttachment,
    kDocCmdProcessInformation,
    kDocCmdAttachApplication,
    kDocCmdAttachDocument,
    kDocCmdAttachFavorites,
    kDocCmdAttachBookmark,
    kDocCmdAttachUrl,
    kDocCmdLaunchAttachment,
};
// The Data view's commands, in menu order.
constexpr CommandId kDataCommands[] = {
    kDocCmdLoadDataTemplate,  kDocCmdNewQuery,          kDocCmdRunSavedQuery,
    kDocCmdRefreshAllQueries, kDocCmdManageDataQueries, kDocCmdImportDataFile,
};
// The File menu's Print submenu (the Editor's entries are the main
// window's), its Print Preview submenu, and the Analyzer menu, in order.
constexpr CommandId kPrintCommands[] = {
    kDocCmdPrintCurrentLayer, kDocCmdPrintAllLayers,      kDocCmdPrintSelectedLayers,
    kDocCmdPrintEditorScript, kDocCmdPrintOutline,        kDocCmdPrintData,
    kDocCmdPrintAnalyzer,     kDocCmdPrintBoxInformation, kDocCmdPrintPath,
};
constexpr CommandId kPreviewCommands[] = {
    kDocCmdPreviewDiagram, kDocCmdPreviewEditor, kDocCmdPreviewOutline, kDocCmdPreviewData, kDocCmdPreviewAnalyzer,
};
constexpr CommandId kAnalyzerCommands[] = {
    kDocCmdGenerateAllPaths,
    kDocCmdStartEndBoxes,
    kDocCmdProbabilities,
    kDocCmdWhatIf,
    kDocCmdStartNewPath,
    kDocCmdNextStep,
    kDocCmdPreviousStep,
    kDocCmdStepBack,
    kDocCmdKeepPath,
    kDocCmdPlayPath,
    kDocCmdPlayAllPaths,
    kDocCmdStopAnalysis,
    kDocCmdDeletePath,
    kDocCmdDeleteAllPaths,
    kDocCmdToggleWalkPanel,
    kDocCmdTerminationCondition,
    kDocCmdDataFieldVisibility,
};
// Entries whose string gives the menu text first and the status tip after
// the line feed.
constexpr CommandId kMenuTextFirst[] = {kDocCmdPrintCurrentLayer, kDocCmdPrintAllLayers, kDocCmdPrintSelectedLayers};

constexpr CommandId kTableCommands[] = {kDocCmdInsertTable, kDocCmdVerticalSuperHeader, kDocCmdHorizontalSuperHeader};
constexpr CommandId kPropertyWindowCommands[] = {
    kDocCmdBoxProperties,      kDocCmdLineProperties,    kDocCmdClusterLayoutProperties,
    kDocCmdFreeLineProperties, kDocCmdFreeBoxProperties, kDocCmdDescriptionProperties,
};

// Each entry gives the id, whether the action shows a check mark and a shortcut; the last two may
// be left out. An id should appear once, because AddAction stores by id and a second action would
// replace the first in the map.
std::vector<DocumentCommandEntry> MakeTable() {
  std::vector<DocumentCommandEntry> table = {
      {kDocCmdZoomIn},
      {kDocCmdZoomOut},
      {kDocCmdActualSize},
      {kDocCmdFitInWindow},
      {kDocCmdShowGrid, true},
      {kDocCmdShowPageBreaks, true},
      {kDocCmdShowLockedBoxes, true},
      {kDocCmdSnapToGrid, true},
      {kDocCmdAutomaticPagination, true},
      {kDocCmdSelectPointer},
  };
  // The loops over id ranges depend on consecutive command ids. A new id placed inside a range
  // joins the table by itself, with that range's checkable setting.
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
  // The main window's Undo and Redo carry the keys.
  table.push_back({kDocCmdUndo});
  table.push_back({kDocCmdRedo});
  table.push_back({kDocCmdServerUpdate});
  for (CommandId id : kContentCommands) table.push_back({id});
  for (CommandId id : kBoxInformationCommands) table.push_back({id});
  // AddAttachmentItems uses these actions without a null test, so the range has to cover the
  // attachment items as well as kDocCmdMoreAttachments.
  for (CommandId id = kDocCmdFirstAttachmentItem; id <= kDocCmdMoreAttachments; ++id) table.push_back({id});
  for (CommandId id = kDocCmdAlignLeft; id <= kDocCmdAlignBottom; ++id) table.push_back({id});
  for (CommandId id : kTableCommands) table.push_back({id});
  for (CommandId id : kPropertyWindowCommands) table.push_back({id});
  for (CommandId id : kDataCommands) table.push_back({id});
  table.push_back({kDocCmdExport});
  for (CommandId id : kPrintCommands) table.push_back({id});
  for (CommandId id : kPreviewCommands) table.push_back({id});
  table.push_back({kDocCmdDiagramStatistics});
  table.push_back({kDocCmdDocumentProperties});
  // Of the Analyzer commands only the walk panel toggle is checkable.
  for (CommandId id : kAnalyzerCommands) table.push_back({id, id == kDocCmdToggleWalkPanel});
  return table;
}
}  // namespace

const std::vector<DocumentCommandEntry>& GetDocumentCommandTable() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<DocumentCommandEntry> table = MakeTable();
  return table;
}

namespace {
bool IsMenuTextFirst(CommandId id) {
  return std::find(std::begin(kMenuTextFirst), std::end(kMenuTextFirst), id) != std::end(kMenuTextFirst);
}
}  // namespace

// Most command strings hold the status tip, a line feed and the menu text: "Enlarges the
// view\nZoom In" would give "Zoom In". The ids in kMenuTextFirst have the two parts the other way
// round, and a string without a line feed is used whole.
QString DocumentCommandActions::MenuText(CommandId id) {
  if (id >= kDocCmdFirstArtist && id <= kDocCmdLastArtist)
    return LoadResourceString(kFirstArtistName + static_cast<int>(id - kDocCmdFirstArtist));
  const QString text = LoadResourceString(static_cast<int>(id));
  if (IsMenuTextFirst(id)) return text.section(u'\n', 0, 0);
  const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
  return lineFeed < 0 ? text : text.mid(lineFeed + 1);
}

DocumentCommandActions::DocumentCommandActions(DocumentSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source)) {
  for (const DocumentCommandEntry& entry : GetDocumentCommandTable()) AddAction(entry);
  // Calls m_source already during construction, so the source has to be usable by then.
  UpdateActions();
}

DocumentCommandActions::~DocumentCommandActions() = default;

QAction* DocumentCommandActions::AddAction(const DocumentCommandEntry& entry) {
  auto* action = new QAction(MenuText(entry.id), this);
  // The tip is the part MenuText leaves out. For an artist command it still comes from the
  // command's own string, though the menu text is the artist's name. A string without a line feed
  // gives no tip.
  const QString text = LoadResourceString(static_cast<int>(entry.id));
  const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
  if (IsMenuTextFirst(entry.id))
    action->setStatusTip(text.section(u'\n', 1));
  else if (lineFeed >= 0)
    action->setStatusTip(text.left(lineFeed));
  action->setCheckable(entry.checkable);
  if (!entry.key.isEmpty()) action->setShortcut(entry.key);
  // Copied so that the lambda holds the id by value and not a reference to the entry.
  const CommandId id = entry.id;
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  m_actions[id] = action;
  return action;
}

// Gives null for an id outside the table, such as a history or layer item.
QAction* DocumentCommandActions::GetAction(CommandId id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// Without a document each action is disabled and keeps its last check mark. setChecked emits
// toggled but not triggered, so refreshing the marks doesn't run commands.
void DocumentCommandActions::UpdateActions() {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  for (const auto& [id, action] : m_actions) {
    if (!document) {
      action->setEnabled(false);
      continue;
    }
    const CommandState state = document->OnUpdateCommand(id);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
  }
}

void DocumentCommandActions::Run(CommandId id) {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  // The state is asked again because the action may have been enabled before the document last
  // changed, and because history and layer items are not refreshed by UpdateActions.
  if (!document || !document->OnUpdateCommand(id).enabled) return;
  document->OnCommand(id);
  // Qt has already flipped the mark of a checkable action when it is triggered; this sets it back
  // to what the document reports.
  UpdateActions();
}

// Returns null when there is no document or nothing to list. The caller owns the menu, and the
// menu owns its items.
std::unique_ptr<QMenu> DocumentCommandActions::BuildHistoryMenu(CommandId command) {
  CZorbDoc* document = m_source ? m_source() : nullptr;
  if (!document) return nullptr;
  const QStringList names = document->BuildHistoryMenu(command);
  if (names.isEmpty()) return nullptr;
  auto menu = std::make_unique<QMenu>();
  for (int i = 0; i < names.size(); ++i) {
    // The entry after the first kHistoryItems names stands for More. If kHistoryItems were 10,
    // indexes 0 to 9 would be history items and index 10 kDocCmdHistoryMore.
    const CommandId id = i == CZorbDoc::kHistoryItems ? kDocCmdHistoryMore : kDocCmdFirstHistoryItem + i;
    QAction* item = menu->addAction(names[i]);
    item->setData(static_cast<uint>(id));
    connect(item, &QAction::triggered, this, [this, id] { Run(id); });
  }
  return menu;
}

void DocumentCommandActions::AddAttachmentItems(QMenu& menu) {
  // The current box's attachments, by their paths, refreshed as the menu
  // opens.
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
    UpdateActions();
    // Empties the whole menu, so it can't hold other entries. The actions themselves survive,
    // since they belong to this object and QMenu::clear deletes only those the menu owns.
    menu.clear();
    CZorbDoc* document = m_source ? m_source() : nullptr;
    const Box* box =
        document ? dynamic_cast<const Box*>(document->GetViewController().GetSelection().GetCurrentObject()) : nullptr;
    const int count = box ? box->GetAttachments().GetCount() : 0;
    // The bound is inclusive: ids from first to last make last - first + 1 items. Further
    // attachments are left to the More entry, which is added in any case, even with no box
    // selected.
    for (int i = 0; i < count && i <= int(kDocCmdLastAttachmentItem - kDocCmdFirstAttachmentItem); ++i) {
      QAction* action = GetAction(kDocCmdFirstAttachmentItem + i);
      action->setText(box->GetAttachments().GetField(i, AttachmentList::kAttachmentField));
      menu.addAction(action);
    }
    menu.addAction(GetAction(kDocCmdMoreAttachments));
  });
}

void DocumentCommandActions::AddLayerItems(QMenu& menu) {
  // The layers themselves, each its own item, refreshed as the menu opens.
  QAction* layersStart = menu.addSeparator();
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu, layersStart] {
    UpdateActions();
    // A copy of the list, so the indexes hold while actions are removed from the menu.
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = actions.indexOf(layersStart) + 1; i < actions.size(); ++i) {
      menu.removeAction(actions[i]);
      delete actions[i];
    }
    CZorbDoc* document = m_source ? m_source() : nullptr;
    if (!document) return;
    LayerList& layers = document->GetLayers();
    // Layers beyond the reserved id range get no item, as their ids would run into other commands.
    const int count = std::min(layers.GetLayerCount(), int(kDocCmdLastLayerItem - kDocCmdFirstLayerItem + 1));
    for (int i = 0; i < count; ++i) {
      const CommandId id = kDocCmdFirstLayerItem + i;
      QAction* item = menu.addAction(layers.GetAt(i)->GetName());
      item->setCheckable(true);
      // The mark is set here because UpdateActions doesn't reach these items. They are made anew
      // at the next opening, so it needs no later refresh.
      item->setChecked(document->OnUpdateCommand(id).checked);
      item->setData(static_cast<uint>(id));
      connect(item, &QAction::triggered, this, [this, id] { Run(id); });
    }
  });
}

}  // namespace vorrel

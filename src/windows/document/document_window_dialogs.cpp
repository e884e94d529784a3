/*
 * Runs the modal dialogs behind the document's commands and carries their results back to the
 * caller. A typical method builds its dialog on the stack over m_parent, loads it from the
 * arguments, runs it, and copies the result out through reference parameters only after OK. Cancel
 * is reported as false, -1, an empty string or no value, depending on the return type. Page setup
 * does more: it also compares the layout before and after and passes it to the shared printer.
 */
#include "windows/document/document_window_dialogs.h"

#include "engine/document/document_commands.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/output/print_setup.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "windows/document/box_numbering_dlg.h"
#include "windows/document/document_command_table.h"
#include "windows/document/import_single_layer_dlg.h"
#include "windows/document/insert_deployment_table_dialog.h"
#include "windows/document/layer_properties_dlg.h"
#include "windows/document/super_header_create_dlg.h"
#include "windows/document/title_properties_dialog.h"
#include "windows/layout/cluster_layout_dialog.h"
#include "windows/output/page_layout_dlg.h"
#include "windows/output/page_setup_dialog.h"
#include "windows/script/text_editor_spell_dialog.h"
#include "windows/view/data_template_dialog.h"
#include "windows/widgets/list_choice_dialog.h"
#include "windows/widgets/more_attachments_dialog.h"
#include "windows/widgets/shared_printer.h"
#include "windows/widgets/undo_selection_dlg.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QSpinBox>

namespace vorrel {

namespace {
constexpr int kPageLayoutTitle = 40347;
}  // namespace

bool DocumentWindowDialogs::RunLayerProperties(std::vector<LayerInfo>& records, bool& edited) {
  LAYER_PROPERTIES_DLG dialog(records, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  records = dialog.GetRecords();
  // The return value says that OK was pressed, edited says whether anything was changed. OK
  // without a change gives true with edited false.
  edited = dialog.GetChangeKind() != LAYER_PROPERTIES_DLG::kNoChange;
  return true;
}

int DocumentWindowDialogs::RunImportSingleLayer(const std::vector<LayerInfo>& records) {
  IMPORT_SINGLE_LAYER_DLG dialog(records, m_parent);
  // Cancel gives -1, and so does OK without a selected row, so the caller can't tell the two
  // apart.
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.GetChosenIndex();
}

int DocumentWindowDialogs::RunUndoRedoSelection(const QString& title, const QStringList& names) {
  UNDO_SELECTION_DLG dialog(m_parent);
  dialog.SetNames(names);
  dialog.SetCaption(title);
  return dialog.exec() == QDialog::Accepted ? dialog.GetChosenIndex() : -1;
}

QString DocumentWindowDialogs::AskImportLayerFile(const QString& title) {
  FileFilterList filters(FileFilterList::kImportLayer);
  const QString path = filters.AskOpenFileName(title);
  // Only the types of the list are read.
  if (path.isEmpty() || filters.GetFileType(path) == kFileTypeNone) return {};
  // Qt hands out paths with forward slashes; on Windows "C:/a/b" becomes "C:\a\b" here.
  return QDir::toNativeSeparators(path);
}

DocumentDialogs::PageSetupResult DocumentWindowDialogs::RunPageSetup(PrintSetup& setup, PageLayout& layout, int command,
                                                                     int layerCount) {
  // Without a printer there is no page setup; the caller asks the printer
  // again.
  if (!setup.printerAvailable) return kPageSetupNoPrinter;
  // The paper and margins are the whole diagram's: one layer of several
  // can only turn.
  const bool currentOfSeveral = command == kDocCmdPageSetupCurrentLayer && layerCount > 1;
  // The dialog shows metric units when the setup's flags carry the hundredths-of-a-millimetre bit.
  const bool metric = (setup.PageSetupFlags(false) & PageSetupBlock::kHundredthsOfMillimetre) != 0;
  PageSetupDialog dialog(layout, metric, currentOfSeveral, m_parent);
  if (dialog.Run() != QDialog::Accepted) return kPageSetupUnchanged;
  // Taken before StoreResultInLayout, which writes to the same layout; read later, it would equal
  // the new fields and no change would be seen.
  const PageLayout::PaperFields before = layout.GetPaperFields();
  PrintSetup::StoreResultInLayout(dialog.GetResult(), layout);
  const PageLayout::PaperFields after = layout.GetPaperFields();
  // The application's printer takes the paper chosen.
  HandLayoutToPrinter(layout, SharedPrinter());
  // One differing field is enough: the same paper turned on its side counts as a change. OK with
  // equal fields reports kPageSetupUnchanged, though the printer has been given the layout by
  // then.
  const bool changed = before.paperSize != after.paperSize || before.margins != after.margins ||
                       before.orientation != after.orientation || before.units != after.units ||
                       before.printableSize != after.printableSize;
  return changed ? kPageSetupChanged : kPageSetupUnchanged;
}

bool DocumentWindowDialogs::RunPageLayout(DiagramModel& layer, PageLayout& layout, LayerList& layers) {
  PAGE_LAYOUT_DLG sheet(LoadResourceString(kPageLayoutTitle), m_parent);
  sheet.SetLayout(layer);
  // The options are loaded from the layout and written back by ApplyOptions only after OK, while
  // the custom properties come from the whole document, not from this layer.
  sheet.LoadOptions(layout.options);
  sheet.SetCustomProperties(layers.GetDocumentProperties().customProperties);
  if (sheet.exec() != QDialog::Accepted) return false;
  sheet.ApplyOptions(layout.options);
  return true;
}

bool DocumentWindowDialogs::RunTitleProperties(ObjectFormat& format) {
  TitlePropertiesDialog dialog(m_parent);
  dialog.SetFrom(format);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.GetResult(format);
  return true;
}

int DocumentWindowDialogs::RunMoreAttachments(const QStringList& paths) {
  return MoreAttachmentsDialog::Choose(paths, m_parent);
}

std::optional<QString> DocumentWindowDialogs::AskPaletteName() {
  TextEditorSpellDialog dialog(m_parent);
  dialog.SetText(QString());
  // Cancel gives no value, while an accepted text is returned even when it is empty, so callers
  // must test the optional and not the string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetText();
}

bool DocumentWindowDialogs::RunInsertSuperHeader(int& count) {
  SUPER_HEADER_CREATE_DLG dialog(m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  count = dialog.GetCount();
  return true;
}

bool DocumentWindowDialogs::RunInsertDeploymentTable(int& style, int& rows, int& columns) {
  InsertDeploymentTableDialog dialog(m_parent);
  // Only style is read on the way in; rows and columns are pure results and stay untouched on
  // cancel.
  dialog.SetStyle(style);
  if (dialog.exec() != QDialog::Accepted) return false;
  style = dialog.GetStyle();
  rows = dialog.GetRows();
  columns = dialog.GetColumns();
  return true;
}

bool DocumentWindowDialogs::RunBoxNumbering(ViewController& controller) {
  DiagramModel* layer = controller.GetModel();
  // Without a current layer no dialog opens, and the answer is the same as for cancel.
  if (!layer) return false;
  BOX_NUMBERING_DLG dialog(*layer, controller.GetLayerList(), &controller, m_parent);
  return dialog.exec() == QDialog::Accepted;
}

// The call is qualified because the member of the same name hides the namespace's function inside
// the class.
bool DocumentWindowDialogs::RunDefaultClusterLayout() { return vorrel::RunDefaultClusterLayout(m_parent); }

bool DocumentWindowDialogs::RunLoadDataTemplate(DataFieldList& fields, int& replace) {
  const QString folder = QDir(GetPreferences().directories.templates).filePath(QStringLiteral("data"));
  DataTemplateDialog dialog(folder, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields.CopyFrom(dialog.GetDataFields());
  replace = dialog.GetReplaceExisting();
  // An accepted template without fields returns false like a cancel, but fields and replace have
  // already been written by then.
  return fields.GetFieldCount() > 0;
}

}  // namespace vorrel

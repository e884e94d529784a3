// The routines that behave differently in the viewer, one row each: what the
// row observes in the viewer's variant (this program's) and, for contrast,
// in the main program's.

#include "engine/analyzer/analyzer_observer.h"
#include "engine/app/preference_store.h"
#include "engine/data/recording_notice.h"
#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/section_registry.h"
#include "engine/model/shape_library.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/message_target.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/registry_key.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/preferences.h"
#include "engine/view/window_list.h"
#include "viewer/ui/viewer_tool_windows.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/data/data_field_grid.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/dialogs/notes_page.h"
#include "windows/document/layer_properties_dlg.h"
#include "windows/document/layers_list.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/format_tool_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace vorrel::test {
namespace {

// Switches the program-wide build variant for as long as the object lives and puts back the one it
// found, also on an early return. Scopes may be nested, as they end in reverse order. It has to be
// a named local: an unnamed one would end at once.
class VariantScope {
 public:
  explicit VariantScope(BuildVariant variant) : m_old(GetBuildVariant()) { SetBuildVariant(variant); }
  ~VariantScope() { SetBuildVariant(m_old); }

 private:
  BuildVariant m_old;
};

// The sections as a program of the variant registers them.
std::unique_ptr<SectionRegistry> SectionsOf(BuildVariant variant) {
  // The scope covers the registration alone. The registry keeps the sections it was given then,
  // whatever variant is in force when it is used.
  const VariantScope scope(variant);
  auto registry = std::make_unique<SectionRegistry>();
  RegisterStandardSections(*registry);
  return registry;
}

// The Data view around the grid, as far as the grid asks it; never read-only
// by itself.
class EditableHost : public DataViewBase {
 public:
  bool IsWindowVisible() const override { return true; }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  void SelectBoxOfCell(int, int) override {}
  void UpdateEntryBar() override {}
  bool IsReadOnly() const override { return false; }
};

// Stands in as the owner that the tool windows ask for, and answers every message with 0.
class OwnerTarget : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// The size the rows expect back after a round trip: the whole 12 bytes, not the 8 handed over as
// the second argument.
constexpr int kSpreadsheetBytes = 12;

// The diagram view on five boxes, open to the rows below.
class ViewerRulesTest : public ViewFixture {
 public:
  using ViewFixture::Controller;
  using ViewFixture::document;
  using ViewFixture::FindBox;
  using ViewFixture::Model;
};

// One row of the table. The observer reads the variant in force from the program and is not told
// which it is, so the same function serves both columns; it sums up what it saw in a string, which
// then shows in the failure message.
struct Rule {
  const char* name;
  std::function<QString(ViewerRulesTest&)> observe;
  // Empty where the main program's behaviour is not this program's to try.
  std::optional<QString> main;
  QString viewer;
};

// Writes with the sections of the variant in force and reads back with the main program's, which
// do take in a spreadsheet. A size of 0 therefore means that it was not written, not that it was
// passed over in reading.
QString WrittenSpreadsheet(ViewerRulesTest& t) {
  LayerList& layers = t.document.GetLayers();
  layers.SetWorkSpreadsheet(QByteArray(kSpreadsheetBytes, 'w'), kSpreadsheetBytes - 4);
  const DocumentWriteResult written = WriteDocumentStream(layers, *SectionsOf(GetBuildVariant()));
  DocumentReadResult read = ReadDocumentStream(written.contents, *SectionsOf(BuildVariant::kMain));
  if (!read.document) return QStringLiteral("unreadable");
  return QString::number(read.document->GetWorkSpreadsheet().size());
}

// The other way round: the file holds the spreadsheet for certain and the reading varies.
QString ReadSpreadsheet(ViewerRulesTest& t) {
  LayerList& layers = t.document.GetLayers();
  layers.SetWorkSpreadsheet(QByteArray(kSpreadsheetBytes, 'w'), kSpreadsheetBytes - 4);
  const DocumentWriteResult written = WriteDocumentStream(layers, *SectionsOf(BuildVariant::kMain));
  DocumentReadResult read = ReadDocumentStream(written.contents, *SectionsOf(GetBuildVariant()));
  if (!read.document) return QStringLiteral("unreadable");
  // The layers after it are read from their right places.
  return QString::number(read.document->GetWorkSpreadsheet().size()) + u'/' +
         QString::number(read.document->GetLayerCount());
}

// Counts what is drawn. The box is locked and the display option turned on, so that only the
// variant can be the reason for an empty record.
QString LockIconOps(ViewerRulesTest& t) {
  Box* box = t.FindBox(QStringLiteral("One."));
  box->SetPositionLock(kLockAbsolute);
  t.Model().GetDisplayOptions().lockIcons = 1;
  RecordingDC dc;
  box->DrawLockIcon(&dc);
  return QString::number(dc.Records().size());
}

QString GridLineOps(ViewerRulesTest&) {
  PageGrid grid;
  grid.SetColumnsRows(2, 2);
  grid.SetPageSize(100, 60);
  grid.SetGridSpacing({50, 30});
  // Both kinds of line are asked for, on pages large enough to need them, so 0 records means that
  // the drawing itself was left out.
  grid.SetShowGrid(1);
  grid.SetShowPageBreaks(1);
  RecordingDC dc;
  grid.Draw(&dc);
  return QString::number(dc.Records().size());
}

// Whether a value cell and the total row's value cell may be edited.
QString DataCellEditing(ViewerRulesTest& t) {
  auto field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Cost"));
  t.Model().GetDataFields().AddField(std::move(field));
  EditableHost host;
  DataFieldGrid grid(&host);
  // The controller, the editing switch and the host all allow editing, which leaves the variant as
  // the only thing that can make a cell read-only.
  grid.SetController(&t.Controller());
  grid.SetEditable(true);
  if (!grid.Rebuild(0)) return QStringLiteral("no grid");
  // The total row is the last one. Its first cell is part of the result, and the word TOTAL there
  // proves that the right row was asked.
  const int totals = grid.GetRowCount() - 1;
  return QStringLiteral("%1 %2 %3")
      .arg(grid.IsCellEditable(1, 2) ? "editable" : "read-only")
      .arg(grid.GetItemText(totals, 0))
      .arg(grid.IsCellEditable(totals, 2) ? "editable" : "read-only");
}

// The text has two misspelt words to find. The result joins the return value, the number of
// messages and the text, so a check that asked, reported or corrected anything would show.
QString SpellCheck(ViewerRulesTest&) {
  QTextEdit text;
  text.setPlainText(QStringLiteral("Teh sentense."));
  RecordingNotice notice;
  const int result = RunSpellCheckDialog(nullptr, &text, notice);
  return QStringLiteral("%1 %2 %3").arg(result).arg(notice.messages.size()).arg(text.toPlainText());
}

// Whether a double click on a layer's name opens its editor.
QString LayerNameEditing(ViewerRulesTest&) {
  LAYERS_LIST list;
  list.BuildColumns();
  list.AddRow(0, QStringLiteral("1"), QStringLiteral("Layer 1"));
  list.resize(400, 200);
  // Shown and given a size first, so that the name cell has a real rectangle to click in.
  list.show();
  const QRect cell = list.visualRect(list.model()->index(0, LAYERS_LIST::kNameColumn));
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
  // An open in-place editor is a line edit inside the list, so finding one is the proof of
  // editing.
  QLineEdit* editor = list.findChild<QLineEdit*>();
  if (!editor) return QStringLiteral("not edited");
  // The editor ends before the list goes.
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  return QStringLiteral("edited");
}

QString ShapeLibraryParts(ViewerRulesTest&) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  // The comparisons print as 1 or 0: the row tells whether there are any shapes and groups, not
  // how many.
  return QStringLiteral("shapes %1, groups %2").arg(library.GetShapeCount() > 0).arg(library.GetGroupCount() > 0);
}

// Which of the two programs' keys the window state and the viewer's values
// land under.
QString PreferenceKeys(ViewerRulesTest&) {
  const QString mainKey = PreferenceStore::DefaultApplicationKey() + QStringLiteral("\\Preferences\\");
  const QString viewerKey = QStringLiteral("Software\\KELMONT\\VORREL\\Vorrel Viewer 7.10\\Preferences\\");
  // Both values are removed under both keys first, or one left by an earlier run or by the other
  // variant would be taken for one saved now.
  for (const QString& path : {mainKey, viewerKey}) {
    RegistryKey key;
    key.Create(path);
    key.DeleteValue(QStringLiteral("AppFrameState"));
    key.DeleteValue(QStringLiteral("Viewer Delay"));
  }
  Preferences preferences;
  PreferenceStore store(preferences);
  store.SetApplicationFrameState(1);
  store.SaveFrameState();
  store.SaveViewerSettings();
  QStringList places;
  for (const QString& name : {QStringLiteral("AppFrameState"), QStringLiteral("Viewer Delay")}) {
    // Looks for each value under both keys, so one written to two places would be listed twice. In
    // the viewer the frame state lands under its own key and the delay still under the main one.
    for (const auto& [path, label] : {std::pair{mainKey, "main"}, std::pair{viewerKey, "viewer"}}) {
      RegistryKey key;
      quint32 value = 0;
      if (key.Open(path) && key.ReadDword(name, value)) places << name + u':' + QLatin1String(label);
    }
  }
  return places.join(u' ');
}

QString FileTypes(ViewerRulesTest&) {
  QStringList extensions;
  // The table has no length; the entry with the id kFileTypeNone ends it and is not listed itself.
  for (const FileFilterList::FileType* t = FileFilterList::GetTypeTable(FileFilterList::kExportDocument);
       t->id != kFileTypeNone; ++t)
    extensions << QString::number(t->id) + u'.' + QLatin1String(t->extension);
  return extensions.join(u' ');
}

QString MadeToolWindows(ViewerRulesTest&) {
  // A list of its own, so that neither windows nor factories are left behind in the global one.
  WindowList list;
  viewer::RegisterViewerToolWindows(list);
  OwnerTarget owner;
  QStringList made;
  // Asks for two windows that the viewer registers and two that it does not; creating one of the
  // latter gives null and leaves its number out.
  for (const int id : {kDororevuriWindow, kBoxInformationWindow, kFindReplaceWindow, kBoxPropertiesWindow})
    if (list.Create(id, nullptr, &owner)) made << QString::number(id);
  list.CloseAll();
  // Carries out deletions that closing has put off, so that the windows are gone before the owner
  // they were given leaves scope.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return made.join(u' ');
}

// The window's tabs, and which of its pages shows the process information.
QString BoxInformationPages(ViewerRulesTest&) {
  OwnerTarget owner;
  BoxInfoDialog window(&owner);
  QStringList tabs;
  for (int i = 0; i < window.GetTabs().count(); ++i) tabs << window.GetTabs().tabText(i);
  // The index has to follow the tabs of the variant: Process Information is the fourth of four,
  // index 3, in the main program and the second of two, index 1, in the viewer.
  return tabs.join(u'|') + u' ' + QString::number(BoxInfoDialog::PageIndex(BoxInfoDialog::kProcessInformationPage));
}

// Page Down, a letter and Delete, then an arrow, in notes with the caret at
// the start: the notes and where the caret ends.
QString NotesKeys(ViewerRulesTest&) {
  NotesPage page;
  page.resize(300, 200);
  page.show();
  TEXT_EDITOR_CTRL* editor = page.GetEditor();
  editor->setPlainText(QStringLiteral("ab\ncd"));
  editor->moveCursor(QTextCursor::Start);
  // In the main program Page Down goes to position 3, the letter makes ab/xcd with the caret at 4,
  // Delete takes the c, and Right ends at 5. In the viewer the first three keys do nothing and
  // Right moves from 0 to 1.
  for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_X, Qt::Key_Delete, Qt::Key_Right})
    QTest::keyClick(editor, key);
  return QStringLiteral("%1 %2 bar %3")
      .arg(editor->toPlainText().replace(u'\n', u'/'))
      .arg(editor->textCursor().position())
      .arg(page.GetToolBar()->isHidden() ? "hidden" : "shown");
}

QString LayerPropertiesControls(ViewerRulesTest&) {
  LayerInfo first;
  first.name = QStringLiteral("First");
  LayerInfo second;
  second.name = QStringLiteral("Second");
  LAYER_PROPERTIES_DLG dialog({first, second});
  // The dialog is never shown, so its controls are not visible in either variant; isHidden still
  // tells which of them were hidden on purpose.
  return QStringLiteral("Up %1, Dn %2, notes %3")
      .arg(dialog.GetUpButton().isHidden() ? "hidden" : "shown")
      .arg(dialog.GetDownButton().isHidden() ? "hidden" : "shown")
      .arg(dialog.GetNotesEdit().isReadOnly() ? "read-only" : "editable");
}

// Paths as a stored document holds them, then a generation and a
// recalculation in this program: how many paths it added and whether the
// stored totals stand.
QString PathGeneration(ViewerRulesTest& t) {
  AnalysisData& paths = t.Controller().GetPathList();
  AnalyzerObserver quiet;
  {
    // The stored paths are made in the main program's variant, since the viewer would make none.
    // The block ends the scope, so that what follows runs in the variant under observation.
    const VariantScope stored(BuildVariant::kMain);
    paths.GeneratePaths({}, quiet);
  }
  // Counted after the first generation, so paths left on the fixture by an earlier observation do
  // not pass for added ones.
  const int storedCount = paths.GetPathCount();
  if (storedCount == 0) return QStringLiteral("no stored paths");
  // A mark put in place of the first path's totals: if it is still the only value after the
  // recalculation, nothing was recalculated.
  paths.GetPath(0)->GetTotals().assign(1, -1.0);
  paths.GeneratePaths({}, quiet);
  paths.RecalculateAll();
  const bool kept = paths.GetPath(0)->GetTotals() == std::vector<double>{-1.0};
  return QStringLiteral("%1 added, totals %2")
      .arg(paths.GetPathCount() > storedCount ? "some" : "none")
      .arg(kept ? "as stored" : "recalculated");
}

// Whether a right click on a path list of the Analysis Explorer offers a menu.
QString ExplorerMenu(ViewerRulesTest&) {
  AnalysisExplorerDialog explorer;
  QTreeWidget* tree = explorer.findChild<QTreeWidget*>();
  // Reads the tree's menu policy instead of clicking, so no menu has to open and be closed again.
  // A dialog without a tree counts as having no menu.
  return tree && tree->contextMenuPolicy() == Qt::CustomContextMenu ? QStringLiteral("path menu")
                                                                     : QStringLiteral("no menu");
}

// Has to stand before the table, which copies it while the program starts: objects in one source
// file are set up in the order they are written.
const QString kTypes = QStringLiteral(
    "6003.VRL 6006.TXT 6563.CSV 6564.XLS 242.XLS 6007.EMF 6013.JPG 6014.BMP 6767.PNG 6768.GIF 6769.TIFF 33410.VRX "
    "132.XML");

// Each row gives its name, its observer, the main program's result and the viewer's. The rows
// share one fixture and run in this order, so what one leaves on the document, such as a lock, a
// field or paths, is there for the next.
const Rule kRules[] = {
    {"a saved copy holds no work spreadsheet", WrittenSpreadsheet, "12", "0"},
    {"a work spreadsheet in a file is passed over", ReadSpreadsheet, "12/1", "0/1"},
    {"locked boxes show no lock", LockIconOps, "1", "0"},
    {"no grid or page lines", GridLineOps, "10", "0"},
    {"every value cell read-only, totals kept", DataCellEditing, "editable TOTAL read-only",
     "read-only TOTAL read-only"},
    {"no spell check", SpellCheck, std::nullopt, "0 0 Teh sentense."},
    {"layer names not edited in place", LayerNameEditing, "edited", "not edited"},
    {"shape library read up to the group count", ShapeLibraryParts, "shapes 1, groups 1", "shapes 1, groups 0"},
    {"window state under the viewer's own key", PreferenceKeys, "AppFrameState:main Viewer Delay:main",
     "AppFrameState:viewer Viewer Delay:main"},
    {"the file-type table", FileTypes, kTypes, kTypes},
    {"only Box Information and Find and Replace made", MadeToolWindows, std::nullopt, "202 290"},
    {"Box Information with Notes and Process Information alone", BoxInformationPages,
     "Notes|Data|Attachments|Process Information 3", "Notes|Process Information 1"},
    {"notes take the arrow keys alone", NotesKeys, "ab/xd 5 bar shown", "ab/cd 1 bar hidden"},
    {"Layer Properties without Up and Dn", LayerPropertiesControls, "Up shown, Dn shown, notes editable",
     "Up hidden, Dn hidden, notes read-only"},
    {"no path generation or recalculation", PathGeneration, "some added, totals recalculated",
     "none added, totals as stored"},
    {"no path menu in the Analysis Explorer", ExplorerMenu, "path menu", "no menu"},
};

// Observes each row in the viewer's variant first and then, where the row has a value for it, in
// the main program's. The scope ends with each turn of the loop, so the next row starts in the
// viewer's variant again. A row that fails does not keep the others from running.
TEST_F(ViewerRulesTest, EachRuleHoldsInTheViewerAlone) {
  // The first observation of each row sets no variant and relies on the program starting as the
  // viewer.
  ASSERT_TRUE(IsViewerBuild());
  for (const Rule& rule : kRules) {
    EXPECT_EQ(rule.observe(*this), rule.viewer) << rule.name << " (viewer)";
    if (!rule.main) continue;
    const VariantScope scope(BuildVariant::kMain);
    EXPECT_EQ(rule.observe(*this), *rule.main) << rule.name << " (main)";
  }
}

}  // namespace
}  // namespace vorrel::test

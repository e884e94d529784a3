// The automation objects of the control's four views: calls by dispatch id
// and by name over a small diagram, their results and the control's shared
// last-error code, calls on hidden views, and objects that outlive their
// view.

#include "control/ui/a_diagram_view.h"
#include "control/ui/analyzer_view_ocx.h"
#include "control/ui/diagram_view_ocx.h"
#include "control/ui/ocx_tool_bar1.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "engine/document/document_application.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/model/view_zoom.h"
#include "engine/output/print_setup.h"
#include "engine/platform/colorref.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "ocx_recording_dialogs.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/data_view.h"
#include "windows/script/edit_view.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace vorrel::test {
namespace {

// A title, a question and its two answers: boxes 0 to 2 in pre-order.
const QString kViewObjectsTree = QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n");

// One call with what it answers and the error text it leaves; a null
// result for a member without one.
struct ViewCall {
  const char* member;
  QVariantList arguments;
  // An invalid variant, written as {}, means that the result is not compared.
  QVariant result;
  const char* error = "";
};

// Puts a created and shown control over the three-box tree, with the automation object in front of
// it. The tests call the views' objects as a script would and then look into the model directly to
// see what the calls did.
class ZorbocxViewObjectsTest : public ::testing::Test {
 protected:
  ZorbocxViewObjectsTest() {
    ZorbocxModule::Get().StartEngine();
    control.resize(900, 600);
    control.Create();
    control.show();
    Build();
  }

  // Replaces the whole diagram, so a test can call it again for a fresh start. The events are
  // processed so that work posted by the build is done before the first call.
  void Build() {
    ASSERT_EQ(automation.GetDispatcher().Invoke(QStringLiteral("BuildDiagramFromText"), {kViewObjectsTree}).result,
              QVariant(0));
    QCoreApplication::processEvents();
  }

  AutomationObject* Object(const char* getter) {
    const DispatchAnswer answer = automation.GetDispatcher().Invoke(QString::fromLatin1(getter), {});
    // Gives null both when the member handed out nothing and when the object is of another kind.
    return qobject_cast<AutomationObject*>(answer.result.value<QObject*>());
  }

  QString LastError() {
    // Goes through the control's dispatcher although the failing call was made on a view's object,
    // because the code is shared. Reading also clears it, so one call's error does not show up
    // under the next.
    return automation.GetDispatcher().Invoke(QStringLiteral("GetLastError"), {}).result.toString();
  }

  // Each call by name, or by the id its name has in the object's table.
  void RunCalls(AutomationObject& object, std::span<const ViewCall> calls, bool byId) {
    const AutomationDispatcher& dispatcher = object.GetDispatcher();
    for (const ViewCall& call : calls) {
      const QString name = QString::fromLatin1(call.member);
      // By id, the name is first looked up in the object's own table, so a name with a wrong id
      // leads to another member and shows in the result.
      const DispatchAnswer answer = byId ? dispatcher.Invoke(dispatcher.GetDispatchId(name), call.arguments)
                                         : dispatcher.Invoke(name, call.arguments);
      const std::string where = std::string(call.member) + (byId ? " by id" : " by name");
      // Stops at the first refused call, as later rows rely on the selection and data that earlier
      // ones left.
      ASSERT_TRUE(answer.called) << where << ": " << answer.error.toStdString();
      if (call.result.isValid()) {
        EXPECT_EQ(answer.result, call.result) << where;
      }
      // Checked for successful calls too: an empty text there shows that the call left no error.
      EXPECT_EQ(LastError(), QString::fromLatin1(call.error)) << where;
    }
  }

  // These look the objects up through the control each time, so they stay right after Build has
  // replaced the boxes.
  ViewController& Controller() { return *control.GetController(); }
  DiagramModel& Model() { return *Controller().GetModel(); }
  Box* BoxAt(int position) { return Model().GetBoxList()->GetAt(position); }

  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
};

TEST_F(ZorbocxViewObjectsTest, TheControlHandsOutOneObjectPerViewAndTheTypeLibraryNamesTheirMembers) {
  AutomationObject* diagram = Object("GetDiagramView");
  ASSERT_TRUE(diagram);
  // Asking again must return the same object and not a second one for the same view.
  EXPECT_EQ(Object("GetDiagramView"), diagram);
  for (const char* getter : {"GetScriptView", "GetDataView", "GetAnalizerView"}) {
    AutomationObject* object = Object(getter);
    ASSERT_TRUE(object) << getter;
    EXPECT_NE(object, diagram);
  }
  // The members past the interface are reached by name, by their ids too.
  EXPECT_EQ(diagram->GetDispatcher().GetDispatchId(QStringLiteral("GetCustomPropertyValue")), 62);
  EXPECT_EQ(diagram->GetDispatcher().GetMemberName(54), QStringLiteral("GetAttachmentParam"));
}

// Both tables are sequences and not independent cases, since each row works on the selection left
// by the rows before. They run once by name and once by id, each time on a new diagram.
TEST_F(ZorbocxViewObjectsTest, DiagramViewSelectsConnectsAndFormatsByIdAndByName) {
  const QString a = QStringLiteral("a.doc");
  // With three boxes the ids run from 0 to 2, so 3 is the first invalid one. The early rows run
  // with nothing selected and show that a refused selection leaves the count at 0; later rows
  // select box 1, add box 2 and then format both.
  const ViewCall formatting[] = {
      {"UnselectAll", {}, {}},
      {"GetSelectionType", {}, -1},
      {"GetSelectionId", {}, -1},
      {"AddSelection", {0}, -1, "Object not selected."},
      {"SetBoxShape", {0}, -1, "Object not selected."},
      {"SetFillColor", {0}, -1, "Object not selected."},
      {"EditObjectText", {}, -1, "Object not selected."},
      {"CreateLink", {}, -1, "Object not selected."},
      {"SelectObject", {0, 3}, -1, "Invalid Object ID"},
      {"GetSelectionCount", {}, 0},
      {"SelectObject", {6, 0}, -1, "Invalid Object Type"},
      {"SelectAll", {-1}, -1, "Invalid Object Type"},
      {"GetObjectsCount", {7}, -1, "Invalid Object Type"},
      {"ObjectProperty", {5}, -1, "Invalid Object Type"},
      {"RotateDiagram", {4}, {}, "Invalid Diagram Orientation"},
      {"GrowBoxToText", {3}, -1, "Invalid Box Adjustment ID"},
      {"FitTextToBox", {1}, -1, "Invalid Box Adjustment ID"},
      {"FitTextToBox", {6}, -1, "Invalid Box Adjustment ID"},
      {"ConnectBoxes", {0, 3, 0}, -1, "Invalid Box ID"},
      // The shape below reaches a selected box even though the current
      // one has it already.
      {"SelectObject", {0, 2}, 0},
      {"SetBoxShape", {5}, 0},
      {"SelectObject", {0, 1}, 0},
      {"GetSelectionType", {}, 0},
      {"GetSelectionId", {}, 1},
      {"AddSelection", {2}, 0},
      {"GetSelectionCount", {}, 2},
      {"AddSelection", {3}, -1, "Invalid Object ID"},
      {"SetBoxShape", {-1}, -1, "Invalid Shape ID"},
      {"SetBoxShape", {5}, 0},
      {"SetFillColor", {0x0000FF}, 0},
      {"SetPenColor", {0x00FF00}, 0},
      {"FitTextToBox", {2}, 0},
      {"GrowBoxToText", {0}, 0},
  };
  // Connecting box 2 to box 0 makes one object of type 2 and drops the selection, so the next rows
  // select the link by that type and then a box again. Attachments count from 0, and a bad index
  // answers the text NULL and not an empty string.
  const ViewCall connecting[] = {
      {"SelectAll", {0}, 0},
      {"GetSelectionCount", {}, 3},
      {"ConnectBoxes", {2, 0, 1}, 0},
      {"GetObjectsCount", {2}, 1},
      {"GetSelectionType", {}, -1},
      {"SelectObject", {2, 0}, 0},
      {"GetSelectionType", {}, 2},
      {"Expand", {}, -1, "Invalid Selected Object"},
      {"AddAttachment", {a, QString(), QString()}, -1, "Invalid Selected Object"},
      {"SelectObject", {0, 0}, 0},
      {"AddAttachment", {a, QStringLiteral("p"), QStringLiteral("d")}, 0},
      {"GetAttachmentCount", {}, 1},
      {"GetAttachment", {0, 0}, a},
      {"GetAttachmentParam", {0}, QStringLiteral("p")},
      {"GetAttachmentDescription", {0}, QStringLiteral("d")},
      {"GetAttachment", {1, 0}, QStringLiteral("NULL"), "Invalid Object ID"},
      {"GetAttachment", {0, 3}, QStringLiteral("NULL"), "Invalid Object ID"},
      {"RemoveAttachment", {1}, -1, "Invalid Object ID"},
      {"GetAttachmentCount", {}, 1},
      {"RemoveAttachment", {0}, 0},
      {"GetAttachmentCount", {}, 0},
      {"UnselectAll", {}, {}},
      {"GetAttachment", {0, 0}, QStringLiteral("NULL"), "Object not selected."},
  };
  for (const bool byId : {false, true}) {
    SCOPED_TRACE(byId ? "by id" : "by name");
    // Without the rebuild the second round would start with the shapes of the first, and its link
    // would bring the count below to two.
    Build();
    AutomationObject* diagram = Object("GetDiagramView");
    ASSERT_TRUE(diagram);
    RunCalls(*diagram, formatting, byId);
    // The two selected boxes took the shape, the other kept its own.
    EXPECT_EQ(BoxAt(1)->GetFormat().GetShapeCode(), 5);
    EXPECT_EQ(BoxAt(2)->GetFormat().GetShapeCode(), 5);
    // Box 0 was not selected during the formatting. The check presumes that a new box does not
    // start with shape 5.
    EXPECT_NE(BoxAt(0)->GetFormat().GetShapeCode(), 5);
    RunCalls(*diagram, connecting, byId);
    EXPECT_EQ(Model().GetGotoLines()->CountObjects(), 1);
  }
}

// Does not use RunCalls, which reads the error after each call and so would clear the very error
// whose survival is tested here.
TEST_F(ZorbocxViewObjectsTest, DiagramViewDirectionPaginationAndCustomProperties) {
  AutomationObject* diagram = Object("GetDiagramView");
  ASSERT_TRUE(diagram);
  // SelectObject with type 9 fails on purpose, to leave an error before each custom property call.
  // The count row is the first that reads it. Custom properties are numbered from 1, unlike
  // attachments, so the single one is found at index 1.
  const ViewCall calls[] = {
      {"RotateDiagram", {3}, {}},
      {"DiagramPagination", {1}, {}},
      // Custom properties leave the error code as it is.
      {"SelectObject", {9, 0}, -1, ""},
      {"CreateCustomProperty", {QStringLiteral("Owner"), QStringLiteral("Ann")}, 1, ""},
      {"SelectObject", {9, 0}, -1, ""},
      {"SetCustomProperty", {QStringLiteral("Owner"), QStringLiteral("Bob")}, 1, ""},
      {"SelectObject", {9, 0}, -1, ""},
      {"GetCustomPropertyCount", {}, 1, "Invalid Object Type"},
      {"GetCustomPropertyName", {1}, QStringLiteral("Owner")},
      {"GetCustomPropertyValue", {QStringLiteral("Owner")}, QStringLiteral("Bob")},
      {"DeleteCustomProperty", {QStringLiteral("Owner")}, 0},
      {"GetCustomPropertyCount", {}, 0},
  };
  // The error of a call stays until GetLastError reads it: the custom
  // property calls in between leave it there.
  const AutomationDispatcher& dispatcher = diagram->GetDispatcher();
  for (const ViewCall& call : calls) {
    const DispatchAnswer answer = dispatcher.Invoke(QString::fromLatin1(call.member), call.arguments);
    ASSERT_TRUE(answer.called) << call.member;
    if (call.result.isValid()) {
      EXPECT_EQ(answer.result, call.result) << call.member;
    }
    // An empty text in this table means that the error is not read, whereas RunCalls would insist
    // on there being none.
    if (*call.error) {
      EXPECT_EQ(LastError(), QString::fromLatin1(call.error)) << call.member;
    }
  }
  EXPECT_EQ(Model().GetDiagramDirection(), 3);
  EXPECT_EQ(Model().GetAutomaticPagination(), 1);
}

// The dialogs are replaced by recorders, so each member can be followed to the command it runs
// without a window opening. The counts taken afterwards show that each dialog was asked for
// exactly once.
TEST_F(ZorbocxViewObjectsTest, DiagramViewDialogMembersRunTheControlsCommands) {
  AutomationObject* diagram = Object("GetDiagramView");
  ASSERT_TRUE(diagram);
  OcxRecordingDialogs dialogs;
  control.SetDialogs(&dialogs);
  int diagramProperties = 0;
  DIAGRAM_VIEW::SetDiagramPropertiesRunner([&diagramProperties](DiagramModel&, QWidget*) {
    ++diagramProperties;
    return false;
  });
  // Taken before the calls because building the diagram may have left steps of its own; only the
  // increase is compared.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  const ViewCall calls[] = {
      {"CreateDeploymentTable", {}, {}},
      {"CreateSuperHeaderHor", {}, {}},
      {"CreateSuperHeaderVert", {}, {}},
      {"BoxNumbering", {}, {}},
      {"PageLayout", {}, {}},
      {"DiagramProperties", {}, {}},
      {"SelectObject", {0, 1}, 0},
      {"AddSelection", {2}, 0},
      {"AlignBoxes", {3}, {}},
  };
  RunCalls(*diagram, calls, false);
  // The runner is static and refers to a local counter, and the dialogs object is a local too, so
  // both are taken back before the test ends.
  DIAGRAM_VIEW::SetDiagramPropertiesRunner(nullptr);
  control.SetDialogs(nullptr);
  // The table and the two super headers end up in the same list, hence three.
  EXPECT_EQ(Model().GetDeploymentTables()->GetCount(), 3);
  EXPECT_EQ(dialogs.boxNumberings, 1);
  EXPECT_EQ(dialogs.pageLayouts, 1);
  EXPECT_EQ(diagramProperties, 1);
  // Three insertions and the alignment.
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 4);
}

// Sets page sizes relative to the client area, so the expected percentages hold whatever size the
// window gets. Both ways to fit, the automation member and the tool bar's zoom box, must come to
// the same number.
TEST_F(ZorbocxViewObjectsTest, FitInWindowFitsThePagesWithinOneToTwoHundredPercent) {
  AutomationObject* diagram = Object("GetDiagramView");
  ASSERT_TRUE(diagram);
  PageGrid& grid = Controller().GetModel()->GetPageGrid();
  // Page sizes as multiples of the client area without its scroll bars (0
  // for a page of 1 x 1).
  const struct {
    int widthTimes, heightTimes, across, down, percent;
  } cases[] = {
      {1, 2, 1, 1, 50},        // the height decides
      {2, 1, 2, 1, 25},        // the width over two pages across
      {1000, 1000, 1, 1, 1},   // smaller than one percent: held at 1
      {0, 0, 1, 1, 200},       // a tiny page: held at 200
  };
  // The smaller ratio wins. A page as wide as the client area and twice as high gives 100 and 50
  // percent, so 50; two pages across, each twice the client's width, need four widths, so 25. A
  // thousandfold page would give 0.1 percent and is held at 1.
  for (const auto& c : cases) {
    // Measured anew in each round, as the size the viewport would have without scroll bars, so
    // that bars shown by an earlier zoom do not change the result.
    const QSize client = control.GetDiagramView()->maximumViewportSize();
    ASSERT_GT(client.width(), 0);
    grid.SetPageSize(c.widthTimes ? client.width() * c.widthTimes : 1,
                     c.heightTimes ? client.height() * c.heightTimes : 1);
    grid.SetColumnsRows(c.across, c.down);
    diagram->GetDispatcher().Invoke(QStringLiteral("FitInWindow"), {});
    EXPECT_EQ(Controller().GetZoom().GetPercent(), c.percent) << c.widthTimes << "x" << c.heightTimes;
    // The tool bar's zoom box gives the same.
    Controller().GetZoom().SetPercent(100);
    control.GetToolBar()->OnMessage(kMsgZoomTo, ZoomComboBox::kFitInWindowValue, 0);
    EXPECT_EQ(Controller().GetZoom().GetPercent(), c.percent) << c.widthTimes << "x" << c.heightTimes;
  }
}

TEST_F(ZorbocxViewObjectsTest, ZoomStepsAndFitInWindowRememberingThePreviousZoom) {
  AutomationObject* diagram = Object("GetDiagramView");
  ASSERT_TRUE(diagram);
  ViewZoom& zoom = Controller().GetZoom();
  const int before = zoom.GetPercent();
  // One step is ten points, and the step back must return to the starting value exactly. Fitting
  // then has to remember the percentage in force just before it.
  diagram->GetDispatcher().Invoke(1, {});  // ZoomIn
  EXPECT_EQ(zoom.GetPercent(), before + 10);
  diagram->GetDispatcher().Invoke(QStringLiteral("ZoomOut"), {});
  EXPECT_EQ(zoom.GetPercent(), before);
  diagram->GetDispatcher().Invoke(QStringLiteral("FitInWindow"), {});
  EXPECT_NE(zoom.GetPercent(), before);
  EXPECT_EQ(zoom.GetPreviousPercent(), before);
}

TEST_F(ZorbocxViewObjectsTest, ScriptViewEditsTheScriptAndItsFormat) {
  AutomationObject* script = Object("GetScriptView");
  ASSERT_TRUE(script);
  const AutomationDispatcher& dispatcher = script->GetDispatcher();
  EditView& editor = *control.GetEditView();
  // Kept before the script changes, to be compared once two lines have been put in above.
  const int firstLineOfSecond = BoxAt(2)->GetFirstScriptLine();
  // SetBackColor writes to the preferences, which are shared by the whole process, so the old
  // colour is put back further down.
  const qint32 keptBackground = GetPreferences().editor.backgroundColor;

  // Lines count from 0 and the last one is included: with "Title" and an empty line in front, 2 to
  // 2 selects the question together with its line end. The format calls after it work on that
  // selection.
  const ViewCall calls[] = {
      {"SetText", {QString()}, -1, "Invalid Text"},
      {"SelectLines", {2, 2}, 0},
      {"GetSelectedText", {}, QStringLiteral("Ask?\r\n")},
      {"SetFont", {QStringLiteral("Courier New"), 14, 0, 1, 0, 0, 1}, 0},
      {"SetFontColor", {3}, 0},
      {"SetBackColor", {5}, 0},
  };
  RunCalls(*script, calls, true);

  // The font comes back through the by-reference arguments.
  const DispatchAnswer font = dispatcher.Invoke(QStringLiteral("GetFont"), {});
  ASSERT_TRUE(font.called) << font.error.toStdString();
  EXPECT_EQ(font.result, QVariant(QStringLiteral("Courier New")));
  // The six values match the arguments of SetFont after the name, each one place earlier: the size
  // 14 was argument 1 and comes back as value 0, bold was argument 3 and comes back as value 2.
  ASSERT_EQ(font.outValues.size(), 6);
  EXPECT_EQ(font.outValues[0].toInt(), 14);
  EXPECT_EQ(font.outValues[2].toInt(), 1);  // bold
  EXPECT_EQ(font.outValues[3].toInt(), 0);  // italic
  EXPECT_EQ(font.outValues[5].toInt(), 1);  // underline
  QTextCursor cursor = editor.textCursor();
  // A text cursor reports the format of the character before it, so it has to stand one past the
  // start of the selection to see the first selected character.
  cursor.setPosition(cursor.selectionStart() + 1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), ToQColor(GetPaletteColor(3)));
  EXPECT_EQ(GetPreferences().editor.backgroundColor, 5);
  GetPreferences().editor.backgroundColor = keptBackground;

  // A colour past the palette is colour 0.
  dispatcher.Invoke(QStringLiteral("SelectLines"), {2, 2});
  dispatcher.Invoke(QStringLiteral("SetFontColor"), {64});
  cursor = editor.textCursor();
  cursor.setPosition(cursor.selectionStart() + 1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), ToQColor(GetPaletteColor(0)));

  // Two lines typed in before the question move the boxes below by two.
  dispatcher.Invoke(QStringLiteral("SelectLines"), {2, 1});
  EXPECT_EQ(dispatcher.Invoke(QStringLiteral("SetText"), {QStringLiteral("Before.\r\nAlso.\r\n")}).result, QVariant(0));
  // The line number is read before events are processed and the boxes are counted after, when the
  // two new lines have become boxes: 3 + 2 = 5.
  EXPECT_EQ(BoxAt(2)->GetFirstScriptLine(), firstLineOfSecond + 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(Model().GetBoxList()->CountObjects(), 5);
}

// Adds two data fields to the diagram and gives each box two zero values, so that the position of
// a value in a box matches the position of its field.
class ZorbocxDataObjectTest : public ZorbocxViewObjectsTest {
 protected:
  ZorbocxDataObjectTest() {
    DataFieldList& fields = Model().GetDataFields();
    for (const char* name : {"Cost", "Time"}) {
      auto field = std::make_unique<DataField>();
      field->SetName(QString::fromLatin1(name));
      fields.AddField(std::move(field));
    }
    for (Box* box : Model().GetBoxList()->GetBoxes()) {
      // Cleared first, as the boxes may have got values of their own; otherwise the two added here
      // would not stand at positions 0 and 1.
      box->GetDataValues().RemoveAll();
      box->GetDataValues().Add(DataValue(0, QString()));
      box->GetDataValues().Add(DataValue(0, QString()));
    }
  }
  // Takes the box first and the field second, whereas the cell members of the automation object
  // take the column, that is the field, first.
  double Value(int box, int field) { return BoxAt(box)->GetDataValues().GetAt(field).GetNumber(); }
};

TEST_F(ZorbocxDataObjectTest, CallsOnTheHiddenViewFailWithInvalidView) {
  AutomationObject* data = Object("GetDataView");
  ASSERT_TRUE(data);
  // The control starts on another view, so the Data view is hidden. The failure value follows the
  // type of the member: -1.0 for a cell's number and -1 for the rest.
  const ViewCall calls[] = {
      {"GetCellValue", {0, 0}, -1.0, "Invalid View"},
      {"SetCellValue", {0, 0, 4.0}, -1, "Invalid View"},
      {"GetDataFieldsCount", {}, -1, "Invalid View"},
  };
  RunCalls(*data, calls, false);
  EXPECT_EQ(Value(0, 0), 0.0);
}

TEST_F(ZorbocxDataObjectTest, CellsRowsAndColumnsAtTheirGridOffsets) {
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {2});
  AutomationObject* data = Object("GetDataView");
  ASSERT_TRUE(data);
  const QVariantList five{1.0, 2.0, 3.0, 4.0, 5.0};
  // Cell rows leave out the header, so rows 0 to 2 are the boxes and 3 is the totals, although the
  // row count says five. The row call writes 1 and 2 into row 0. The column call starts at the
  // selected cell in row 1 and writes 1 and 2 into rows 1 and 2 before the totals stop it. The
  // total of column 0 is therefore 4.
  const ViewCall calls[] = {
      {"GetDataFieldsCount", {}, 2},
      {"GetRowsCount", {}, 5},  // the header, three boxes and the totals
      {"SetCellValue", {1, 2, 7.5}, 0},
      {"GetCellValue", {1, 2}, 7.5},
      {"SetCellValue", {2, 0, 1.0}, -1, "Invalid Data Range"},
      {"SetCellValue", {0, 3, 1.0}, -1, "Invalid Data Range"},  // the totals row
      {"GetCellValue", {0, 4}, -1.0, "Invalid Data Range"},
      {"SelectCell", {-1, 0}, -1, "Invalid Data Range"},
      {"SelectRange", {0, 0, 1, 9}, -1, "Invalid Data Range"},
      // A row stops at the last column, a column before the totals.
      {"SetDataToRow", {0, 5, five}, 0},
      {"SelectCell", {0, 1}, 0},
      {"SetDataToCol", {0, 9, five}, 0},
      {"SetDataToCol", {5, 1, five}, -1, "Invalid Data Range"},
      {"GetDataFieldTotal", {0}, 1.0 + 1.0 + 2.0},
      {"SelectDataField", {1}, 0},
      {"SelectDataField", {2}, -1, "Invalid Data Range"},
  };
  RunCalls(*data, calls, true);
  EXPECT_EQ(Value(0, 0), 1.0);
  EXPECT_EQ(Value(0, 1), 2.0);
  EXPECT_EQ(Value(1, 0), 1.0);
  EXPECT_EQ(Value(2, 0), 2.0);
  EXPECT_EQ(Value(2, 1), 7.5);
  // The count given limits the values too.
  data->GetDispatcher().Invoke(QStringLiteral("SetDataToRow"), {2, 1, QVariantList{9.0, 9.0}});
  EXPECT_EQ(Value(2, 0), 9.0);
  EXPECT_EQ(Value(2, 1), 7.5);
}

// Gives the tests a look at the path list and the undo history, which they compare before and
// after the calls on the Analyzer's object.
class ZorbocxAnalyzerObjectTest : public ZorbocxViewObjectsTest {
 protected:
  AnalysisData& Paths() { return Controller().GetPathList(); }
  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }
  int NewestUndoAction() {
    const UndoStep* step = Controller().GetUndoManager().GetNewestStep(0);
    // Stands for an empty history, so comparing it with an action fails plainly instead of reading
    // through a null step.
    return step ? step->GetAction() : -1;
  }
};

TEST_F(ZorbocxAnalyzerObjectTest, CallsOnTheHiddenViewLeaveThePaths) {
  AutomationObject* analyzer = Object("GetAnalizerView");
  ASSERT_TRUE(analyzer);
  // Three of the members refuse to work while the view is hidden. SetStartEndBoxes succeeds even
  // then, but like the others it must add no path.
  const ViewCall calls[] = {
      {"ClearAllPaths", {}, {}, "Invalid View"},
      {"GetPathsCount", {}, -1, "Invalid View"},
      {"AddManualPath", {2, QVariantList{0, 1}}, -1, "Invalid View"},
      {"SetStartEndBoxes", {}, 0},
  };
  RunCalls(*analyzer, calls, false);
  EXPECT_EQ(Paths().GetPathCount(), 0);
}

TEST_F(ZorbocxAnalyzerObjectTest, ManualPathsGenerationSelectionAndStatistics) {
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {3});
  AutomationObject* analyzer = Object("GetAnalizerView");
  ASSERT_TRUE(analyzer);
  // The failing rows come before anything is there to work on. A missing list and a step naming
  // box 3, which does not exist, add nothing, so the next valid path is number 0 and number 1 is
  // still invalid.
  const ViewCall calls[] = {
      {"GetPathsCount", {}, 0},
      {"AddManualPath", {2, QVariantList()}, -1, "Steps Array Not defined"},
      {"AddManualPath", {2, QVariantList{0, 3}}, -1, "Invalid Step"},
      {"GetPathsCount", {}, 0},
      {"Rename", {QStringLiteral("None")}, -1, "Object not selected."},
      {"SelectPath", {0}, -1, "Invalid Path ID"},
      {"AddManualPath", {2, QVariantList{0, 1}}, 0},
      {"GetPathsCount", {}, 1},
      {"SelectPath", {1}, -1, "Invalid Path ID"},
      {"SelectPath", {0}, 0},
      {"Rename", {QStringLiteral("By hand")}, 0},
      {"PlayPath", {}, 0},
      {"GetAverage", {-1}, -1.0, "Invalid Data Range"},
  };
  RunCalls(*analyzer, calls, true);
  ASSERT_EQ(Paths().GetPathCount(), 1);
  EXPECT_EQ(Paths().GetPath(0)->GetName(), QStringLiteral("By hand"));
  EXPECT_EQ(Paths().GetPath(0)->GetStepCount(), 2);

  // Generation records its undo step and adds the tree's two paths.
  const int undoBefore = UndoCount();
  // The question has two answers and so two ways through the tree. With all arguments 0 the path
  // made by hand is kept, which gives 1 + 2 = 3.
  EXPECT_EQ(analyzer->GetDispatcher().Invoke(QStringLiteral("GeneratePats"), {0, 0, 0, 0}).result, QVariant(0));
  EXPECT_EQ(NewestUndoAction(), kUndoGenerateAnalysisPath);
  EXPECT_GT(UndoCount(), undoBefore);
  EXPECT_EQ(Paths().GetPathCount(), 3);

  // Two simulated paths join the three already there, and the undo step recorded is of another
  // kind than that of the generation.
  EXPECT_EQ(analyzer->GetDispatcher().Invoke(QStringLiteral("SimulatePaths"), {2, 1, 0, 0, 0}).result, QVariant(0));
  EXPECT_EQ(NewestUndoAction(), kUndoGenerateSimulationPath);
  EXPECT_EQ(Paths().GetPathCount(), 5);

  analyzer->GetDispatcher().Invoke(QStringLiteral("ClearAllPaths"), {});
  EXPECT_EQ(NewestUndoAction(), kUndoDeleteAllPaths);
  EXPECT_EQ(Paths().GetPathCount(), 0);
}

TEST_F(ZorbocxAnalyzerObjectTest, TheAnalyzerBarsCommandsAndGenerateAllPathsReachTheAnalyzerView) {
  // Hidden, the view takes none of them.
  EXPECT_FALSE(control.IsCommandEnabled(33118));
  // The same command was refused a moment ago; showing the view is what makes it available.
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {3});
  ASSERT_TRUE(control.IsCommandEnabled(33118));
  control.RunCommand(33118);  // Start new path
  EXPECT_TRUE(Paths().IsRecording());
  // Gives the recorded path its one step, so that there is something to keep.
  Controller().AddBoxToPath(BoxAt(0), 1);
  control.RunCommand(33121);  // Keep Path
  EXPECT_FALSE(Paths().IsRecording());
  EXPECT_EQ(Paths().GetPathCount(), 1);

  // Generate All Paths asks its settings first; Cancel makes nothing.
  int asked = 0;
  // Takes the place of showing the dialog. The answer is a rejection, and the member still returns
  // 0, since cancelling is no error; only the unchanged path count shows that nothing was made.
  ZorbocxAutomation::SetDialogRunner([&asked](QDialog&) {
    ++asked;
    return static_cast<int>(QDialog::Rejected);
  });
  AutomationObject* analyzer = Object("GetAnalizerView");
  ASSERT_TRUE(analyzer);
  EXPECT_EQ(analyzer->GetDispatcher().Invoke(QStringLiteral("GenerateAllPaths"), {}).result, QVariant(0));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Paths().GetPathCount(), 1);
  // Calls accept() as well as returning the code, because accept() lets the dialog do its own
  // closing work, which the returned number alone would not.
  ZorbocxAutomation::SetDialogRunner([](QDialog& dialog) {
    dialog.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  analyzer->GetDispatcher().Invoke(QStringLiteral("GenerateAllPaths"), {});
  ZorbocxAutomation::SetDialogRunner(nullptr);
  EXPECT_EQ(NewestUndoAction(), kUndoGenerateAnalysisPath);
  EXPECT_GT(Paths().GetPathCount(), 1);
}

// Runs the view's own commands through the control, which passes them on while the Analyzer view
// is shown. The paths come first because the delete commands are enabled only while there is one.
TEST_F(ZorbocxAnalyzerObjectTest, TheAnalyzerViewsOwnCommandsOpenItsWindowsAndDeletePaths) {
  ASSERT_TRUE(dynamic_cast<ANALYZER_VIEW*>(control.GetAnalyzerView()));
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {3});
  control.RunCommand(33118);  // Start new path
  Controller().AddBoxToPath(BoxAt(0), 1);
  control.RunCommand(33121);  // Keep Path
  ASSERT_EQ(Paths().GetPathCount(), 1);
  // Nothing runs, so there is nothing to stop.
  EXPECT_FALSE(control.IsCommandEnabled(ANALYZER_VIEW::kCmdStop));
  ASSERT_TRUE(control.IsCommandEnabled(ANALYZER_VIEW::kCmdProbabilities));
  control.RunCommand(ANALYZER_VIEW::kCmdProbabilities);
  control.RunCommand(ANALYZER_VIEW::kCmdStartEndBoxes);
  EXPECT_TRUE(WindowList::Global().IsOpen(kProbabilitiesWindow));
  EXPECT_TRUE(WindowList::Global().IsOpen(kStartEndBoxesWindow));
  // Closes both windows before the test goes on, so that neither is left open when the control is
  // destroyed.
  WindowList::Global().CloseAll();
  ASSERT_TRUE(control.IsCommandEnabled(ANALYZER_VIEW::kCmdDeleteAllPaths));
  control.RunCommand(ANALYZER_VIEW::kCmdDeleteAllPaths);
  EXPECT_EQ(Paths().GetPathCount(), 0);
  EXPECT_EQ(NewestUndoAction(), kUndoDeleteAllPaths);
  EXPECT_FALSE(control.IsCommandEnabled(ANALYZER_VIEW::kCmdDeleteAllPaths));
  EXPECT_FALSE(control.IsCommandEnabled(ANALYZER_VIEW::kCmdDeletePath));

  // The condition and the visibility go through the control's dialogs.
  auto field = std::make_unique<DataField>();
  // The condition that the recording dialogs supply names this field, and the visibility list has
  // one entry for each field, so a single 0 is expected.
  field->SetName(QStringLiteral("Cost"));
  Model().GetDataFields().AddField(std::move(field));
  OcxRecordingDialogs dialogs;
  control.SetDialogs(&dialogs);
  for (const CommandId id : {ANALYZER_VIEW::kCmdTerminationCondition, ANALYZER_VIEW::kCmdDataFieldVisibility}) {
    ASSERT_TRUE(control.IsCommandEnabled(id)) << id;
    control.RunCommand(id);
  }
  control.SetDialogs(nullptr);
  EXPECT_EQ(Paths().GetTerminationCondition(), QStringLiteral("Cost > 5"));
  QList<quint8> visible;
  Model().GetDataFields().GetVisibility(visible);
  EXPECT_EQ(visible, QList<quint8>{0});
}

TEST_F(ZorbocxViewObjectsTest, ReadOnlyReachesTheDataViewAndTheDefaultPaperMakesThePage) {
  DataView& data = *control.GetDataView();
  // Set while the Data view is still hidden, to show that the state reaches it before it is ever
  // displayed.
  automation.GetDispatcher().Invoke(QStringLiteral("SetReadOnly"), {1});
  EXPECT_TRUE(data.IsReadOnly());
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {2});
  Model().GetDataFields().AddField(std::make_unique<DataField>());
  // The field was added to the model directly, so the grid learns of it only through these
  // messages.
  SendMessage(&data, kMsgRefresh, 1);
  SendMessage(&data, kMsgRefresh, 0);
  EXPECT_TRUE(data.GetGrid().GetItemState(1, DataFieldGrid::kFirstDataColumn) & GridCtrl::kStateReadOnly);
  DataFieldGrid& grid = data.GetGrid();
  // Covers the field's whole column below the header, which is the selection the remove command
  // works on. While the control is read-only the command must stay disabled despite it.
  const CellRange field{1, DataFieldGrid::kFirstDataColumn, grid.GetRowCount() - 1, DataFieldGrid::kFirstDataColumn};
  grid.SetSelectedRange(field);
  EXPECT_FALSE(data.IsCommandEnabled(DataView::kCmdRemoveDataField));
  automation.GetDispatcher().Invoke(QStringLiteral("SetReadOnly"), {0});
  EXPECT_FALSE(data.GetGrid().GetItemState(1, DataFieldGrid::kFirstDataColumn) & GridCtrl::kStateReadOnly);
  // Selected again after the change, so that the check does not depend on the grid keeping its
  // selection when read-only is switched off.
  grid.SetSelectedRange(field);
  EXPECT_TRUE(data.IsCommandEnabled(DataView::kCmdRemoveDataField));

  // A new control's page is the default printer's paper.
  const PrintSetup& setup = DocumentApplication::Current().GetPrintSetup();
  EXPECT_EQ(Controller().GetLayerList().GetPageLayout().paperSize, setup.paperSize);
}

TEST_F(ZorbocxViewObjectsTest, ObjectsOfAViewThatIsGoneAnswerWithoutTouchingIt) {
  // A control of its own instead of the fixture's, because it has to be destroyed in the middle of
  // the test while the automation object made from it lives on.
  auto owned = std::make_unique<CZorbocxCtrl>();
  owned->Create();
  ZorbocxAutomation early(owned.get());
  auto* diagram = qobject_cast<AutomationObject*>(
      early.GetDispatcher().Invoke(QStringLiteral("GetDiagramView"), {}).result.value<QObject*>());
  auto* data = qobject_cast<AutomationObject*>(
      early.GetDispatcher().Invoke(QStringLiteral("GetDataView"), {}).result.value<QObject*>());
  ASSERT_TRUE(diagram && data);
  owned.reset();
  // Each member answers with its usual failure value after the view has gone: -1, the text NULL or
  // -1.0. The objects must notice this without following a pointer to the destroyed view.
  EXPECT_EQ(diagram->GetDispatcher().Invoke(QStringLiteral("SelectObject"), {0, 0}).result, QVariant(-1));
  EXPECT_EQ(diagram->GetDispatcher().Invoke(QStringLiteral("GetAttachment"), {0, 0}).result,
            QVariant(QStringLiteral("NULL")));
  EXPECT_EQ(data->GetDispatcher().Invoke(QStringLiteral("GetCellValue"), {0, 0}).result, QVariant(-1.0));

  // Before the control's window exists there are no objects to hand out.
  CZorbocxCtrl bare;
  ZorbocxAutomation none(&bare);
  EXPECT_EQ(none.GetDispatcher().Invoke(QStringLiteral("GetScriptView"), {}).result.value<QObject*>(), nullptr);
}

}  // namespace
}  // namespace vorrel::test

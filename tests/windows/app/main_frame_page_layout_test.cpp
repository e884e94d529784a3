// File > Page Setup > Page Layout in the program's main window: the sheet
// opens on the document's options, Cancel changes nothing, and a footer
// chosen with OK resizes every layer's pages and is printed, expanded, by
// the next File > Print.

#include "engine/data/recording_notice.h"
#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/command_ids.h"
#include "support/pdf_pages.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/output/hdr_ftr_dlg.h"
#include "windows/output/page_layout_dlg.h"
#include "windows/widgets/print_dialog.h"

#include <QAction>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>

namespace vorrel {
namespace {

class MainFramePageLayoutTest : public MainFrameToolWindowFixture {
 protected:
  MainFramePageLayoutTest() : MainFrameToolWindowFixture(0, [](WindowList&) {}) {}
  void TearDown() override {
    SetPrintDialogHandler({});
    child->GetView().SetUserNotice(nullptr);
    MainFrameToolWindowFixture::TearDown();
  }
  // Runs Page Layout from its menu command with the answer given.
  void RunPageLayout(std::function<void(PAGE_LAYOUT_DLG&)> answer) {
    QAction* action = frame.CommandAction(kDocCmdPageLayout, true);
    ASSERT_NE(action, nullptr);
    frame.UpdateCommands();
    ASSERT_TRUE(action->isEnabled());
    bool answered = false;
    test::AnswerNextModal([&](QWidget* modal) {
      auto* sheet = qobject_cast<PAGE_LAYOUT_DLG*>(modal);
      ASSERT_NE(sheet, nullptr);
      answered = true;
      answer(*sheet);
      if (sheet->isVisible()) sheet->reject();
    });
    action->trigger();
    EXPECT_TRUE(answered);
  }
  LayerList& Layers() { return Controller().GetLayerList(); }

  test::RecordingNotice notice;
};

TEST_F(MainFramePageLayoutTest, AFooterChosenOnOkResizesThePagesAndIsPrinted) {
  Controller().CreateLayer();
  Controller().SwitchToLayer(0);
  PageLayout& layout = Layers().GetPageLayout();
  const Size before = Layers().GetAt(1)->GetPageGrid().GetPageSizeAsSize();

  // Cancel leaves the layout and the document as they were.
  child->GetDocument().SetModifiedFlag(false);
  RunPageLayout([](PAGE_LAYOUT_DLG& sheet) {
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Page Layout Properties"));
    sheet.GetHeaderFooterPage()->GetPredefinedList(false)->setCurrentRow(2);
    sheet.reject();
  });
  EXPECT_EQ(layout.options.footer.GetLineCount(), 0);
  EXPECT_FALSE(child->IsModified());

  RunPageLayout([](PAGE_LAYOUT_DLG& sheet) {
    sheet.GetHeaderFooterPage()->GetPredefinedList(false)->setCurrentRow(2);
    sheet.accept();
  });
  EXPECT_EQ(layout.options.footer.GetText(7), QStringLiteral("&[Page] of &[Pages]"));
  EXPECT_TRUE(child->IsModified());
  // A footer line takes room from the body on every layer.
  Size body;
  layout.GetBodySize(&body, 0);
  EXPECT_NE(body, before);
  for (int i = 0; i < Layers().GetLayerCount(); ++i)
    EXPECT_EQ(Layers().GetAt(i)->GetPageGrid().GetPageSizeAsSize(), body) << i;

  // Without a printer the job says so and prints to the file.
  child->GetView().SetUserNotice(&notice);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("footer.pdf"));
  SetPrintDialogHandler([path](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  frame.RunCommand(kCmdFilePrint);
  ASSERT_GE(test::ReadPdfPages(path).count, 1);
  EXPECT_TRUE(test::ReadPdfPageText(path, 1).contains(QStringLiteral("Page 1 of 1")))
      << test::ReadPdfPageText(path, 1).toStdString();
}

}  // namespace
}  // namespace vorrel

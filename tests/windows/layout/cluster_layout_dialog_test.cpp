// The Cluster Layout window and its style pickers: following the selection,
// Apply, the modal Default Cluster Layout form, the count spin, the
// scrolling page, the tool tips, Enter and the remembered place.

#include "windows/layout/cluster_layout_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/default_formats.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/platform/string_table.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"
#include "windows/document/document_window_frame.h"
#include "windows/layout/cluster_style_page.h"
#include "windows/layout/style_picker_bar.h"
#include "windows/layout/style_picker_scroll_page.h"
#include "windows/widgets/spiner.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace vorrel::test {
namespace {

// Each test gets a document with the box "Boss." and two boxes indented under it, and the Cluster
// Layout window registered in the global window list. That list outlives the fixture, so the
// destructor has to undo the registration.
class ClusterLayout : public DocumentWindowTest {
 public:
  ClusterLayout() {
    RegisterClusterLayoutWindow(WindowList::Global());
    frame.ShowEditorPane();
    frame.Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
    // Applying the script may leave undo steps; with them cleared, the newest step a test finds
    // comes from its own action.
    frame.Controller().GetUndoManager().Clear();
    RunEventLoop();
  }
  ~ClusterLayout() override {
    // The destructor body runs before the frame member is destroyed, so the windows are closed and
    // their deferred deletes carried out while the document they show still exists.
    WindowList::Global().CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty factory replaces the registered one, so later tests in the process do not create
    // this window through the global list.
    WindowList::Global().RegisterFactory(kClusterLayoutWindow, {});
  }
  // The text must match in full, final period included; nullptr means no box has it.
  Box* BoxOf(const QString& text) {
    for (Box* box : frame.Controller().GetModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  // The object is selected before the window is shown, because the window chooses its page and
  // checked style from the selection. The result is null if no window came up or it is of another
  // class.
  ClusterLayoutDialog* Open(DiagramObject* selected) {
    frame.Controller().GetSelection().SelectObject(selected, 0);
    auto* dialog = dynamic_cast<ClusterLayoutDialog*>(frame.Controller().ShowToolWindow(kClusterLayoutWindow));
    RunEventLoop();
    return dialog;
  }
  // The first picker button speaks for its whole page here; the free shape test checks the buttons
  // one by one.
  static bool PageEnabled(ClusterLayoutDialog& dialog, int page) {
    return dialog.GetPage(page).GetBar().GetButton(0)->isEnabled();
  }

  TestDocumentFrame frame;
};

// The If page counts its styles from shape 9: shape 13 checks button 13 - 9 = 4, and picking
// button 0 gives shape 9. Apply is enabled only while a pick waits to be applied, so it is off on
// opening, on after the click and off again once applied.
TEST_F(ClusterLayout, ADecisionBoxOpensTheIfPageWithItsStyleAndApplyGivesThePickedOne) {
  Box* boss = BoxOf("Boss.");
  // Type and shape are set straight on the format, before the window opens, so that it finds them
  // when it reads the selection.
  boss->GetFormat().SetBoxType(kBoxTypeIfHead);
  boss->GetFormat().SetShape(13);
  ClusterLayoutDialog* dialog = Open(boss);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetCurrentPage(), ClusterLayoutDialog::kIfPage);
  EXPECT_TRUE(dialog->GetPage(0).GetBar().GetButton(4)->isChecked());
  EXPECT_FALSE(dialog->GetApplyButton().isEnabled());
  EXPECT_TRUE(PageEnabled(*dialog, ClusterLayoutDialog::kIfPage));
  EXPECT_FALSE(PageEnabled(*dialog, ClusterLayoutDialog::kCasePage));

  QTest::mouseClick(dialog->GetPage(0).GetBar().GetButton(0), Qt::LeftButton);
  RunEventLoop();
  EXPECT_TRUE(dialog->GetApplyButton().isEnabled());
  QTest::mouseClick(&dialog->GetApplyButton(), Qt::LeftButton);
  EXPECT_EQ(boss->GetFormat().GetShapeType(), 9);
  ASSERT_NE(frame.Controller().GetUndoManager().GetNewestStep(0), nullptr);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoClusterLayout);
  EXPECT_FALSE(dialog->GetApplyButton().isEnabled());
}

// The type of the box chooses the page, but the page's pickers also need a box that fits: a tree
// head with nothing under it opens the Tree page with its buttons disabled, while "Boss.", which
// has two boxes under it, fits.
TEST_F(ClusterLayout, AFreeShapeDisablesEveryPickerAndAChildlessTreeBoxTheTreePage) {
  Box* leaf = nullptr;
  // No break here: the last childless box in the list wins.
  for (Box* box : frame.Controller().GetModel()->GetBoxList()->GetBoxes())
    if (!box->GetFirstChild()) leaf = box;
  ASSERT_NE(leaf, nullptr);
  leaf->GetFormat().SetBoxType(kBoxTypeTreeHead);
  ClusterLayoutDialog* dialog = Open(leaf);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetCurrentPage(), ClusterLayoutDialog::kTreePage);
  EXPECT_FALSE(PageEnabled(*dialog, ClusterLayoutDialog::kTreePage));
  BoxOf("Boss.")->GetFormat().SetBoxType(kBoxTypeTreeHead);
  EXPECT_TRUE(ClusterLayoutDialog::FitsPage(BoxOf("Boss."), ClusterLayoutDialog::kTreePage));

  auto* shape = GetFreeShapes(frame.Controller().GetModel())->AddShape(new FreeShape);
  frame.Controller().GetSelection().SelectObject(shape, 0);
  // The broadcast carries the number of selected objects in wParam and the object in lParam. It is
  // sent by hand, so the open window refills without relying on the selection to announce itself.
  SendMessage(dialog, kMsgSelectionBroadcast, 1, reinterpret_cast<LPARAM>(shape));
  for (int page = 0; page < ClusterLayoutDialog::kPageCount; ++page) {
    ClusterStylePage& p = dialog->GetPage(page);
    for (int i = 0; i < p.GetBar().GetCount(); ++i) EXPECT_FALSE(p.GetBar().GetButton(i)->isEnabled()) << page << i;
  }
  EXPECT_FALSE(dialog->GetDefaultsButton().isEnabled());
}

// The form works on its own copy of the styles: reject leaves the default entries as they were and
// accept writes them. Entry 1 belongs to the Case page, whose third button stands for style 23;
// entry 2 must stay untouched either way.
TEST_F(ClusterLayout, TheDefaultFormEditsTheDefaultStylesAndCountsOnlyOnOk) {
  DefaultFormats& defaults = GetDefaultFormats();
  std::array<DefaultFormats::ShapeEntry, DefaultFormats::kShapeEntryCount> saved;
  for (int i = 0; i < DefaultFormats::kShapeEntryCount; ++i) saved[i] = defaults.GetShapeEntry(i);
  // The cancelled pass has to come first. After the accepted one entry 1 holds 23 and 7, and a
  // cancelled pass would then no longer find the saved values.
  for (const bool ok : {false, true}) {
    // The form is shown rather than run modally, so the test keeps control and ends it with accept
    // or reject.
    ClusterLayoutDialog dialog(nullptr, true);
    dialog.LoadDefaultShapes();
    dialog.show();
    RunEventLoop();
    EXPECT_EQ(dialog.GetTabs().count(), 5);
    EXPECT_FALSE(dialog.GetDefaultsButton().isVisible());
    EXPECT_FALSE(dialog.GetDefaultsButton().isEnabled());
    EXPECT_FALSE(dialog.GetApplyButton().isVisible());
    EXPECT_EQ(dialog.windowTitle(), LoadResourceString(6316));
    EXPECT_EQ(dialog.GetCountSpin().GetMinimum(), 1);
    EXPECT_EQ(dialog.GetCountSpin().GetMaximum(), 100);
    // The Case page: its third picture and seven choices.
    dialog.GetTabs().setCurrentIndex(ClusterLayoutDialog::kCasePage);
    QTest::mouseClick(dialog.GetPage(1).GetBar().GetButton(2), Qt::LeftButton);
    RunEventLoop();
    dialog.GetCountSpin().SetValue(7);
    // The change message is sent by the test with the spin's control id, which is how the dialog
    // learns of the 7.
    SendMessage(&dialog, kMsgSpinChanged, ClusterLayoutDialog::kCountControlId);
    // A value above the maximum is cut to it: 250 becomes 100. The 7 is then put back for the
    // check after OK.
    dialog.GetCountSpin().SetValue(250);
    EXPECT_EQ(dialog.GetCountSpin().GetValue(), 100);
    dialog.GetCountSpin().SetValue(7);
    if (ok)
      dialog.accept();
    else
      dialog.reject();
    EXPECT_EQ(defaults.GetShapeEntry(1).style, ok ? 23 : saved[1].style) << ok;
    EXPECT_EQ(defaults.GetShapeEntry(1).value, ok ? 7 : saved[1].value) << ok;
    EXPECT_EQ(defaults.GetShapeEntry(2), saved[2]);
  }
  // The default formats are shared by the whole process, so the saved entries are put back for the
  // tests that follow.
  for (int i = 0; i < DefaultFormats::kShapeEntryCount; ++i) defaults.SetShapeEntry(i, saved[i]);
}

TEST_F(ClusterLayout, EnterKeepsTheWindowOpenAndItsPlaceIsRemembered) {
  ClusterLayoutDialog* dialog = Open(BoxOf("Boss."));
  ASSERT_NE(dialog, nullptr);
  QTest::keyClick(dialog, Qt::Key_Return);
  RunEventLoop();
  EXPECT_TRUE(dialog->isVisible());
  dialog->move(140, 120);
  // A window system may report a move late, so the test waits up to 20 times 10 ms for the new
  // position before it looks up the stored one.
  for (int i = 0; i < 20 && dialog->GetWindowRect().left != 140; ++i) QTest::qWait(10);
  QCoreApplication::processEvents();
  Rect stored;
  ASSERT_TRUE(GetDialogRectMap().Lookup(ClusterLayoutDialog::kRectKey, stored));
  EXPECT_EQ(stored, dialog->GetWindowRect());

  // Each page as the user sees it, kept for a person to look at.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test_pictures");
  QDir().mkpath(folder);
  for (int tab = 0; tab < dialog->GetTabs().count(); ++tab) {
    dialog->GetTabs().setCurrentIndex(tab);
    const QImage image = dialog->grab().toImage();
    EXPECT_FALSE(image.isNull());
    image.save(folder + QStringLiteral("/cluster_layout_page%1.png").arg(tab));
  }
}

// The text is checked both as the bar computes it and as the button carries it. Assistant styles
// are numbered from 1 for the user, so index 3 reads "Assistant Style 4".
TEST(StylePickers, ToolTipsCountFromTheirFamilysBase) {
  const struct {
    int family;
    int index;
    const char* text;
  } cases[] = {
      {StylePickerBar::kIfFamily, 2, "Drop onto If head to close"},
      {StylePickerBar::kCaseFamily, 1, "Add new choices"},
      {StylePickerBar::kTreeFamily, 2, "Drop onto Tree head to add Assistants"},
      {StylePickerBar::kLoopFamily, 5, "Traditional Loop on right"},
      {StylePickerBar::kFishboneFamily, 3, "Fishbone, top branches only"},
      {StylePickerBar::kAssistantFamily, 3, "Assistant Style 4"},
  };
  for (const auto& c : cases) {
    StylePickerBar bar(c.family, 6, 3);
    EXPECT_EQ(bar.GetToolTipText(c.index), QString::fromLatin1(c.text)) << c.family;
    EXPECT_EQ(bar.GetButton(c.index)->toolTip(), QString::fromLatin1(c.text)) << c.family;
    EXPECT_FALSE(StylePickerBar::GetPicture(c.family, c.index).isNull()) << c.family;
  }
}

// Every style a scrolling page offers has a picture of its own.
TEST(StylePickers, EveryStyleOfAPageHasItsOwnPicture) {
  for (int strip : {StylePickerScrollPage::kIfStrip, StylePickerScrollPage::kCaseStrip,
                    StylePickerScrollPage::kTreeStrip, StylePickerScrollPage::kLoopStrip,
                    StylePickerScrollPage::kFishboneStrip}) {
    const int family = StylePickerScrollPage::GetFamilyOf(strip);
    const int count = StylePickerScrollPage::GetCountOf(strip);
    // Comparing each picture with those before it takes each pair once: three pictures give 1-0,
    // 2-0 and 2-1.
    for (int i = 0; i < count; ++i)
      for (int j = 0; j < i; ++j)
        EXPECT_NE(StylePickerBar::GetPicture(family, i), StylePickerBar::GetPicture(family, j))
            << strip << ": " << i << " and " << j;
  }
}

// Twelve buttons still fit, so the range is 0 and the scroll bar is disabled; fourteen give a
// range of 2.
TEST(StylePickers, TheScrollingPageScrollsOverTheRowsThatDoNotFit) {
  const struct {
    int bitmap;
    int buttons;
    int range;
  } cases[] = {{154, 12, 0}, {155, 14, 2}, {156, 9, 0}, {274, 6, 0}, {285, 6, 0}};
  for (const auto& c : cases) {
    StylePickerScrollPage page(nullptr, c.bitmap);
    EXPECT_EQ(page.GetBar().GetCount(), c.buttons) << c.bitmap;
    EXPECT_EQ(StylePickerScrollPage::GetScrollRange(c.buttons), c.range) << c.bitmap;
    EXPECT_EQ(page.GetScrollBar().maximum(), c.range) << c.bitmap;
    EXPECT_EQ(page.GetScrollBar().isEnabled(), c.range > 0) << c.bitmap;
  }
  StylePickerScrollPage page(nullptr, 155);
  // Qt reports the children of a hidden window as not visible, so the page must be shown before
  // the buttons are asked.
  page.show();
  page.GetBar().Press(13);
  page.SetRow(2);
  EXPECT_FALSE(page.GetBar().GetButton(0)->isVisible());
  EXPECT_TRUE(page.GetBar().GetButton(6)->isVisible());
  EXPECT_EQ(page.GetPickedIndex(), 13);
  // Button 13, the last of the fourteen, stays picked at row 2, but going back to row 0 drops the
  // pick and the index becomes -1.
  page.SetRow(0);
  EXPECT_EQ(page.GetPickedIndex(), -1);
  // Starting from 5 proves that the page itself wrote the -1 through the pointer in lParam.
  int picked = 5;
  SendMessage(&page, kMsgGetPickedVariant, 0, reinterpret_cast<LPARAM>(&picked));
  EXPECT_EQ(picked, -1);
}

}  // namespace
}  // namespace vorrel::test

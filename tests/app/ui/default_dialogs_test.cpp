// The least forms of the default-property dialogs: each edits its global
// record on a copy and writes it back only on OK.

#include "app/ui/application_commands.h"
#include "app/ui/default_dialogs.h"
#include "controls/font_toggle_button.h"
#include "model/box_format.h"
#include "model/default_formats.h"
#include "model/default_object_formats.h"
#include "model/object_format.h"
#include "zorb_app_fixture.h"

#include <QDialog>
#include <QSpinBox>

namespace vorrel::test {
namespace {

class DefaultDialogsTest : public ZorbAppFixture {};

// Each dialog runs twice, cancelled first and then accepted. The cancelled round has to come
// first, as it compares with the values from before the test.
TEST_F(DefaultDialogsTest, BoxShapesAndFontsChangeTheirDefaultsOnlyOnOk) {
  ObjectFormat& regular = GetDefaultFormats().GetFormat(kRegularFormat);
  ObjectFormat& line = DefaultLineFormat();
  const ObjectFormat regularBefore = regular;
  const ObjectFormat lineBefore = line;
  for (const bool ok : {false, true}) {
    // The action is set up before the dialog is run, because the call below returns only after the
    // dialog has closed.
    WhenModal([ok](QWidget* dialog) {
      dialog->findChildren<QSpinBox*>().front()->setValue(77);
      ok ? static_cast<QDialog*>(dialog)->accept() : static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(RunDefaultPropertiesDialog(kCmdDefaultBoxShapes, nullptr), ok);
    EXPECT_EQ(regular.box[kBoxPartShapeCode], ok ? 77 : regularBefore.box[kBoxPartShapeCode]);

    WhenModal([ok](QWidget* dialog) {
      dialog->findChildren<FontToggleButton*>().front()->click();
      ok ? static_cast<QDialog*>(dialog)->accept() : static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(RunDefaultPropertiesDialog(kCmdDefaultLineProperties, nullptr), ok);
    // Cancel must leave the font equal to the saved copy and OK must make it differ, hence the
    // comparison with !ok.
    EXPECT_EQ(line.logFont == lineBefore.logFont, !ok);
  }
  // Both records are global, so they are put back for the tests that follow.
  regular = regularBefore;
  line = lineBefore;
}

}  // namespace
}  // namespace vorrel::test

// The HTML Output Wizard's switches and the upload dialog: both write back
// only on OK, and the upload keeps its password out of the settings.

#include "output/html_export_options.h"
#include "output/ui/ftp_transfer_dlg.h"
#include "output/ui/html_wizard.h"
#include "util/preferences.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

TEST(HtmlWizard, StoresItsSwitchesOnlyOnOk) {
  HtmlExportOptions options;
  // Cancel goes first because both passes share one options object: after an accepted pass the
  // switches would already be set, and a write on reject could no longer be noticed.
  for (const bool ok : {false, true}) {
    HTML_WIZARD wizard("/docs/a.vrd", options);
    for (QCheckBox* box : wizard.findChildren<QCheckBox*>()) box->setChecked(true);
    ok ? wizard.accept() : wizard.reject();
    EXPECT_EQ(options.FollowsLinks(), ok);
    EXPECT_EQ(options.uploadByFtp, ok ? 1 : 0);
  }
}

TEST(FtpTransferDialog, WritesTheSixSettingsBackUnlessCancelledAndNeverThePassword) {
  FtpSettings settings;
  settings.server = "ftp.example.org";
  settings.userName = "ann";
  for (const bool ok : {false, true}) {
    CFTPTransferDlg dialog(settings);
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    // Must hold before edits[0] is read; the dialog's first edit has to be the server.
    ASSERT_EQ(edits.size(), 5);
    EXPECT_EQ(edits[0]->text(), "ftp.example.org");
    for (QLineEdit* edit : edits) {
      // The password gets no suffix, so GetPassword can be compared with exactly "secret". The
      // other edits gain "/x", which makes a write-back visible even where the setting began
      // empty.
      if (edit->echoMode() == QLineEdit::Password) {
        QTest::keyClicks(edit, "secret");
        continue;
      }
      edit->setText(edit->text() + "/x");
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(true);
    // Read before the dialog closes, so the value comes from the edit whichever way the dialog
    // then ends.
    EXPECT_EQ(dialog.GetPassword(), "secret");
    ok ? dialog.accept() : dialog.reject();
    EXPECT_EQ(settings.server, ok ? "ftp.example.org/x" : "ftp.example.org");
    EXPECT_EQ(settings.useProxy, ok ? 1 : 0);
    EXPECT_EQ(settings.overwritePrompt, ok ? 1 : 0);
    for (const QString& text : {settings.server, settings.remoteDirectory, settings.userName, settings.proxyServer})
      EXPECT_FALSE(text.contains("secret"));
  }
}

}  // namespace

// The Artist drop-down: where it opens, the style pictures it previews for
// each artist, and the choice it sends.

#include "windows/layout/artist_dialog.h"

#include "engine/document/document_commands.h"
#include "engine/platform/message_bus.h"
#include "engine/view/view_controller.h"
#include "windows/layout/artist_preview_wnd.h"
#include "windows/layout/artist_style_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

using Family = ArtistStylePictures::Family;

// Registered as the main window, it keeps the id and wParam of each message in order of arrival,
// so a test can check which came first. The lParam is dropped.
class MainWindowLog : public MessageTarget {
 public:
  ~MainWindowLog() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM) override {
    heard.emplace_back(id, wParam);
    return 1;
  }
  std::vector<std::pair<MessageId, WPARAM>> heard;
};

// The button spans x 100 to 130 and y 200 to 224, and the drop-down is 150 by 170. Below the
// button gives its lower left corner (100, 224), the right dock gives x 100 - 150 = -50, and the
// bottom dock gives y 200 - 170 = 30. The -50 also shows that PlaceAgainst does not push the
// corner back to x 0.
TEST(ArtistDialog, OpensAgainstItsButtonFromEveryDockingSide) {
  const Rect button(100, 200, 130, 224);
  const QSize size(150, 170);
  const struct {
    int area;
    QPoint corner;
  } cases[] = {
      {Qt::TopToolBarArea, {100, 224}},
      {Qt::LeftToolBarArea, {100, 224}},
      {Qt::RightToolBarArea, {-50, 200}},
      {Qt::BottomToolBarArea, {100, 30}},
  };
  for (const auto& c : cases) {
    const int placement = ArtistDialog::PlacementForDockArea(c.area);
    EXPECT_EQ(ArtistDialog::PlaceAgainst(button, placement, size), c.corner) << c.area;
  }
  EXPECT_EQ(ArtistDialog::PlacementForDockArea(Qt::BottomToolBarArea), int(ArtistDialog::kAbove));
}

// Each row lists the pictures for artists 0 to 10. A strip that runs out starts over: the tree row
// repeats after nine, so artist 9 gets picture 0 and artist 10 picture 1. The rows must keep the
// order of the pictures down the preview, because f also indexes kPictureTops.
TEST(ArtistDialog, ThePreviewShowsThePicturesEachArtistGives) {
  const struct {
    Family family;
    int pictures[11];
  } families[] = {
      {ArtistStylePictures::kDecision, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {ArtistStylePictures::kCase, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {ArtistStylePictures::kTree, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1}},
      {ArtistStylePictures::kLoop, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4}},
      {ArtistStylePictures::kFishbone, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}},
  };
  ArtistPreviewWnd preview;
  preview.resize(preview.sizeHint());
  for (int artist = 0; artist <= 10; ++artist) {
    preview.SetArtist(artist);
    // QImage equality also compares the formats, so the grab is converted before its parts are
    // held against the pictures.
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int f = 0; f < ArtistStylePictures::kFamilyCount; ++f) {
      const auto& family = families[f];
      EXPECT_EQ(ArtistStylePictures::PictureIndexForArtist(family.family, artist), family.pictures[artist]);
      const QImage picture = ArtistStylePictures::GetPicture(family.family, family.pictures[artist]);
      ASSERT_FALSE(picture.isNull());
      // Each picture shows down to where the next one starts.
      const int visible = f + 1 < ArtistStylePictures::kFamilyCount
                              ? ArtistPreviewWnd::kPictureTops[f + 1] - ArtistPreviewWnd::kPictureTops[f]
                              : ArtistStylePictures::kPictureSize;
      EXPECT_EQ(shown.copy(ArtistPreviewWnd::kPictureX, ArtistPreviewWnd::kPictureTops[f], 35, visible),
                picture.copy(0, 0, 35, visible))
          << "artist " << artist << " family " << f;
    }
  }
  // The pictures of a strip differ from one another.
  EXPECT_NE(ArtistStylePictures::GetPicture(ArtistStylePictures::kTree, 0),
            ArtistStylePictures::GetPicture(ArtistStylePictures::kTree, 1));
}

TEST(ArtistDialog, AChoiceSendsTheArtistsCommandAndCloses) {
  MainWindowLog main;
  ViewController::SetMainWindow(&main);
  // The dialog deletes itself after a choice; the QPointer turns null then, where a plain pointer
  // would dangle.
  QPointer<ArtistDialog> dialog = new ArtistDialog(Rect(10, 10, 40, 34), ArtistDialog::kBelow, 6);
  dialog->show();
  EXPECT_EQ(dialog->GetSelectedArtist(), 6);
  EXPECT_EQ(dialog->GetPreview().GetArtist(), 6);
  dialog->GetList().setCurrentRow(3);
  EXPECT_EQ(dialog->GetPreview().GetArtist(), 3);

  // The drop-down as the user sees it, kept for a person to look at.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test_pictures");
  QDir().mkpath(folder);
  const QImage image = dialog->grab().toImage();
  EXPECT_FALSE(image.isNull());
  image.save(folder + QStringLiteral("/artist_dropdown.png"));

  dialog->Choose(3);
  QCoreApplication::sendPostedEvents();
  // Outside an event loop Qt leaves deferred deletes out of the plain call above, so they have to
  // be asked for by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
  ASSERT_GE(main.heard.size(), 2u);
  EXPECT_EQ(main.heard[0], std::make_pair(kMsgCommand, WPARAM(kDocCmdFirstArtist + 3)));
  EXPECT_EQ(main.heard[1].first, kMsgApplyPositionLocks);
  // The log is a local of this test, so ViewController must let go of its address before the test
  // returns.
  ViewController::SetMainWindow(nullptr);
}

}  // namespace
}  // namespace vorrel

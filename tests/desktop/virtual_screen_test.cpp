// The real program under a virtual X server: zorb started with a document
// on its command line draws the document's boxes on the screen. The server
// keeps its screen in a file (Xvfb's "-fbdir"), an XWD image that the test
// reads while it waits for the picture.

#include "engine/app/menu_resource.h"
#include "engine/app/preference_store.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/view_zoom.h"
#include "engine/util/preferences.h"
#include "wide_tree_document.h"
#include "xwd_screen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

using vorrel::test::ColourRegion;
using vorrel::test::DecodeXwd;
using vorrel::test::FindColour;
using vorrel::test::PaletteRgb;

using vorrel::test::kBlue;
using vorrel::test::kCyan;
using vorrel::test::kGreen;
using vorrel::test::kMagenta;
using vorrel::test::kRed;

const char kLayerOne[] =
    "Screen test\r\n\r\n[COLOR = RED]\r\nFirst.\r\n[COLOR = GREEN]\r\nSecond.\r\n"
    "[COLOR = BLUE]\r\nThird.\r\n";
const char kLayerTwo[] = "Second layer\r\n\r\n[COLOR = MAGENTA]\r\nUpper.\r\n[COLOR = CYAN]\r\nLower.\r\n";

class VirtualScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work.isValid());
    // No welcome screen and no tool window over the diagram.
    vorrel::Preferences& preferences = vorrel::GetPreferences();
    preferences.general.showWelcomeDialog = 0;
    preferences.general.showDororevuri = 0;
    vorrel::PreferenceStore().Save();
    // The programs meet in a runtime folder of their own, not the user's.
    runtime = work.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  // The boxes of the layer at index, in the units of the screen at the
  // document's zoom.
  static QList<QRect> ScreenSizes(const QString& path, int layer) {
    vorrel::CZorbDoc document;
    if (!document.OnOpenDocument(path)) return {};
    vorrel::ViewController& controller = document.GetViewController();
    controller.SwitchToLayer(layer);
    controller.RefreshModel();
    QList<QRect> sizes;
    for (vorrel::Box* box : document.GetCurrentModel()->GetBoxList()->GetBoxes()) {
      vorrel::Rect r = box->GetRect();
      controller.GetZoom().ScaleRect(r);
      sizes.append(QRect(0, 0, r.right - r.left, r.bottom - r.top));
    }
    return sizes;
  }

  // Starts zorb with the arguments on a virtual screen and waits until the
  // colours appear; the regions in the order of the colours.
  // Only the first `waitFor` colours are waited for (all when -1); when they
  // are there, `onShown` runs once and then every colour is waited for.
  QList<ColourRegion> Show(const QStringList& arguments, const QList<int>& colours, int waitFor = -1,
                           const std::function<void()>& onShown = {}) {
    const QString screens = work.filePath(QStringLiteral("screen%1").arg(++m_runs));
    QDir().mkpath(screens);
    m_screens = screens;
    const QString pidFile = work.filePath(QStringLiteral("zorb.pid"));
    QFile::remove(pidFile);
    QStringList command = {QStringLiteral("-a"),
                           QStringLiteral("-s"),
                           QStringLiteral("-screen 0 1280x1024x24 -fbdir ") + screens,
                           QStringLiteral("sh"),
                           QStringLiteral("-c"),
                           QStringLiteral("echo $$ > \"$0\"; printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > "
                                          "\"$0.display\"; exec \"$@\""),
                           pidFile,
                           program};
    command += arguments;
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!programPath.isEmpty())
      environment.insert(QStringLiteral("PATH"),
                         programPath + u':' + environment.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("xvfb-run"), command);
    EXPECT_TRUE(server.waitForStarted(10000));

    QList<ColourRegion> regions;
    const QList<QRgb> wanted = [&colours] {
      QList<QRgb> rgb;
      for (int index : colours) rgb.append(PaletteRgb(index));
      return rgb;
    }();
    QDeadlineTimer deadline(90000);
    while (!deadline.hasExpired() && server.state() == QProcess::Running) {
      QFile screen(screens + QStringLiteral("/Xvfb_screen0"));
      if (screen.open(QIODevice::ReadOnly)) {
        const QImage image = DecodeXwd(screen.readAll());
        regions.clear();
        for (QRgb rgb : wanted) regions.append(FindColour(image, rgb));
        bool all = !image.isNull();
        for (qsizetype i = 0; i < regions.size() && (waitFor < 0 || i < waitFor); ++i) all &= regions.at(i).pixels > 50;
        if (all && onShown && waitFor >= 0) {
          onShown();
          waitFor = -1;
          continue;
        }
        if (all) {
          // One more look after the program has settled.
          QThread::msleep(500);
          screen.seek(0);
          const QImage settled = DecodeXwd(screen.readAll());
          regions.clear();
          for (QRgb rgb : wanted) regions.append(FindColour(settled, rgb));
          break;
        }
      }
      server.waitForFinished(250);
    }
    // The program this test started ends by its process id; the server
    // goes with it.
    QFile pid(pidFile);
    if (pid.open(QIODevice::ReadOnly)) {
      const int id = pid.readAll().trimmed().toInt();
      if (id > 0) ::kill(id, SIGTERM);
    }
    if (!server.waitForFinished(20000)) {
      server.kill();
      server.waitForFinished();
    }
    return regions;
  }

  static void ExpectBoxes(const QList<ColourRegion>& regions, const QList<QRect>& sizes) {
    ASSERT_EQ(regions.size(), sizes.size());
    for (qsizetype i = 0; i < regions.size(); ++i) {
      const ColourRegion& region = regions.at(i);
      ASSERT_GT(region.pixels, 50) << "box " << i << " was not drawn";
      // One region, filled but for the box's text.
      EXPECT_GT(region.pixels, region.bounds.width() * region.bounds.height() / 2) << i;
      if (i > 0) {
        EXPECT_GT(region.bounds.center().y(), regions.at(i - 1).bounds.center().y()) << i;
      }
      const QRect& size = sizes.at(i);
      EXPECT_NEAR(region.bounds.width(), size.width(), size.width() / 6 + 3) << i;
      EXPECT_NEAR(region.bounds.height(), size.height(), size.height() / 6 + 3) << i;
    }
  }

  // The program Show starts.
  QString program = QStringLiteral(VORREL_ZORB);

  QString Fixture() {
    const QString path = work.filePath(QStringLiteral("two layers.vrd"));
    vorrel::CZorbDoc document;
    document.OnNewDocument();
    vorrel::ViewController& controller = document.GetViewController();
    controller.SetScriptAndApply(QString::fromLatin1(kLayerOne));
    controller.CreateLayer();
    controller.SetScriptAndApply(QString::fromLatin1(kLayerTwo));
    controller.GetLayerList().SetCurrentIndex(0);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
  }

  QString WideTreeFixture() {
    const QString path = work.filePath(QStringLiteral("wide tree.vrd"));
    EXPECT_TRUE(vorrel::test::WriteWideTreeDocument(path));
    return path;
  }

  // Runs xdotool with the arguments on the screen of the program Show
  // started; false when it fails.
  bool PressOnScreen(const QStringList& arguments) {
    QFile display(work.filePath(QStringLiteral("zorb.pid.display")));
    if (!display.open(QIODevice::ReadOnly)) return false;
    const QStringList lines = QString::fromLocal8Bit(display.readAll()).split(u'\n');
    if (lines.size() < 2) return false;
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), lines.at(0));
    environment.insert(QStringLiteral("XAUTHORITY"), lines.at(1));
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
  }

  bool FocusMainWindow() {
    return PressOnScreen({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QStringLiteral("Vorrel"), QStringLiteral("windowfocus"),
                          QStringLiteral("--sync")});
  }

  // A stand-in for the desktop's opener, first on the program's PATH, that
  // notes each address it is given in the file it returns.
  QString StandInOpener() {
    programPath = work.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(QDir().mkpath(programPath));
    const QString opened = work.filePath(QStringLiteral("opened.txt"));
    QFile opener(programPath + QStringLiteral("/xdg-open"));
    EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened).toLocal8Bit());
    opener.close();
    EXPECT_TRUE(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    return opened;
  }

  // The addresses the stand-in opener was given, once there are count of
  // them or the time is up.
  static QStringList OpenedAddresses(const QString& opened, int count) {
    QStringList lines;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      QFile file(opened);
      if (file.open(QIODevice::ReadOnly))
        lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
      if (lines.size() >= count) break;
      QThread::msleep(200);
    }
    return lines;
  }

  // Starts the program where the desktop has no browser: nothing is on its
  // PATH, so no opener or browser is found.
  QStringList WithoutBrowser(const QStringList& arguments) {
    const QString nothing = work.filePath(QStringLiteral("no programs"));
    EXPECT_TRUE(QDir().mkpath(nothing));
    const QString shown = program;
    program = QStringLiteral("/usr/bin/env");
    return QStringList{QStringLiteral("PATH=") + nothing, shown} + arguments;
  }

  // The title of a page of the main book, which the program's own help
  // window shows as its own.
  static QString PageTitle(const QString& page) {
    QFile file(MainBook() + page);
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(QString::fromUtf8(file.readAll())).captured(1);
  }

  // Waits until a window of the title shows on the screen of the program
  // Show started; the title found, empty when none came in time.
  QString WaitForWindowTitled(const QStringList& titles) {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      for (const QString& title : titles)
        if (PressOnScreen({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           u'^' + title + u'$'}))
          return title;
      QThread::msleep(300);
    }
    return {};
  }

  static QString MainBook() {
    return QFileInfo(QStringLiteral(VORREL_ZORB)).absolutePath() + QStringLiteral("/help/Vorrel7/");
  }

  QTemporaryDir work;
  QString runtime;
  // A folder put before the others on the program's PATH; none when empty.
  QString programPath;

  // The screen of the program Show started, as it is now.
  QImage Screen() const { return vorrel::test::ReadXvfbScreen(m_screens); }


  // Waits until the screen differs from `from` by more than `least` pixels
  // (or, with `least` negative, until it differs by no more than -least);
  // whether it did in time.
  bool WaitForScreen(const QImage& from, qint64 least) {
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
      const qint64 changed = vorrel::test::CountChangedPixels(from, Screen());
      if (least >= 0 ? changed > least : changed <= -least) return true;
      QThread::msleep(150);
    }
    return false;
  }

 private:
  int m_runs = 0;
  QString m_screens;
};

// Three boxes drawn, each below the one before, whatever their sizes.
void ExpectBoxesDownward(const QList<ColourRegion>& regions) {
  ASSERT_EQ(regions.size(), 3);
  for (qsizetype i = 0; i < regions.size(); ++i) {
    EXPECT_GT(regions.at(i).pixels, 50) << i;
    if (i > 0) {
      EXPECT_GT(regions.at(i).bounds.center().y(), regions.at(i - 1).bounds.center().y());
    }
  }
}

TEST_F(VirtualScreen, TheProgramDrawsTheDocumentOfItsCommandLine) {
  const QString path = Fixture();
  ExpectBoxes(Show({path}, {kRed, kGreen, kBlue}), ScreenSizes(path, 0));
}

TEST_F(VirtualScreen, TheViewerDrawsTheDocumentOfItsCommandLine) {
  const QString path = Fixture();
  program = QStringLiteral(VORREL_PELL);
  ExpectBoxes(Show({path}, {kRed, kGreen, kBlue}), ScreenSizes(path, 0));
}

TEST_F(VirtualScreen, ASecondProgramHandsItsFileToTheFirstAndEnds) {
  const QString first = Fixture();
  const QString second = work.filePath(QStringLiteral("second.txt"));
  QFile file(second);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kLayerTwo);
  file.close();
  int exitCode = -1;
  bool ended = false;
  const QList<ColourRegion> regions = Show({first}, {kRed, kGreen, kBlue, kMagenta, kCyan}, 3, [&] {
    // A double click in the file manager while the program runs.
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(VORREL_ZORB), {second});
    ended = other.waitForFinished(30000);
    exitCode = other.exitCode();
    if (!ended) other.kill();
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(exitCode, 0);
  // The first program opened the second file: its boxes are on the screen.
  ASSERT_EQ(regions.size(), 5);
  EXPECT_GT(regions.at(3).pixels, 50);
  EXPECT_GT(regions.at(4).pixels, 50);
}

TEST_F(VirtualScreen, AScriptFileIsDrawnTheSameWay) {
  const QString path = work.filePath(QStringLiteral("script.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kLayerOne);
  file.close();
  const QList<ColourRegion> regions = Show({path}, {kRed, kGreen, kBlue});
  ExpectBoxesDownward(regions);
}

TEST_F(VirtualScreen, ANewDocumentStartsFromTheBlankTemplate) {
  // Started without a file, the program opens a new document from the
  // template folder's blank template: here one with three coloured boxes.
  const QString templates = work.filePath(QStringLiteral("templates"));
  ASSERT_TRUE(QDir().mkpath(templates));
  ASSERT_TRUE(QFile::copy(Fixture(), templates + QStringLiteral("/Blank.vrd")));
  vorrel::GetPreferences().directories.templates = templates;
  vorrel::PreferenceStore().Save();
  const QList<ColourRegion> regions = Show({}, {kRed, kGreen, kBlue});
  ExpectBoxesDownward(regions);
}

TEST_F(VirtualScreen, TheLayerSwitchShowsTheSecondLayer) {
  const QString path = Fixture();
  const QList<ColourRegion> regions = Show({path, QStringLiteral("/LAYER:2")}, {kMagenta, kCyan, kRed}, 2);
  ASSERT_EQ(regions.size(), 3);
  ExpectBoxes(regions.mid(0, 2), ScreenSizes(path, 1));
  EXPECT_EQ(regions.at(2).pixels, 0) << "the first layer is not shown";
}

// F1 in the running program opens the help book's page of the window in
// use with the desktop's opener.
TEST_F(VirtualScreen, TheHelpKeyOpensThePageOfTheWindowInUse) {
  const QString opened = StandInOpener();
  QStringList addresses;
  Show({Fixture()}, {kRed, kGreen, kBlue}, 3, [&] {
    ASSERT_TRUE(FocusMainWindow());
    ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("F1")}));
    addresses = OpenedAddresses(opened, 1);
  });
  // The key opens the page of the diagram window or of the Editor, which
  // ever holds the focus.
  ASSERT_EQ(addresses.size(), 1);
  const QString page = QUrl(addresses.at(0)).toLocalFile();
  EXPECT_TRUE(page.startsWith(MainBook())) << page.toStdString();
  EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
}

// Help > Call Help, chosen from the menu bar with the keys, opens the main
// book at its contents page.
TEST_F(VirtualScreen, CallHelpOpensTheContentsOfTheMainBook) {
  const QString opened = StandInOpener();
  QStringList addresses;
  Show({Fixture()}, {kRed, kGreen, kBlue}, 3, [&] {
    ASSERT_TRUE(FocusMainWindow());
    // Alt alone lights the first menu; Left wraps round to Help, the last
    // one; Down opens it at its first command, Call Help.
    for (const char* key : {"alt", "Left", "Down", "Return"})
      ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                 QString::fromLatin1(key)}));
    addresses = OpenedAddresses(opened, 1);
  });
  ASSERT_EQ(addresses.size(), 1);
  EXPECT_EQ(QUrl(addresses.at(0)).toLocalFile(), MainBook() + QStringLiteral("index.html"));
}

// Each program opens the document on its first box, whichever part of the
// diagram the window shows first.
TEST_F(VirtualScreen, TheProgramAndTheViewerOpenADocumentOnItsFirstBox) {
  const QString path = WideTreeFixture();
  for (const QString& shown : {QStringLiteral(VORREL_ZORB), QStringLiteral(VORREL_PELL)}) {
    SCOPED_TRACE(shown.toStdString());
    program = shown;
    const QList<ColourRegion> regions = Show({path}, {kRed, kGreen});
    ASSERT_EQ(regions.size(), 2);
    EXPECT_GT(regions.at(0).pixels, 50) << "the first box is not in sight";
    EXPECT_GT(regions.at(1).pixels, 50) << "no child is in sight";
  }
}

// Where the desktop has no browser, F1 and Help > Call Help open the
// program's own help window, on the page of the window in use and on the
// contents.
TEST_F(VirtualScreen, WithoutABrowserHelpOpensInTheProgramsOwnWindow) {
  const QString diagramPage = PageTitle(QStringLiteral("usingthediagramwindow.htm"));
  const QString editorPage = PageTitle(QStringLiteral("usingtheeditor.htm"));
  const QString contents = PageTitle(QStringLiteral("index.html"));
  ASSERT_FALSE(diagramPage.isEmpty());
  ASSERT_FALSE(contents.isEmpty());
  QString byKey;
  QString byMenu;
  Show(WithoutBrowser({Fixture()}), {kRed, kGreen, kBlue}, 3, [&] {
    ASSERT_TRUE(FocusMainWindow());
    ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("F1")}));
    byKey = WaitForWindowTitled({diagramPage, editorPage});
    // The same window turns to the contents.
    ASSERT_TRUE(FocusMainWindow());
    for (const char* key : {"alt", "Left", "Down", "Return"})
      ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                 QString::fromLatin1(key)}));
    byMenu = WaitForWindowTitled({contents});
    // Out of the way of the boxes, which the test then looks for.
    PressOnScreen({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   u'^' + contents + u'$', QStringLiteral("windowunmap")});
  });
  EXPECT_FALSE(byKey.isEmpty()) << "F1 opened no help window";
  EXPECT_EQ(byMenu, contents) << "Call Help did not show the contents";
}

// The viewer's F1 (Help) opens the main book's contents in its own help
// window where there is no browser.
TEST_F(VirtualScreen, WithoutABrowserTheViewersHelpOpensInItsOwnWindow) {
  const QString contents = PageTitle(QStringLiteral("index.html"));
  ASSERT_FALSE(contents.isEmpty());
  program = QStringLiteral(VORREL_PELL);
  QString shown;
  Show(WithoutBrowser({Fixture()}), {kRed, kGreen, kBlue}, 3, [&] {
    ASSERT_TRUE(FocusMainWindow());
    ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("F1")}));
    shown = WaitForWindowTitled({contents});
    PressOnScreen({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   u'^' + contents + u'$', QStringLiteral("windowunmap")});
  });
  EXPECT_EQ(shown, contents) << "F1 opened no help window";
}

// The number of menus on the menu bar of a description's menu.
int MenuBarSize(const QString& resource, int id) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const auto menus = vorrel::ParseMenuResources(QString::fromUtf8(file.readAll()));
  if (!menus) return 0;
  for (const vorrel::MenuResource& menu : *menus)
    if (menu.id == id)
      return static_cast<int>(std::count_if(menu.items.begin(), menu.items.end(), [](const auto& item) {
        return item.kind == vorrel::MenuResourceItem::Kind::kPopup;
      }));
  return 0;
}

// Each menu of the menu bar, in the program and in the viewer with a
// document open, drops down from the keyboard and closes again: what is on
// them is walked command by command in the programs' own tests.
TEST_F(VirtualScreen, EveryMenuOfTheMenuBarOpensInTheProgramAndTheViewer) {
  const struct {
    const char* program;
    const char* menus;
    int documentMenu;
  } programs[] = {{VORREL_ZORB, ":/vorrel/menus/menus.txt", 106},
                  {VORREL_PELL, ":/vorrel/menus/viewer_menus.txt", 471}};
  // A dropped menu covers far more of the screen than the lit title.
  constexpr qint64 kDroppedMenuPixels = 4000;
  constexpr qint64 kClosedAgainPixels = 400;
  for (const auto& shown : programs) {
    SCOPED_TRACE(shown.program);
    program = QString::fromLatin1(shown.program);
    const int count = MenuBarSize(QString::fromLatin1(shown.menus), shown.documentMenu);
    ASSERT_GT(count, 2);
    QList<int> dropped;
    Show({Fixture()}, {kRed, kGreen, kBlue}, 3, [&] {
      ASSERT_TRUE(FocusMainWindow());
      QThread::msleep(500);
      const QImage closed = Screen();
      for (int i = 0; i < count; ++i) {
        QStringList keys = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                            QStringLiteral("alt")};
        for (int right = 0; right < i; ++right) keys << QStringLiteral("Right");
        keys << QStringLiteral("Down");
        ASSERT_TRUE(FocusMainWindow());
        ASSERT_TRUE(PressOnScreen(keys));
        if (WaitForScreen(closed, kDroppedMenuPixels)) dropped << i;
        ASSERT_TRUE(PressOnScreen({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                   QStringLiteral("Escape"), QStringLiteral("Escape")}));
        ASSERT_TRUE(WaitForScreen(closed, -kClosedAgainPixels)) << "menu " << i << " stayed open";
      }
    });
    QList<int> all;
    for (int i = 0; i < count; ++i) all << i;
    EXPECT_EQ(dropped, all);
  }
}

}  // namespace

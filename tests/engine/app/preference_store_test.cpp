/*
 * Checks that PreferenceStore carries a Preferences record and the global object defaults to the
 * registry tree and to a preference file and back, and that missing or damaged values leave the
 * defaults in place. The fixture starts each case with an empty tree, an empty dialog map and a
 * temporary program directory, and the helpers plant the values or files a case needs. Palette,
 * default formats, page grid and file version are global to the process, so several cases hold
 * guards or put the old values back.
 */
#include "engine/app/preference_store.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/app/object_defaults_image.h"
#include "engine/app/stored_log_font.h"
#include "engine/model/default_formats.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/object_format.h"
#include "engine/model/page_grid.h"
#include "engine/platform/archive.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/registry_key.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "support/child_process.h"
#include "support/file_state.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using vorrel::Archive;
using vorrel::Preferences;
using vorrel::PreferenceStore;
using vorrel::RegistryKey;
using FileResult = vorrel::PreferenceStore::FileResult;

namespace {

const QString kApp = QStringLiteral("Software\\KELMONT\\VORREL\\Vorrel 7.10");
// Ends in a backslash so that a group name can be appended directly.
const QString kPrefs = kApp + "\\Preferences\\";
const QString kSettings = kApp + "\\Settings";

// An empty tree, an empty dialog map and a program directory of our own.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Table-driven cases call this again for each row to get an empty tree and dialog map. It does
  // not clear the temporary folder, so a file from an earlier row stays until it is overwritten.
  void SetUp() override {
    RegistryKey top;
    ASSERT_TRUE(top.Create(QString()));
    // The keys the cases use all begin with "Software", so deleting this one subkey below the root
    // removes whatever an earlier case or row has left.
    top.DeleteSubKey("Software");
    vorrel::GetDialogRectMap().RemoveAll();
    ASSERT_TRUE(m_programDirectory.isValid());
    vorrel::SetProgramDirectory(m_programDirectory.path());
  }
  void TearDown() override {
    // The directory setting is global and would otherwise go on naming a folder that disappears
    // with the fixture.
    vorrel::SetProgramDirectory(QString());
    vorrel::GetDialogRectMap().RemoveAll();
  }

  static void Write(const QString& path, const std::function<void(RegistryKey&)>& write) {
    RegistryKey key;
    // A failed assertion returns from this helper only, not from the calling case; gtest still
    // records the failure.
    ASSERT_TRUE(key.Create(path));
    write(key);
  }

  static Preferences Defaults() {
    Preferences p;
    PreferenceStore(p).SetDefaults();
    return p;
  }

  // A value of every field other than its default.
  static Preferences Changed() {
    Preferences p = Defaults();
    p.general = {"Maria", "Acme", "m@example.org", vorrel::kUnitsCentimeters, 0, 0, 30000};
    p.directories = {"/t", "/tpl", "/clip", "/bm"};
    p.outline.showBoxNumbers = 0;
    p.outline.backgroundColor = 1;
    p.outline.fontColor = 2;
    p.outline.lineColor = 3;
    p.outline.font.SetFaceName("Outline Face");
    p.editor.assignStartStop = 0;
    p.editor.activateMacros = 0;
    p.editor.backgroundColor = 4;
    p.editor.fontColor = 5;
    p.editor.font.height = -20;
    p.editor.font.italic = 1;
    p.grid.backgroundColor = 6;
    p.grid.fontColor = 7;
    p.grid.font.weight = 700;
    p.notes.backgroundColor = 9;
    p.notes.fontColor = 10;
    p.notes.font.SetFaceName(QStringLiteral("Notes \u00e9"));
    // Box colour 11, path colour 12 and delay 13 are the three values of this group that a
    // preference file carries; the file cases look for these numbers.
    p.analysis = {11, 12, 1, 13, 50000};
    // This writes to the global default layer properties, not to the returned record. Whoever
    // calls Changed() changes them for the whole process, and Save stores them from there.
    vorrel::AnalysisSettings& settings = vorrel::DefaultModelProperties().analysisSettings;
    settings = {0, 1, 0, 0, 5, 6, 2, 0, 0};
    p.ftp = {"ftp.example.org", "/www", "maria", "proxy:8080", 1, 1};
    return p;
  }

  // gtest builds a new fixture for each case, so each has a folder of its own, which is removed
  // together with its files.
  QTemporaryDir m_programDirectory;
};

// An object-defaults image without sections, written at a given version.
QByteArray EmptyImage(int fileVersion) {
  // The writer puts the file version in effect into slot 0, so the guard decides what the image
  // claims. Without sections the result is a bare header of 256 bytes.
  vorrel::test::FileVersionGuard version(fileVersion);
  Archive ar;
  vorrel::WritePreferenceBlock(ar, 11, {});
  return ar.Data();
}

template <typename Record>
QByteArray StoredForm(const Record& record) {
  Archive ar;
  record.Write(ar);
  return ar.Data();
}

// A page grid is written through Store rather than Write. Overload resolution prefers this plain
// function to the template for a PageGrid.
QByteArray StoredForm(const vorrel::PageGrid& grid) {
  Archive ar;
  grid.Store(ar);
  return ar.Data();
}

// Plants the four values that make up a usable entry. Loading needs them to fit together, and the
// fallback case below spoils them one at a time.
void StoreImage(const QByteArray& image, quint32 version) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(kPrefs + "Defaults"));
  key.WriteDword("Version", version);
  // Stays 6335 even when the image itself says 6320. The cases then find 6320 in effect, so the
  // version comes from the image header and not from this value.
  key.WriteDword("File Version", 6335);
  key.WriteDword("Length", static_cast<quint32>(image.size()));
  key.WriteBinary("Object Defaults", image);
}

// A default preference file that shows when it was read: written at the
// current version, with an Editor background of 33.
void WriteDefaultFile() {
  Preferences p;
  PreferenceStore store(p);
  store.SetDefaults();
  // The default here is 47, so a background of 33 after loading can only have come from this file.
  p.editor.backgroundColor = 33;
  ASSERT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
}

// A record is five 32-bit numbers, 20 bytes: the key, then left, top, right and bottom.
QByteArray DialogRecord(qint32 key, const vorrel::Rect& r) {
  Archive ar;
  for (qint32 v : {key, r.left, r.top, r.right, r.bottom}) ar.WriteInt32(v);
  return ar.Data();
}

}  // namespace

TEST_F(PreferenceStoreTest, EmptyStoreGivesEveryDefault) {
  vorrel::test::FileVersionGuard version(6300);
  Preferences p;
  PreferenceStore store(p);
  // Gives Load something to overwrite; starting from 0, the check for 0 below would prove nothing.
  store.SetApplicationFrameState(1);
  store.Load();
  EXPECT_EQ(p, Defaults());
  EXPECT_EQ(store.GetApplicationFrameState(), 0);
  EXPECT_EQ(store.GetApplicationFrameRect(), vorrel::Rect());
  EXPECT_EQ(store.GetStoredVersion(), PreferenceStore::kLoadedVersion);
  // The registry version tells what the tree held, with -1 for no value at all, while the stored
  // version takes a fixed value on loading.
  EXPECT_EQ(store.GetRegistryVersion(), -1);
  EXPECT_EQ(vorrel::GetDialogRectMap().GetCount(), 0);
  // Neither the tree nor a file had object defaults.
  EXPECT_EQ(vorrel::GetFileVersion(), 6300);
}

TEST_F(PreferenceStoreTest, SaveThenLoadGivesAnEqualRecord) {
  Preferences written = Changed();
  PreferenceStore out(written);
  out.SetApplicationFrameState(1);
  out.SetDocumentFrameState(1);
  out.SetApplicationFrameRect({10, 20, 810, 620});
  vorrel::GetDialogRectMap()[28] = {1, 2, 3, 4};
  // A negative key and negative corners show that the records keep their signs.
  vorrel::GetDialogRectMap()[-5] = {-10, -20, 30, 40};
  out.Save();
  EXPECT_EQ(vorrel::GetFileVersion(), vorrel::kCurrentFileVersion);
  // The settings new layers take live in the default layer properties,
  // which a restart builds afresh before reading them.
  const vorrel::AnalysisSettings settings = vorrel::DefaultModelProperties().analysisSettings;
  vorrel::DefaultModelProperties().analysisSettings = {};

  // Emptied so that the rectangles found below must have come from the tree.
  vorrel::GetDialogRectMap().RemoveAll();
  Preferences read;
  PreferenceStore in(read);
  in.Load();
  EXPECT_EQ(read, written);
  EXPECT_EQ(vorrel::DefaultModelProperties().analysisSettings, settings);
  EXPECT_EQ(in.GetApplicationFrameState(), 1);
  EXPECT_EQ(in.GetDocumentFrameState(), 1);
  EXPECT_EQ(in.GetApplicationFrameRect(), vorrel::Rect(10, 20, 810, 620));
  EXPECT_EQ(in.GetRegistryVersion(), 11);
  vorrel::Rect rect;
  EXPECT_EQ(vorrel::GetDialogRectMap().Lookup(28, rect), 1);
  EXPECT_EQ(rect, vorrel::Rect(1, 2, 3, 4));
  EXPECT_EQ(vorrel::GetDialogRectMap().Lookup(-5, rect), 1);
  EXPECT_EQ(rect, vorrel::Rect(-10, -20, 30, 40));
  // Key 27 was never stored, which shows that the map holds the saved keys and does not answer for
  // others.
  EXPECT_EQ(vorrel::GetDialogRectMap().Lookup(27, rect), 0);

  RegistryKey defaults;
  ASSERT_TRUE(defaults.Open(kPrefs + "Defaults"));
  quint32 value = 0;
  EXPECT_TRUE(defaults.ReadDword("Version", value));
  EXPECT_EQ(value, 11u);
  EXPECT_TRUE(defaults.ReadDword("File Version", value));
  EXPECT_EQ(value, 6335u);
  QByteArray image;
  EXPECT_TRUE(defaults.ReadBinary("Object Defaults", image));
  EXPECT_TRUE(defaults.ReadDword("Length", value));
  // Length has to agree with the image, because Load turns to the default file when the image is
  // longer than Length says.
  EXPECT_EQ(value, static_cast<quint32>(image.size()));
}

TEST_F(PreferenceStoreTest, StoresTheValuesUnderTheirKeysAndKinds) {
  Preferences p = Changed();
  // Save writes the number without a range check, widened with its sign: -2 becomes 0xFFFFFFFE.
  // Loading is stricter and refuses values such as -1 or 7.
  p.general.units = -2;
  PreferenceStore(p).Save();
  const struct {
    QString key;
    const char* name;
    quint32 value;
  } dwords[] = {
      {kPrefs + "General", "Units", 0xFFFFFFFEu},  // sign-extended
      {kPrefs + "General", "Splitter Ratio", 30000},
      {kPrefs + "Outline", "Line Color", 3},
      {kPrefs + "Analysis", "Delay", 13},
      {kPrefs + "Analysis\\Settings\\Analysis Settings", "Include Path", 1},
      {kPrefs + "Analysis\\Settings\\Simulation Settings", "Number of Cycles per Run", 6},
      {kPrefs + "Analysis\\Settings\\Simulation Settings", "Terminate On", 2},
      {kPrefs + "FTP Settings", "Use Proxy", 1},
  };
  for (const auto& d : dwords) {
    RegistryKey key;
    ASSERT_TRUE(key.Open(d.key)) << d.name;
    quint32 value = 0;
    EXPECT_TRUE(key.ReadDword(d.name, value)) << d.name;
    EXPECT_EQ(value, d.value) << d.name;
  }
  RegistryKey key;
  ASSERT_TRUE(key.Open(kPrefs + "Directories"));
  QString text;
  EXPECT_TRUE(key.ReadString("Vorrel Templates", text));
  EXPECT_EQ(text, "/tpl");
  ASSERT_TRUE(key.Open(kPrefs + "Notes"));
  QByteArray font;
  EXPECT_TRUE(key.ReadBinary("Font", font));
  EXPECT_EQ(font, vorrel::LogFontToBytes(p.notes.font));
  // The FTP settings hold no password of any kind.
  ASSERT_TRUE(key.Open(kPrefs + "FTP Settings"));
  // Six values, one for each field that Changed() gives the FTP group, so an additional stored
  // value of any name fails here.
  EXPECT_EQ(key.EnumValues().size(), 6);
  for (const QString& name : key.EnumValues())
    EXPECT_FALSE(name.contains("Pass", Qt::CaseInsensitive)) << name.toStdString();
}

TEST_F(PreferenceStoreTest, StoredVersionDecidesWhatIsReadFromTheTree) {
  // The tree's image says 6320, the default file's 6335 with an Editor
  // background of 33; the file version after loading tells which was read.
  const struct {
    qint64 version;  // -1: no "Version" value
    bool dialogRects;
    bool imageFromTree;
  } cases[] = {
      {-1, false, false}, {0, false, false}, {8, false, false}, {9, true, false}, {10, true, true}, {11, true, true},
  };
  // Dialog rectangles are read from version 9 on, the image from version 10 on. Version 9 is the
  // row that separates them: its rectangles come from the tree, its object defaults from the file.
  for (const auto& c : cases) {
    SetUp();
    WriteDefaultFile();
    StoreImage(EmptyImage(6320), 11);
    // StoreImage has just written version 11; this puts the row's version in its place or removes
    // the value, leaving the rest of the entry whole.
    Write(kPrefs + "Defaults", [&](RegistryKey& key) {
      if (c.version < 0)
        key.DeleteValue("Version");
      else
        key.WriteDword("Version", static_cast<quint32>(c.version));
    });
    Write(kSettings, [](RegistryKey& key) {
      key.WriteDword("DialogStateSize", 1);
      key.WriteBinary("Dialogs State", DialogRecord(7, {1, 2, 3, 4}));
    });
    // 6300 is the version of neither source, so the one found after loading has to come from the
    // image that was read.
    vorrel::test::FileVersionGuard version(6300);
    Preferences p;
    PreferenceStore store(p);
    store.Load();
    vorrel::Rect rect;
    EXPECT_EQ(vorrel::GetDialogRectMap().Lookup(7, rect), c.dialogRects ? 1 : 0) << c.version;
    EXPECT_EQ(vorrel::GetFileVersion(), c.imageFromTree ? 6320 : 6335) << c.version;
    // The image in the tree has no sections, and the tree has no Editor key, so a row that reads
    // it keeps the default of 47.
    EXPECT_EQ(p.editor.backgroundColor, c.imageFromTree ? 47 : 33) << c.version;
    // Loading sets the stored version to 10 whatever the tree said; only the registry version
    // keeps the original number.
    EXPECT_EQ(store.GetStoredVersion(), 10) << c.version;
    EXPECT_EQ(store.GetRegistryVersion(), c.version) << c.version;
  }
}

TEST_F(PreferenceStoreTest, AnUnusableObjectDefaultsValueFallsBackToTheDefaultFile) {
  const QByteArray image = EmptyImage(6320);
  // Each row spoils one value of an otherwise usable entry. The last one leaves Length at 256
  // while the image has only 200 bytes, less than its own header.
  const struct {
    const char* what;
    std::function<void(RegistryKey&)> spoil;
  } cases[] = {
      {"length 0", [](RegistryKey& k) { k.WriteDword("Length", 0); }},
      {"no length", [](RegistryKey& k) { k.DeleteValue("Length"); }},
      {"length as text", [](RegistryKey& k) { k.WriteString("Length", "256"); }},
      {"no file version", [](RegistryKey& k) { k.DeleteValue("File Version"); }},
      {"image longer than length", [](RegistryKey& k) { k.WriteDword("Length", 100); }},
      {"huge length", [](RegistryKey& k) { k.WriteDword("Length", 0x7FFFFFFF); }},
      {"image as text", [](RegistryKey& k) { k.WriteString("Object Defaults", "x"); }},
      {"no image", [](RegistryKey& k) { k.DeleteValue("Object Defaults"); }},
      {"image cut in its header", [&](RegistryKey& k) { k.WriteBinary("Object Defaults", image.left(200)); }},
  };
  for (const auto& c : cases) {
    SetUp();
    WriteDefaultFile();
    StoreImage(image, 11);
    Write(kPrefs + "Defaults", c.spoil);
    vorrel::test::FileVersionGuard version(6300);
    Preferences p;
    PreferenceStore(p).Load();
    // Version and background are checked together: the first comes from the file's image, the
    // second from the view appearances behind it, so both parts must have been read.
    EXPECT_EQ(vorrel::GetFileVersion(), 6335) << c.what;
    EXPECT_EQ(p.editor.backgroundColor, 33) << c.what;
  }
}

TEST_F(PreferenceStoreTest, MalformedValuesKeepTheirDefaults) {
  const Preferences defaults = Defaults();
  QByteArray unterminated = vorrel::LogFontToBytes(defaults.editor.font);
  // These 64 bytes are the face name; filled with letters, it has no closing zero. The size is
  // still right, so only a look at the content can refuse this font.
  for (int i = 28; i < 92; ++i) unterminated[i] = 'A';
  // Several rows sit just beside a limit: 91 and 93 bytes around the 92 of a font, 15 and 17
  // around the 16 of a rectangle, and a splitter ratio of 100001. Others store a value of the
  // wrong kind under the right name.
  const struct {
    const char* what;
    QString key;
    std::function<void(RegistryKey&)> write;
  } cases[] = {
      {"font as text", kPrefs + "Editor", [](RegistryKey& k) { k.WriteString("Font", "Arial"); }},
      {"font of 93 bytes", kPrefs + "Editor", [](RegistryKey& k) { k.WriteBinary("Font", QByteArray(93, 'x')); }},
      {"font of 91 bytes", kPrefs + "Grid Control",
       [](RegistryKey& k) { k.WriteBinary("Font", QByteArray(91, '\0')); }},
      {"face without its end", kPrefs + "Notes", [&](RegistryKey& k) { k.WriteBinary("Font", unterminated); }},
      {"units out of range", kPrefs + "General", [](RegistryKey& k) { k.WriteDword("Units", 7); }},
      {"negative units", kPrefs + "General", [](RegistryKey& k) { k.WriteDword("Units", 0xFFFFFFFFu); }},
      {"splitter past the width", kPrefs + "General", [](RegistryKey& k) { k.WriteDword("Splitter Ratio", 100001); }},
      {"negative splitter", kPrefs + "General", [](RegistryKey& k) { k.WriteDword("Splitter Ratio", 0x80000000u); }},
      {"splitter as text", kPrefs + "General", [](RegistryKey& k) { k.WriteString("Splitter Ratio", "40000"); }},
      {"endless delay", kPrefs + "Analysis", [](RegistryKey& k) { k.WriteDword("Delay", 1000000); }},
      {"overlong name", kPrefs + "General", [](RegistryKey& k) { k.WriteString("Company Name", QString(5000, 'c')); }},
      {"short frame rectangle", kPrefs, [](RegistryKey& k) { k.WriteBinary("AppFrameSize", QByteArray(15, '\1')); }},
      {"long frame rectangle", kPrefs, [](RegistryKey& k) { k.WriteBinary("AppFrameSize", QByteArray(17, '\1')); }},
      {"frame state as binary", kPrefs, [](RegistryKey& k) { k.WriteBinary("AppFrameState", QByteArray(4, '\1')); }},
  };
  for (const auto& c : cases) {
    SetUp();
    Write(c.key, c.write);
    Preferences p;
    PreferenceStore store(p);
    store.Load();
    // Comparing the whole record shows that a refused value also leaves its neighbours alone.
    EXPECT_EQ(p, defaults) << c.what;
    EXPECT_EQ(store.GetApplicationFrameRect(), vorrel::Rect()) << c.what;
    EXPECT_EQ(store.GetApplicationFrameState(), 0) << c.what;
  }
}

TEST_F(PreferenceStoreTest, UnitsAreTheLowHalfOfTheStoredValue) {
  // The low 16 bits hold 2, which is the value for points. The upper half is dropped before the
  // range check; otherwise 0x00010002 would count as out of range and the default would stay.
  Write(kPrefs + "General", [](RegistryKey& k) { k.WriteDword("Units", 0x00010002u); });
  Preferences p;
  PreferenceStore(p).Load();
  EXPECT_EQ(p.general.units, vorrel::kUnitsPoints);
}

TEST_F(PreferenceStoreTest, MalformedDialogRectanglesAreNotRead) {
  // 40 bytes are exactly two records of 20, so the counts 3 and 1 both disagree with them. In the
  // last row 0xCCCCCCCD times 20 wraps to 4 in 32 bits, which equals the size of the data; only a
  // wider product or a division shows the mismatch.
  const struct {
    const char* what;
    quint32 count;
    QByteArray records;
  } cases[] = {
      {"count above the records", 3, QByteArray(40, '\0')},
      {"count below the records", 1, QByteArray(40, '\0')},
      {"count too large to be real", 0x10000000u, QByteArray(40, '\0')},
      {"count overflowing the size", 0xCCCCCCCDu, QByteArray(4, '\0')},
  };
  for (const auto& c : cases) {
    SetUp();
    // Below version 9 the rectangles are not read at all, and each row would pass without testing
    // anything.
    Write(kPrefs + "Defaults", [](RegistryKey& k) { k.WriteDword("Version", 11); });
    Write(kSettings, [&](RegistryKey& k) {
      k.WriteDword("DialogStateSize", c.count);
      k.WriteBinary("Dialogs State", c.records);
    });
    Preferences p;
    PreferenceStore(p).Load();
    EXPECT_EQ(vorrel::GetDialogRectMap().GetCount(), 0) << c.what;
  }
}

TEST_F(PreferenceStoreTest, ViewerSettingsRoundTripUnderTheirOwnNames) {
  Preferences p = Defaults();
  p.analysis.boxColor = 1;
  p.analysis.pathColor = 2;
  p.analysis.showPath = 0;
  p.analysis.delay = 3;
  p.analysis.viewerSplitterRatio = 4;
  PreferenceStore out(p);
  // Points the store at another branch of the tree, so the viewer's values stay apart from those
  // under kApp. The reading store below needs the same key.
  out.SetApplicationKey("Software\\KELMONT\\VORREL\\Viewer");
  out.SaveViewerSettings();

  RegistryKey key;
  ASSERT_TRUE(key.Open("Software\\KELMONT\\VORREL\\Viewer\\Preferences"));
  quint32 value = 0;
  // The value is named "Viewer Delay" and lies directly under Preferences, unlike the "Delay" in
  // the Analysis group that Save writes.
  EXPECT_TRUE(key.ReadDword("Viewer Delay", value));
  EXPECT_EQ(value, 3u);

  Preferences read = Defaults();
  PreferenceStore in(read);
  in.SetApplicationKey("Software\\KELMONT\\VORREL\\Viewer");
  in.LoadViewerSettings();
  // The whole group comes back, including the path switch and the splitter ratio, which a
  // preference file does not hold.
  EXPECT_EQ(read.analysis, p.analysis);
}

TEST_F(PreferenceStoreTest, FrameStateAloneRoundTrips) {
  Preferences p;
  PreferenceStore out(p);
  out.SetApplicationFrameState(1);
  out.SetApplicationFrameRect({1, 2, 3, 4});
  out.SaveFrameState();
  PreferenceStore in(p);
  in.LoadFrameState();
  EXPECT_EQ(in.GetApplicationFrameState(), 1);
  EXPECT_EQ(in.GetApplicationFrameRect(), vorrel::Rect(1, 2, 3, 4));
  // The document frame state was never set in the saving store, so it reads as 0.
  EXPECT_EQ(in.GetDocumentFrameState(), 0);
}

TEST_F(PreferenceStoreTest, PreferenceFileIsTheImageThenTheViewAppearances) {
  // Both headers must nevertheless say 6335: a file is written in the current version, not in the
  // one last read.
  vorrel::test::FileVersionGuard version(6320);  // an older image was read last
  Preferences p = Changed();
  PreferenceStore store(p);
  // This number goes into slot 1 of both headers, which is why the expected bytes have 10 there.
  store.SetStoredVersion(10);
  ASSERT_EQ(store.SaveToFile("prefs.bin"), FileResult::kDone);
  QFile file(m_programDirectory.filePath("prefs.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();

  Archive expected;
  // Appends one header of 64 slots, 256 bytes, with -1 where a slot has no value.
  auto header = [&](std::map<int, qint32> slotValues) {
    for (int i = 0; i < 64; ++i) expected.WriteInt32(slotValues.count(i) ? slotValues[i] : -1);
  };
  // The image, written in the current version whatever was read before:
  // the default records back to back from slot 2, each record in its own
  // stored form.
  const QByteArray records[] = {
      StoredForm(vorrel::DefaultModelProperties()),   StoredForm(vorrel::GetDefaultFormats()),
      StoredForm(vorrel::DefaultFreeShapeFormat()),   StoredForm(vorrel::DefaultLineFormat()),
      StoredForm(vorrel::DefaultGotoLineFormat()),    StoredForm(vorrel::DefaultFreeLineFormat()),
      StoredForm(vorrel::DefaultFreePolygonFormat()), StoredForm(vorrel::DefaultDeploymentHeaderFormat()),
      StoredForm(vorrel::DefaultPageGrid()),          StoredForm(vorrel::DefaultBoxTexts::Global()),
  };
  // Runs parallel to the records above, so both lists must keep the same order.
  const int slotOfRecord[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::map<int, qint32> imageSlots = {{0, 6335}, {1, 10}};
  // Running position of the next record: the first begins right behind the header at 256, and each
  // one moves it on by its own size.
  qint32 at = 256;
  for (int i = 0; i < 10; ++i) {
    imageSlots[slotOfRecord[i]] = at;
    at += static_cast<qint32>(records[i].size());
  }
  header(imageSlots);
  for (const QByteArray& record : records) expected.WriteBytes(record);
  // After the loop this is the end of the image and the base of the second header's positions, so
  // a wrong sum is caught before it is used.
  ASSERT_EQ(expected.GetLength(), at);
  // Positions count from the start of the file. The second header itself takes 256 bytes, and then
  // come the editor with 108 bytes, the grid with 100 and the notes with 100: at + 256, 364, 464
  // and 564.
  header({{0, 6335}, {1, 10}, {12, at + 256}, {13, at + 364}, {14, at + 464}, {15, at + 564}});
  for (qint32 v : {0, 0, 4, 5}) expected.WriteInt32(v);
  expected.WriteBytes(vorrel::LogFontToBytes(p.editor.font));
  for (qint32 v : {6, 7}) expected.WriteInt32(v);
  expected.WriteBytes(vorrel::LogFontToBytes(p.grid.font));
  for (qint32 v : {9, 10}) expected.WriteInt32(v);
  expected.WriteBytes(vorrel::LogFontToBytes(p.notes.font));
  for (qint32 v : {11, 12, 13}) expected.WriteInt32(v);
  EXPECT_EQ(bytes.toHex(), expected.Data().toHex());
}

TEST_F(PreferenceStoreTest, ReadFromFileRestoresTheFileGroupsOnly) {
  Preferences p = Changed();
  PreferenceStore out(p);
  ASSERT_EQ(out.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kDone);

  Preferences read = Defaults();
  PreferenceStore in(read);
  ASSERT_EQ(in.ReadFromFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  EXPECT_EQ(read.editor, p.editor);
  EXPECT_EQ(read.grid, p.grid);
  EXPECT_EQ(read.notes, p.notes);
  // Compared field by field because the file holds only these three; the rest of the group keeps
  // its defaults and would differ from the saved record.
  EXPECT_EQ(read.analysis.boxColor, 11);
  EXPECT_EQ(read.analysis.pathColor, 12);
  EXPECT_EQ(read.analysis.delay, 13);
  // Not in the file.
  EXPECT_EQ(read.outline, Defaults().outline);
  EXPECT_EQ(read.general, Defaults().general);
  EXPECT_EQ(read.ftp, Defaults().ftp);
}

TEST_F(PreferenceStoreTest, ASaveBeyondTheFileSizeLimitIsReportedAndKeepsTheOldFile) {
  Preferences p = Changed();
  PreferenceStore store(p);
  ASSERT_EQ(store.SaveToFile("prefs.bin"), FileResult::kDone);
  const QString path = m_programDirectory.filePath("prefs.bin");
  const QByteArray before = vorrel::test::FileBytes(path);
  // Other values than those on disk, so a save that went through in spite of the limit would show
  // in the bytes.
  p = Defaults();

  // The size limit is set in a child process, where it cannot bind the cases that run later in
  // this one. The child passes its finding back as text.
  const vorrel::test::ChildOutcome child = vorrel::test::RunInChild(
      [] { return vorrel::test::LimitFileSize(1024); },
      [&] {
        QString reason;
        return store.SaveToFile("prefs.bin", &reason) == FileResult::kError ? reason : QStringLiteral("not refused");
      });
  ASSERT_TRUE(child.limited && child.finished);
  EXPECT_EQ(child.text, "the file is too large for this file system (" + path + ")");
  EXPECT_EQ(vorrel::test::FileBytes(path), before);
  // One entry in the folder means that the failed save has left no half-written or temporary file
  // beside the old one.
  EXPECT_EQ(vorrel::test::FolderEntries(m_programDirectory.path()), QStringList{"prefs.bin"});
}

TEST_F(PreferenceStoreTest, FileFailuresAreReportedAndChangeNothingHalfRead) {
  Preferences p = Defaults();
  PreferenceStore store(p);
  EXPECT_EQ(store.ReadFromFile("missing.bin"), FileResult::kNotOpened);

  Preferences changed = Changed();
  ASSERT_EQ(PreferenceStore(changed).SaveToFile("whole.bin"), FileResult::kDone);
  QFile whole(m_programDirectory.filePath("whole.bin"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QFile cut(m_programDirectory.filePath("cut.bin"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  // The cut falls in the very last section, so everything before it can be read. The record must
  // still equal the defaults, which holds only if nothing is stored until the whole file has been
  // read.
  cut.write(bytes.left(bytes.size() - 1));  // the analysis group lacks its last byte
  cut.close();
  EXPECT_EQ(store.ReadFromFile("cut.bin"), FileResult::kError);
  EXPECT_EQ(p, Defaults());

  // Without a program directory there is nowhere to look, and both directions report that the file
  // was not opened. A directory that does not exist gives the same result for saving.
  vorrel::SetProgramDirectory(QString());
  EXPECT_EQ(store.ReadFromFile(PreferenceStore::kDefaultFileName), FileResult::kNotOpened);
  EXPECT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kNotOpened);
  vorrel::SetProgramDirectory(m_programDirectory.filePath("no-such-folder"));
  EXPECT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kNotOpened);
}

namespace {

// Puts the global default records back as they were after a test.
class ObjectDefaultsGuard {
 public:
  ObjectDefaultsGuard()
      : m_formats(vorrel::GetDefaultFormats()),
        m_texts(vorrel::DefaultBoxTexts::Global()),
        m_records{vorrel::DefaultFreeShapeFormat(),   vorrel::DefaultLineFormat(),
                  vorrel::DefaultGotoLineFormat(),    vorrel::DefaultFreeLineFormat(),
                  vorrel::DefaultFreePolygonFormat(), vorrel::DefaultDeploymentHeaderFormat()} {}
  ~ObjectDefaultsGuard() {
    vorrel::GetDefaultFormats() = m_formats;
    vorrel::DefaultBoxTexts::Global() = m_texts;
    // Copies back through the references that Record returns. Index i must mean the same record
    // here as in the constructor's list, or the globals would be swapped.
    for (int i = 0; i < 6; ++i) Record(i) = m_records[i];
  }
  // A copy would write the saved values back a second time, at whatever moment it was destroyed.
  ObjectDefaultsGuard(const ObjectDefaultsGuard&) = delete;
  ObjectDefaultsGuard& operator=(const ObjectDefaultsGuard&) = delete;

  // The records of image slots 4 to 9.
  static vorrel::ObjectFormat& Record(int i) {
    switch (i) {
      case 0:
        return vorrel::DefaultFreeShapeFormat();
      case 1:
        return vorrel::DefaultLineFormat();
      case 2:
        return vorrel::DefaultGotoLineFormat();
      case 3:
        return vorrel::DefaultFreeLineFormat();
      case 4:
        return vorrel::DefaultFreePolygonFormat();
      // Covers index 5, the last one the callers use; a larger index would also end up here.
      default:
        return vorrel::DefaultDeploymentHeaderFormat();
    }
  }

  // Every record in its stored form, slots 3 to 9 and 11.
  static std::vector<QByteArray> StoredForms() {
    // Entry 0 is slot 3, entries 1 to 6 are slots 4 to 9 and entry 7 is slot 11. The slot numbers
    // skip 10, the page grid, which is not part of this list.
    std::vector<QByteArray> forms{StoredForm(vorrel::GetDefaultFormats())};
    for (int i = 0; i < 6; ++i) forms.push_back(StoredForm(Record(i)));
    forms.push_back(StoredForm(vorrel::DefaultBoxTexts::Global()));
    return forms;
  }

  // Gives every record values of its own, different each time.
  static void Change(int seed) {
    vorrel::GetDefaultFormats().GetFormat(8).halfSize = {seed, 30};
    // Adding i gives neighbouring records different sizes: seed 100 yields 100 to 105. Two records
    // exchanged on the way would therefore show.
    for (int i = 0; i < 6; ++i) Record(i).halfSize = {seed + i, 7};
    vorrel::DefaultBoxTexts& texts = vorrel::DefaultBoxTexts::Global();
    // Comes before the write to entry 0, so that the seeded text is what remains in the table.
    texts.Load();
    texts[0].text = QStringLiteral("Mine %1").arg(seed);
  }

 private:
  vorrel::DefaultFormats m_formats;
  vorrel::DefaultBoxTexts m_texts;
  vorrel::ObjectFormat m_records[6];
};

}  // namespace

TEST_F(PreferenceStoreTest, ObjectDefaultsTravelThroughTheFileAndTheTree) {
  ObjectDefaultsGuard guard;
  Preferences p = Defaults();
  PreferenceStore store(p);

  // Three seeds tell the sources apart: 100 goes to the file, 200 to the tree, and 300 is in
  // memory before each read. Whichever values appear afterwards name their origin.
  ObjectDefaultsGuard::Change(100);
  const std::vector<QByteArray> inFile = ObjectDefaultsGuard::StoredForms();
  ASSERT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  ObjectDefaultsGuard::Change(200);
  const std::vector<QByteArray> inTree = ObjectDefaultsGuard::StoredForms();
  store.Save();

  ObjectDefaultsGuard::Change(300);
  ASSERT_EQ(store.ReadFromFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  EXPECT_EQ(ObjectDefaultsGuard::StoredForms(), inFile);
  EXPECT_EQ(vorrel::DefaultBoxTexts::Global()[0].text, "Mine 100");

  // Replaces what the file has just delivered, so the tree's values must really be loaded to
  // match.
  ObjectDefaultsGuard::Change(300);
  store.Load();
  EXPECT_EQ(ObjectDefaultsGuard::StoredForms(), inTree);
  EXPECT_EQ(vorrel::DefaultBoxTexts::Global().GetSize(), 19);
}

TEST_F(PreferenceStoreTest, AnAbsentSectionOfTheFileLeavesItsDefault) {
  ObjectDefaultsGuard guard;
  PreferenceStore store;
  ObjectDefaultsGuard::Change(100);
  const std::vector<QByteArray> inFile = ObjectDefaultsGuard::StoredForms();
  ASSERT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  {
    // Slot 5, the connector lines, marked absent.
    QFile file(m_programDirectory.filePath(PreferenceStore::kDefaultFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The image is the first block of the file, so slot 5 lies at byte 20. Four bytes of 0xff are
    // the number -1, the mark of an absent section.
    ASSERT_TRUE(file.seek(5 * 4));
    ASSERT_EQ(file.write(QByteArray(4, '\xff')), 4);
  }
  // New values in memory, so that a section left alone (200) differs from one that was read (100).
  ObjectDefaultsGuard::Change(200);
  const std::vector<QByteArray> changed = ObjectDefaultsGuard::StoredForms();
  ASSERT_EQ(store.ReadFromFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  const std::vector<QByteArray> read = ObjectDefaultsGuard::StoredForms();
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Entry 2 is the connector-line record.
    EXPECT_EQ(read[i], i == 2 ? changed[i] : inFile[i]) << i;
  }
}

TEST_F(PreferenceStoreTest, CustomColorsReplaceTheirEntriesUnlessWhite) {
  struct PaletteGuard {
    // Runs even when an assertion leaves the case early, so changed colours do not reach later
    // cases.
    ~PaletteGuard() { vorrel::ResetPalette(); }
  } palette;
  vorrel::SetPaletteColor(50, vorrel::RGB(9, 9, 9));
  PreferenceStore().Save();
  vorrel::ResetPalette();
  {
    RegistryKey key;
    ASSERT_TRUE(key.Open(kSettings));
    QByteArray colors;
    ASSERT_TRUE(key.ReadBinary("Custom Colors", colors));
    // The custom colours are the 16 palette entries from 48 to 63, at 4 bytes each. Entry 50 is
    // the third and therefore lies at byte 8; entry 51, left alone, is white.
    ASSERT_EQ(colors.size(), 64);
    EXPECT_EQ(colors.mid(8, 4).toHex(), "09090900");
    EXPECT_EQ(colors.mid(12, 4).toHex(), "ffffff00");
  }

  Archive stored;
  stored.WriteUInt32(vorrel::RGB(255, 255, 255));  // white: entry 48 stays
  stored.WriteUInt32(vorrel::RGB(1, 2, 3));
  stored.WriteUInt32(0x01000000u);  // no colour: entry 50 stays
  for (int i = 3; i < 16; ++i) stored.WriteUInt32(vorrel::RGB(i, 0, 0));
  Write(kSettings, [&](RegistryKey& k) { k.WriteBinary("Custom Colors", stored.Data()); });
  // Entries 48 and 50 get colours of their own first, so that "stays" can be told from "set to
  // white" or "reset".
  vorrel::SetPaletteColor(48, vorrel::RGB(7, 7, 7));
  vorrel::SetPaletteColor(50, vorrel::RGB(8, 8, 8));
  Preferences p;
  PreferenceStore(p).Load();
  EXPECT_EQ(vorrel::GetPaletteColor(48), vorrel::RGB(7, 7, 7));
  EXPECT_EQ(vorrel::GetPaletteColor(49), vorrel::RGB(1, 2, 3));
  EXPECT_EQ(vorrel::GetPaletteColor(50), vorrel::RGB(8, 8, 8));
  // The last stored number, i = 15, belongs to entry 48 + 15 = 63, which shows that the whole run
  // was taken.
  EXPECT_EQ(vorrel::GetPaletteColor(63), vorrel::RGB(15, 0, 0));

  // A value of another size is ignored as a whole.
  Write(kSettings, [&](RegistryKey& k) { k.WriteBinary("Custom Colors", stored.Data().left(60)); });
  vorrel::ResetPalette();
  PreferenceStore(p).Load();
  // Entry 49 would be (1, 2, 3) if the 15 complete colours of the shortened value had been used;
  // white is what the reset left.
  EXPECT_EQ(vorrel::GetPaletteColor(49), vorrel::RGB(255, 255, 255));
}

TEST_F(PreferenceStoreTest, DamagedPreferenceFilesNeverBreakReading) {
  // Some damaged files still read as done and then change the global records, which the guard puts
  // back.
  ObjectDefaultsGuard guard;
  Preferences p = Defaults();
  PreferenceStore store(p);
  ASSERT_EQ(store.SaveToFile("whole.bin"), FileResult::kDone);
  QFile whole(m_programDirectory.filePath("whole.bin"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();

  const auto readBack = [&](const QByteArray& data) {
    QFile file(m_programDirectory.filePath("damaged.bin"));
    // Neither loop below accepts this result, so a failure to write the test file cannot pass for
    // a refused one.
    if (!file.open(QIODevice::WriteOnly)) return FileResult::kNotOpened;
    file.write(data);
    file.close();
    return store.ReadFromFile("damaged.bin");
  };
  // Every byte of the headers and a spread of the rest set to all ones, and
  // cuts at many lengths: each read ends in a result.
  for (qsizetype at = 0; at < bytes.size(); at += at < 600 ? 1 : 13) {
    QByteArray damaged = bytes;
    damaged[at] = '\xff';
    const FileResult result = readBack(damaged);
    // One changed byte can still give a legal value, so both results are fine. The point is that
    // reading ends in one of them, without an escaping exception or a crash.
    EXPECT_TRUE(result == FileResult::kDone || result == FileResult::kError) << at;
  }
  for (qsizetype length = 0; length < bytes.size(); length += 97) {
    // The length stays below the full size, so each cut loses at least the last byte, and the
    // empty file is included. None of these may count as read.
    EXPECT_EQ(readBack(bytes.left(length)), FileResult::kError) << length;
  }
}

TEST_F(PreferenceStoreTest, TheDefaultPageGridTravelsInTheFileAndNewLayersTakeIt) {
  vorrel::PageGrid& grid = vorrel::DefaultPageGrid();
  // The grid is global; this copy goes back in the last line of the case.
  const vorrel::PageGrid saved = grid;
  grid.SetPageSize(612, 792);
  grid.SetGridSpacing(vorrel::Size(10, 12));
  grid.SetShowGrid(0);
  grid.SetShowPageBreaks(1);
  grid.SetColumnsRows(2, 3);
  const QByteArray chosen = StoredForm(grid);
  Preferences p = Defaults();
  PreferenceStore store(p);
  ASSERT_EQ(store.SaveToFile(PreferenceStore::kDefaultFileName), FileResult::kDone);

  // Wipes the chosen grid, so the equal bytes below must have come from the file.
  grid.SetDefaults();
  ASSERT_EQ(store.ReadFromFile(PreferenceStore::kDefaultFileName), FileResult::kDone);
  EXPECT_EQ(StoredForm(grid).toHex(), chosen.toHex());

  // Built only after the file was read, because a layer takes over the default grid when it is
  // constructed.
  vorrel::DiagramModel layer;
  EXPECT_EQ(StoredForm(layer.GetPageGrid()).toHex(), chosen.toHex());
  // The layer has the values of the default grid, but its grid must name the layer itself as
  // owner.
  EXPECT_EQ(layer.GetPageGrid().GetOwner(), &layer);
  grid = saved;
}

/*
 * Keeps the preferences in the registry and in a preference file. Tables of StoredValue join a
 * registry name to the field it fills. Loading lays stored values over defaults, so a missing or
 * refused value leaves its field alone. The defaults of new objects travel as one binary image,
 * and the default file steps in when the registry has no usable image. m_storedVersion passes
 * through these steps and may be replaced by what an image holds, and the global file version must
 * be current before an image is written.
 */
#include "engine/app/preference_store.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/app/object_defaults_image.h"
#include "engine/app/stored_log_font.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "engine/platform/archive.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/file_version.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/palette.h"
#include "engine/util/preference_version.h"
#include "engine/util/preferences.h"

#include <QFile>
#include <QtEndian>

#include <variant>
#include <vector>

namespace vorrel {

const QString PreferenceStore::kDefaultFileName = QStringLiteral("VORREL_DEFAULT_PREF.BIN");

namespace {

constexpr int kApplicationTitleId = 57344;
// The viewer's title, under which it keeps its own window state.
constexpr int kViewerTitleId = 465;
const char kRegistryKey[] = "KELMONT\\VORREL";

// Longest text taken from the tree; longer ones are not ours and keep the
// default.
constexpr qsizetype kMaxStoredTextLength = 4096;
// More rectangles than dialogs exist, and a bound on what a damaged count
// can make us read.
constexpr quint32 kMaxDialogRects = 1024;
// Four bytes of dialog number and the 16 bytes of its rectangle.
constexpr int kDialogRectRecordSize = 20;
constexpr int kFrameRectSize = 16;
// The image holds a few kilobytes; anything near this is damage.
constexpr quint32 kMaxObjectDefaultsLength = 1 << 20;
constexpr qint64 kMaxPreferenceFileSize = 4 << 20;

// One stored value and the field it fills; a check, when given, must accept
// the stored number for the field to take it.
struct StoredValue {
  const char* name;
  // The pointer type picks the registry form: text as a string, both integer widths as a DWORD, a
  // font or rectangle as binary. Changing a field's type therefore changes how its value is
  // stored.
  std::variant<QString*, qint32*, qint16*, LogFont*, Rect*> field;
  // Consulted on reading only; WriteValue stores the field as it stands.
  bool (*check)(qint64) = nullptr;
};

struct StoredKey {
  QString path;
  std::vector<StoredValue> values;
};

// Four little-endian 32-bit numbers in the order left, top, right, bottom, which RectFromBytes
// relies on.
QByteArray RectToBytes(const Rect& r) {
  QByteArray bytes(kFrameRectSize, '\0');
  const qint32 values[] = {r.left, r.top, r.right, r.bottom};
  for (int i = 0; i < 4; ++i) qToLittleEndian(values[i], bytes.data() + 4 * i);
  return bytes;
}

// p must point at 16 readable bytes; the callers check the length beforehand.
Rect RectFromBytes(const char* p) {
  return {qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4), qFromLittleEndian<qint32>(p + 8),
          qFromLittleEndian<qint32>(p + 12)};
}

// A value that is absent or refused leaves the field as it was. Numbers are checked in signed
// form, so 0xFFFFFFFF reaches the check as -1.
void ReadValue(const RegistryKey& key, const StoredValue& value) {
  const QString name = QString::fromLatin1(value.name);
  if (auto* text = std::get_if<QString*>(&value.field)) {
    QString read;
    if (key.ReadString(name, read) && read.size() <= kMaxStoredTextLength) **text = read;
  } else if (auto* number = std::get_if<qint32*>(&value.field)) {
    quint32 read = 0;
    if (key.ReadDword(name, read) && (!value.check || value.check(static_cast<qint32>(read))))
      **number = static_cast<qint32>(read);
  } else if (auto* shortNumber = std::get_if<qint16*>(&value.field)) {
    quint32 read = 0;
    if (key.ReadDword(name, read)) {
      // Only the low half counts: 0xFFFFFFFE gives 0xFFFE, which is -2.
      const auto low = static_cast<qint16>(read & 0xFFFFu);
      if (!value.check || value.check(low)) **shortNumber = low;
    }
  } else if (auto* font = std::get_if<LogFont*>(&value.field)) {
    QByteArray read;
    if (key.ReadBinary(name, read)) LogFontFromBytes(read, **font);
  } else if (auto* rect = std::get_if<Rect*>(&value.field)) {
    QByteArray read;
    if (key.ReadBinary(name, read) && read.size() == kFrameRectSize) **rect = RectFromBytes(read.constData());
  }
}

void WriteValue(RegistryKey& key, const StoredValue& value) {
  const QString name = QString::fromLatin1(value.name);
  if (auto* text = std::get_if<QString*>(&value.field)) {
    key.WriteString(name, **text);
  } else if (auto* number = std::get_if<qint32*>(&value.field)) {
    key.WriteDword(name, static_cast<quint32>(**number));
  } else if (auto* shortNumber = std::get_if<qint16*>(&value.field)) {
    // Sign-extended, as the 16-bit field reads back from its low half.
    key.WriteDword(name, static_cast<quint32>(static_cast<qint32>(**shortNumber)));
  } else if (auto* font = std::get_if<LogFont*>(&value.field)) {
    key.WriteBinary(name, LogFontToBytes(**font));
  } else if (auto* rect = std::get_if<Rect*>(&value.field)) {
    key.WriteBinary(name, RectToBytes(**rect));
  }
}

// Reads the keys in order; a key that cannot be opened ends the walk.
bool ReadKeys(const std::vector<StoredKey>& keys) {
  for (const StoredKey& stored : keys) {
    RegistryKey key;
    // Keys read before the failing one have already filled their fields; false tells the caller
    // that the walk was cut short.
    if (!key.Create(stored.path)) return false;
    for (const StoredValue& value : stored.values) ReadValue(key, value);
  }
  return true;
}

bool WriteKeys(const std::vector<StoredKey>& keys) {
  for (const StoredKey& stored : keys) {
    RegistryKey key;
    if (!key.Create(stored.path)) return false;
    for (const StoredValue& value : stored.values) WriteValue(key, value);
  }
  return true;
}

// prefs must end in a backslash, as the key names are appended to it directly. The returned table
// points into p, so it may be used only while p lives.
std::vector<StoredKey> MainKeys(const QString& prefs, Preferences& p) {
  GeneralPreferences& g = p.general;
  DirectoryPreferences& d = p.directories;
  OutlineAppearance& o = p.outline;
  EditorAppearance& e = p.editor;
  AnalysisPreferences& a = p.analysis;
  return {
      {prefs + "General",
       {{"Units", &g.units, IsValidUnits},
        {"Splitter Ratio", &g.splitterRatio, IsValidSplitterRatio},
        {"User Name", &g.userName},
        {"Company Name", &g.companyName},
        {"Email", &g.email},
        {"Show Welcome Dialog", &g.showWelcomeDialog},
        {"Show Dororevuri", &g.showDororevuri}}},
      {prefs + "Directories",
       {{"Temporary Files", &d.temporaryFiles},
        {"Vorrel Templates", &d.templates},
        {"ClipArt Files", &d.clipArt},
        {"NetscapeBookmarkLocation", &d.bookmarkLocation}}},
      {prefs + "Outline",
       {{"Show Box Numbers", &o.showBoxNumbers},
        {"Background Color", &o.backgroundColor},
        {"Font Color", &o.fontColor},
        {"Line Color", &o.lineColor},
        {"Font", &o.font}}},
      {prefs + "Editor",
       {{"Assign StartStop", &e.assignStartStop},
        {"Activate Macros", &e.activateMacros},
        {"Background Color", &e.backgroundColor},
        {"Font Color", &e.fontColor},
        {"Font", &e.font}}},
      {prefs + "Grid Control",
       {{"Background Color", &p.grid.backgroundColor}, {"Font Color", &p.grid.fontColor}, {"Font", &p.grid.font}}},
      {prefs + "Notes",
       {{"Background Color", &p.notes.backgroundColor}, {"Font Color", &p.notes.fontColor}, {"Font", &p.notes.font}}},
      {prefs + "Analysis",
       {{"Box Color", &a.boxColor}, {"Path Color", &a.pathColor}, {"Delay", &a.delay, IsValidAnimationDelay}}},
  };
}

std::vector<StoredKey> FtpKeys(const QString& prefs, FtpSettings& f) {
  return {{prefs + "FTP Settings",
           {{"Server", &f.server},
            {"Remote Dir", &f.remoteDirectory},
            {"User Name", &f.userName},
            {"Proxy Server", &f.proxyServer},
            {"Use Proxy", &f.useProxy},
            {"Overwrite Prompt", &f.overwritePrompt}}}};
}

// The settings that new layers take, kept in the default layer properties.
std::vector<StoredKey> AnalysisSettingsKeys(const QString& prefs, AnalysisSettings& a) {
  // Both subkeys use the names Clear Existing Paths and Use Start End Boxes, but for different
  // fields, so the path decides which one is meant.
  const QString settings = prefs + "Analysis\\Settings\\";
  return {
      {settings + "Analysis Settings",
       {{"All Layers", &a.AnalyzeAllLayers},
        {"Include Path", &a.PathMode},
        {"Clear Existing Paths", &a.ClearAnalysisPaths},
        {"Use Start End Boxes", &a.UseStartEndForPaths}}},
      {settings + "Simulation Settings",
       {{"Number of Runs", &a.RunCount},
        {"Number of Cycles per Run", &a.CyclesPerRun},
        {"Terminate On", &a.TerminateOn},
        {"Clear Existing Paths", &a.ClearSimulationPaths},
        {"Use Start End Boxes", &a.UseStartEndForRuns}}},
  };
}

// -1 when the value is missing.
qint32 ReadStoredVersion(const RegistryKey& key) {
  quint32 version = 0;
  return key.ReadDword(QStringLiteral("Version"), version) ? static_cast<qint32>(version) : -1;
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(GetPreferences()) {}

PreferenceStore::PreferenceStore(Preferences& preferences)
    : m_preferences(preferences), m_applicationKey(DefaultApplicationKey()) {}

QString PreferenceStore::DefaultApplicationKey() {
  // The last part of the path is the program title from the string table, so another title text
  // means another key.
  return QStringLiteral("Software\\") + QString::fromLatin1(kRegistryKey) + u'\\' +
         LoadResourceString(kApplicationTitleId);
}

// The trailing backslash lets callers append a subkey name; SettingsKey has none and is used as it
// is.
QString PreferenceStore::PreferencesKey() const { return m_applicationKey + QStringLiteral("\\Preferences\\"); }

QString PreferenceStore::SettingsKey() const { return m_applicationKey + QStringLiteral("\\Settings"); }

// Runs before the registry is read, since the readers touch a field only when a value was found.
// The analysis settings are reset too, though they live in the default model properties and not in
// the preferences.
void PreferenceStore::SetDefaults() {
  m_documentFrameState = 0;
  m_applicationFrameState = 0;
  m_applicationFrameRect = Rect();

  DirectoryPreferences& directories = m_preferences.directories;
  // An unset TEMP gives an empty path.
  directories.temporaryFiles = qEnvironmentVariable("TEMP");
  directories.templates = GetProgramDirectory() + QStringLiteral("/TEMPLATES");
  directories.clipArt = GetProgramDirectory() + QStringLiteral("/CLIPART");
  directories.bookmarkLocation.clear();

  LogFont font = MakeDefaultPreferenceFont();
  m_preferences.general.splitterRatio = kDefaultSplitterRatio;

  OutlineAppearance& outline = m_preferences.outline;
  // The outline takes the font at its default height; the local font is resized only afterwards,
  // for the editor, the grid and the notes.
  outline.font = font;
  outline.backgroundColor = kDefaultBackgroundColor;
  outline.fontColor = kDefaultFontColor;
  outline.showBoxNumbers = 1;
  outline.lineColor = kDefaultOutlineLineColor;

  // Every other view reads in 10 points.
  font.height = FontHeightOfPoints(10);
  EditorAppearance& editor = m_preferences.editor;
  editor.font = font;
  editor.backgroundColor = kDefaultBackgroundColor;
  editor.fontColor = kDefaultFontColor;
  editor.activateMacros = 1;
  editor.assignStartStop = 1;

  m_preferences.grid.font = font;
  m_preferences.grid.backgroundColor = kDefaultBackgroundColor;
  m_preferences.grid.fontColor = kDefaultFontColor;
  m_preferences.notes.font = font;
  m_preferences.notes.backgroundColor = kDefaultBackgroundColor;
  m_preferences.notes.fontColor = kDefaultFontColor;

  AnalysisPreferences& analysis = m_preferences.analysis;
  analysis.boxColor = kDefaultPathBoxColor;
  analysis.pathColor = kDefaultPathColor;
  analysis.showPath = 1;
  analysis.delay = kDefaultAnimationDelay;
  DefaultModelProperties().analysisSettings = AnalysisSettings();
}

void PreferenceStore::Load() {
  SetDefaults();
  {
    RegistryKey defaults;
    m_storedVersion = defaults.Create(PreferencesKey() + "Defaults") ? ReadStoredVersion(defaults) : -1;
  }
  // Kept apart because m_storedVersion can be replaced while the object defaults are read and is
  // set again at the end of Load.
  m_registryVersion = m_storedVersion;
  SetPreferenceVersion(m_registryVersion);
  // With a stored version below kDialogRectsVersion the rectangles are not looked at; a missing
  // version counts as -1.
  if (m_storedVersion >= kDialogRectsVersion) LoadDialogRects();
  LoadMainValues();
  // Follows the main values, because a fallback to the default file also brings view appearances,
  // which then replace those just read.
  LoadObjectDefaults();
  LoadCustomColors();
  LoadFtpSettings();
  // Comes after the object defaults: these replace the default model properties as a whole record,
  // in which the analysis settings are kept, so settings found here have the last word.
  LoadAnalysisSettings();
  // Later images carry this number in slot 1 until reading a file brings another.
  m_storedVersion = kLoadedVersion;
}

void PreferenceStore::Save() {
  // Reading an older image leaves its file version current, so it is set anew before
  // SaveObjectDefaults writes and records it.
  SetFileVersion(kCurrentFileVersion);
  SaveMainValues();
  SaveDialogRects();
  SaveObjectDefaults();
  SaveCustomColors();
  SaveFtpSettings();
  SaveAnalysisSettings();
}

void PreferenceStore::ReadFrameState(const RegistryKey& key) {
  // The names here and in WriteFrameState must match, as these three values have no shared table.
  ReadValue(key, {"AppFrameState", &m_applicationFrameState});
  ReadValue(key, {"AppFrameSize", &m_applicationFrameRect});
  ReadValue(key, {"DocFrameState", &m_documentFrameState});
}

void PreferenceStore::WriteFrameState(RegistryKey& key) {
  WriteValue(key, {"AppFrameState", &m_applicationFrameState});
  WriteValue(key, {"AppFrameSize", &m_applicationFrameRect});
  WriteValue(key, {"DocFrameState", &m_documentFrameState});
}

bool PreferenceStore::LoadMainValues() {
  {
    RegistryKey key;
    if (!key.Create(PreferencesKey())) return false;
    ReadFrameState(key);
  }
  return ReadKeys(MainKeys(PreferencesKey(), m_preferences));
}

void PreferenceStore::SaveMainValues() {
  {
    RegistryKey key;
    if (!key.Create(PreferencesKey())) return;
    WriteFrameState(key);
  }
  WriteKeys(MainKeys(PreferencesKey(), m_preferences));
}

QString PreferenceStore::ViewerApplicationKey() {
  return QStringLiteral("Software\\") + QString::fromLatin1(kRegistryKey) + u'\\' + LoadResourceString(kViewerTitleId);
}

QString PreferenceStore::FrameStateKey() const {
  // Other builds share the key of the main values, so LoadMainValues reads the same three frame
  // values there.
  if (!IsViewerBuild()) return PreferencesKey();
  return ViewerApplicationKey() + QStringLiteral("\\Preferences\\");
}

void PreferenceStore::LoadFrameState() {
  RegistryKey key;
  if (key.Create(FrameStateKey())) ReadFrameState(key);
}

void PreferenceStore::SaveFrameState() {
  RegistryKey key;
  if (key.Create(FrameStateKey())) WriteFrameState(key);
}

void PreferenceStore::LoadViewerSettings() {
  AnalysisPreferences& a = m_preferences.analysis;
  // These fill the colour and delay fields that LoadMainValues takes from the Analysis subkey, so
  // whichever runs last decides. Splitter Ratio lies in the Preferences key itself here and is
  // another value than the one under General.
  ReadKeys({{PreferencesKey(),
             {{"Viewer Box Color", &a.boxColor},
              {"Viewer Path Color", &a.pathColor},
              {"Viewer Show Path", &a.showPath},
              {"Viewer Delay", &a.delay, IsValidAnimationDelay},
              {"Splitter Ratio", &a.viewerSplitterRatio, IsValidSplitterRatio}}}});
}

void PreferenceStore::SaveViewerSettings() {
  AnalysisPreferences& a = m_preferences.analysis;
  WriteKeys({{PreferencesKey(),
              {{"Viewer Box Color", &a.boxColor},
               {"Viewer Path Color", &a.pathColor},
               {"Viewer Show Path", &a.showPath},
               {"Viewer Delay", &a.delay},
               {"Splitter Ratio", &a.viewerSplitterRatio}}}});
}

void PreferenceStore::LoadDialogRects() {
  RegistryKey key;
  if (!key.Create(SettingsKey())) return;
  // A missing count stays 0, which only an empty record value can match.
  quint32 count = 0;
  key.ReadDword(QStringLiteral("DialogStateSize"), count);
  if (count > kMaxDialogRects) return;
  QByteArray records;
  if (!key.ReadBinary(QStringLiteral("Dialogs State"), records)) return;
  // The length has to agree exactly, 3 rectangles with 60 bytes; otherwise none is taken. After
  // this check each step of the loop has a full record.
  if (records.size() != static_cast<qsizetype>(count) * kDialogRectRecordSize) return;
  DialogRectMap& map = GetDialogRectMap();
  for (qsizetype at = 0; at < records.size(); at += kDialogRectRecordSize) {
    const char* record = records.constData() + at;
    map[qFromLittleEndian<qint32>(record)] = RectFromBytes(record + 4);
  }
}

void PreferenceStore::SaveDialogRects() {
  RegistryKey key;
  if (!key.Create(SettingsKey())) return;
  const DialogRectMap& map = GetDialogRectMap();
  QByteArray records;
  records.reserve(map.GetCount() * kDialogRectRecordSize);
  for (const auto& [dialog, rect] : map.Entries()) {
    char id[4];
    qToLittleEndian(static_cast<qint32>(dialog), id);
    records.append(id, 4);
    records.append(RectToBytes(rect));
  }
  // LoadDialogRects compares this count with the length of the records, so both must come from the
  // same state of the map.
  key.WriteDword(QStringLiteral("DialogStateSize"), static_cast<quint32>(map.GetCount()));
  key.WriteBinary(QStringLiteral("Dialogs State"), records);
}

bool PreferenceStore::LoadObjectDefaults() {
  QByteArray image;
  {
    RegistryKey key;
    if (!key.Create(PreferencesKey() + "Defaults")) return false;
    quint32 fileVersion = 0;
    quint32 length = 0;
    // The tests run left to right and stop at the first that fails. Length is an upper bound, so a
    // shorter image passes. File Version only has to be present, as the sections are read at the
    // version in slot 0 of the image.
    const bool usable =
        ReadStoredVersion(key) >= kObjectDefaultsVersion &&
        key.ReadDword(QStringLiteral("File Version"), fileVersion) && key.ReadDword(QStringLiteral("Length"), length) &&
        length > 0 && length <= kMaxObjectDefaultsLength && key.ReadBinary(QStringLiteral("Object Defaults"), image) &&
        image.size() <= static_cast<qsizetype>(length);
    // An image may have been fetched before the last test failed, so it is dropped here, and
    // emptiness alone tells the next step.
    if (!usable) image.clear();
  }
  if (!image.isEmpty()) {
    try {
      Archive ar(image);
      // Takes m_storedVersion by reference; slot 1 of the image replaces it unless it is -1.
      ReadObjectDefaults(ar, m_storedVersion);
      return true;
    } catch (const ArchiveError&) {
      // A damaged value counts as none: the default file serves instead.
    }
  }
  // A failed read has changed no record, so the default file starts from the values loaded so far.
  // The version is set first because the file may replace it; without a file it stays
  // kLoadedVersion.
  m_storedVersion = kLoadedVersion;
  ReadFromFile(kDefaultFileName);
  // False tells that the registry image was not used, even if the default file was read.
  return false;
}

void PreferenceStore::SaveObjectDefaults() {
  Archive ar;
  WriteObjectDefaults(ar, m_storedVersion);
  RegistryKey key;
  if (!key.Create(PreferencesKey() + "Defaults")) return;
  key.WriteDword(QStringLiteral("File Version"), static_cast<quint32>(GetFileVersion()));
  // This is the number LoadObjectDefaults tests before it touches the image; it is not the one in
  // slot 1, which is m_storedVersion.
  key.WriteDword(QStringLiteral("Version"), static_cast<quint32>(kSavedVersion));
  key.WriteDword(QStringLiteral("Length"), static_cast<quint32>(ar.GetLength()));
  if (ar.GetLength() > 0) key.WriteBinary(QStringLiteral("Object Defaults"), ar.Data());
}

void PreferenceStore::LoadCustomColors() {
  RegistryKey key;
  if (!key.Create(SettingsKey())) return;
  QByteArray colors;
  if (!key.ReadBinary(QStringLiteral("Custom Colors"), colors) || colors.size() != kCustomColorCount * 4) return;
  // White is what an unused custom entry holds; it never replaces one. A
  // value with its high byte set is no colour.
  const COLORREF white = GetPaletteColor(kPaletteWhite);
  constexpr COLORREF kFlagByte = 0xFF000000u;
  for (int i = 0; i < kCustomColorCount; ++i) {
    const auto color = qFromLittleEndian<quint32>(colors.constData() + 4 * i);
    if (color != white && (color & kFlagByte) == 0) SetPaletteColor(kFirstCustomColor + i, color);
  }
}

// Writes every custom entry, white ones included; LoadCustomColors passes over those.
void PreferenceStore::SaveCustomColors() {
  RegistryKey key;
  if (!key.Create(SettingsKey())) return;
  QByteArray colors(kCustomColorCount * 4, '\0');
  for (int i = 0; i < kCustomColorCount; ++i)
    qToLittleEndian<quint32>(GetPaletteColor(kFirstCustomColor + i), colors.data() + 4 * i);
  key.WriteBinary(QStringLiteral("Custom Colors"), colors);
}

void PreferenceStore::LoadFtpSettings() { ReadKeys(FtpKeys(PreferencesKey(), m_preferences.ftp)); }

void PreferenceStore::SaveFtpSettings() { WriteKeys(FtpKeys(PreferencesKey(), m_preferences.ftp)); }

void PreferenceStore::LoadAnalysisSettings() {
  ReadKeys(AnalysisSettingsKeys(PreferencesKey(), DefaultModelProperties().analysisSettings));
}

void PreferenceStore::SaveAnalysisSettings() {
  WriteKeys(AnalysisSettingsKeys(PreferencesKey(), DefaultModelProperties().analysisSettings));
}

PreferenceStore::FileResult PreferenceStore::SaveToFile(const QString& name, QString* reason) {
  const QString directory = GetProgramDirectory();
  // Without a program directory nothing is tried and reason stays untouched.
  if (directory.isEmpty()) return FileResult::kNotOpened;
  const QString path = directory + u'/' + name;
  // The whole content is built in memory before the file is touched.
  const FileWriteResult written = WriteWholeFile(path, WriteToBytes());
  if (written.Written()) return FileResult::kDone;
  if (reason) *reason = DescribeWriteFailure(written, path);
  // A program directory that is gone is the one quiet case; a file the user
  // asked for that could not be written is always reported.
  return written.failure == FileWriteFailure::kNoFolder ? FileResult::kNotOpened : FileResult::kError;
}

PreferenceStore::FileResult PreferenceStore::ReadFromFile(const QString& name) {
  const QString directory = GetProgramDirectory();
  if (directory.isEmpty()) return FileResult::kNotOpened;
  QFile file(directory + u'/' + name);
  if (!file.open(QIODevice::ReadOnly)) return FileResult::kNotOpened;
  if (file.size() > kMaxPreferenceFileSize) return FileResult::kError;
  const QByteArray data = file.readAll();
  // readAll hands back what it has even on an error, so the error state is asked separately.
  if (file.error() != QFileDevice::NoError) return FileResult::kError;
  return ReadFromBytes(data);
}

QByteArray PreferenceStore::WriteToBytes() {
  // The sections are written in the current form, so the image must say so
  // even right after an older one was read.
  SetFileVersion(kCurrentFileVersion);
  Archive ar;
  WriteObjectDefaults(ar, m_storedVersion);
  // Follows directly on the first block in the same archive, so its slots count from the start of
  // the file and not from its own header.
  WriteViewAppearance(ar, m_preferences, m_storedVersion);
  return ar.Data();
}

PreferenceStore::FileResult PreferenceStore::ReadFromBytes(const QByteArray& data) {
  if (data.size() > kMaxPreferenceFileSize) return FileResult::kError;
  try {
    Archive ar(data);
    ReadObjectDefaults(ar, m_storedVersion);
    // Begins where the first block's last section ended. The object defaults are already in place
    // by then, as each block is taken as a unit of its own.
    ReadViewAppearance(ar, m_preferences, m_storedVersion);
  } catch (const ArchiveError&) {
    return FileResult::kError;
  }
  return FileResult::kDone;
}

}  // namespace vorrel

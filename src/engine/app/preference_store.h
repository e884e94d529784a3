#pragma once

// Keeps the preferences across runs: fills the preference record with its
// defaults, loads it from the configuration tree at start-up, saves it at
// shut-down, and writes or reads whole preference sets as a preference file.
// It also holds the window state that belongs to the application rather than
// to the user's taste. The application object owns the one store.

#include "engine/platform/geometry.h"
#include "engine/util/preference_version.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

class RegistryKey;
struct Preferences;

class PreferenceStore {
 public:
  // The preference version Save writes, and the one Load ends with.
  static constexpr qint32 kSavedVersion = kSavedPreferenceVersion;
  static constexpr qint32 kLoadedVersion = 10;
  // From these stored versions on, the dialog rectangles and the object
  // defaults are read from the tree.
  static constexpr qint32 kDialogRectsVersion = 9;
  static constexpr qint32 kObjectDefaultsVersion = 10;

  // The preference file of the menu commands and of start-up's fallback.
  static const QString kDefaultFileName;
  // The messages the caller shows when a preference file fails.
  static constexpr int kSaveToFileErrorId = 39210;
  static constexpr int kReadFromFileErrorId = 39211;

  enum class FileResult { kDone, kNotOpened, kError };

  // Works on the process's preference record, or on the one given (tests).
  PreferenceStore();
  explicit PreferenceStore(Preferences& preferences);

  // The key under the user's tree that holds the application's values:
  // "Software\<registry key>\<application title>". The viewer program
  // points it at its own title.
  const QString& GetApplicationKey() const { return m_applicationKey; }
  // The main program's key, which its recent files and tips share.
  static QString DefaultApplicationKey();
  // The viewer's own key, which its window state and recent files use.
  static QString ViewerApplicationKey();
  void SetApplicationKey(const QString& key) { m_applicationKey = key; }

  // Resets the window state and every preference that has a reset default;
  // the user's name, company, e-mail, units, launch switches and FTP settings
  // keep their values.
  void SetDefaults();

  // Start-up: defaults, then whatever the tree holds that is well formed;
  // the object defaults come from the default preference file when the tree
  // has none usable.
  void Load();
  // Shut-down: the whole record back into the tree.
  void Save();

  // The three window values only (the viewer's use), under FrameStateKey.
  void LoadFrameState();
  void SaveFrameState();
  // The viewer's four values, under the preferences key of the viewer's own
  // application key.
  void LoadViewerSettings();
  void SaveViewerSettings();

  // The object defaults and the view appearances to and from a file of this
  // name in the program directory. kNotOpened, which is not reported, when
  // there is no program directory or no such file to read; the caller
  // reports kError, and for a save adds the reason with the path given in
  // reason (the old file is then unchanged).
  FileResult SaveToFile(const QString& name, QString* reason = nullptr);
  FileResult ReadFromFile(const QString& name);
  // The same preference set as the bytes of a preference file, for
  // containers that hand it over in memory; kError for bytes that are not
  // one.
  QByteArray WriteToBytes();
  FileResult ReadFromBytes(const QByteArray& data);

  qint32 GetDocumentFrameState() const { return m_documentFrameState; }
  void SetDocumentFrameState(qint32 state) { m_documentFrameState = state; }
  qint32 GetApplicationFrameState() const { return m_applicationFrameState; }
  void SetApplicationFrameState(qint32 state) { m_applicationFrameState = state; }
  const Rect& GetApplicationFrameRect() const { return m_applicationFrameRect; }
  void SetApplicationFrameRect(const Rect& rect) { m_applicationFrameRect = rect; }

  // The version of the preference data last loaded; kLoadedVersion once
  // loading has ended.
  qint32 GetStoredVersion() const { return m_storedVersion; }
  void SetStoredVersion(qint32 version) { m_storedVersion = version; }
  // The "Version" value the tree held at start-up (-1 when none); readers
  // of records that grew a field with version 11 consult it.
  qint32 GetRegistryVersion() const { return m_registryVersion; }

  // Key paths under the user's tree.
  QString PreferencesKey() const;
  QString SettingsKey() const;
  // The window state's key: the preferences key, but in the viewer the one
  // of the viewer's own title, so that the two programs keep their windows
  // apart while sharing the other values.
  QString FrameStateKey() const;

 private:
  bool LoadMainValues();
  void SaveMainValues();
  void LoadDialogRects();
  void SaveDialogRects();
  bool LoadObjectDefaults();
  void SaveObjectDefaults();
  void LoadCustomColors();
  void SaveCustomColors();
  void LoadFtpSettings();
  void SaveFtpSettings();
  void LoadAnalysisSettings();
  void SaveAnalysisSettings();
  void ReadFrameState(const RegistryKey& key);
  void WriteFrameState(RegistryKey& key);

  Preferences& m_preferences;
  QString m_applicationKey;
  qint32 m_documentFrameState = 0;
  qint32 m_applicationFrameState = 0;
  Rect m_applicationFrameRect;
  qint32 m_storedVersion = 0;
  qint32 m_registryVersion = -1;
};

}  // namespace vorrel

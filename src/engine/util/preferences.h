#pragma once

// The user's preferences: one record for the whole process, filled at
// start-up from the configuration tree and written back at shut-down by
// PreferenceStore. Colours are indexes into the 64-entry colour palette,
// turned into colours only when drawing; fonts are whole LogFont records.

#include "engine/platform/log_font.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

// Units in which the length fields of dialogs show their values.
enum PreferenceUnits : qint16 { kUnitsInches = 0, kUnitsCentimeters = 1, kUnitsPoints = 2 };

// Palette indexes of the built-in appearance: black text on white, light
// grey outline lines, a red box on a blue path while the analyzer animates.
inline constexpr qint32 kDefaultBackgroundColor = 47;
inline constexpr qint32 kDefaultFontColor = 40;
inline constexpr qint32 kDefaultOutlineLineColor = 45;
inline constexpr qint32 kDefaultPathBoxColor = 8;
inline constexpr qint32 kDefaultPathColor = 28;
inline constexpr qint32 kDefaultAnimationDelay = 20;

// A splitter ratio is a share of a frame's width in units of 1/100000.
inline constexpr qint32 kSplitterRatioWhole = 100000;
inline constexpr qint32 kDefaultSplitterRatio = 50000;

// Stored values outside these ranges are not taken: a splitter ratio from 0
// to the whole width, one of the three units, a delay of at most a minute.
inline constexpr qint32 kMaxAnimationDelay = 6000;
constexpr bool IsValidSplitterRatio(qint64 ratio) { return ratio >= 0 && ratio <= kSplitterRatioWhole; }
constexpr bool IsValidUnits(qint64 units) { return units >= kUnitsInches && units <= kUnitsPoints; }
constexpr bool IsValidAnimationDelay(qint64 delay) { return delay >= 0 && delay <= kMaxAnimationDelay; }

struct GeneralPreferences {
  QString userName;
  QString companyName;
  QString email;
  qint16 units = kUnitsInches;
  qint32 showWelcomeDialog = 1;
  // Set while the Dororevuri tool window is open, so it reopens at start-up.
  qint32 showDororevuri = 1;
  qint32 splitterRatio = kDefaultSplitterRatio;

  friend bool operator==(const GeneralPreferences&, const GeneralPreferences&) = default;
};

struct DirectoryPreferences {
  QString temporaryFiles;
  QString templates;
  QString clipArt;
  QString bookmarkLocation;

  friend bool operator==(const DirectoryPreferences&, const DirectoryPreferences&) = default;
};

struct OutlineAppearance {
  qint32 showBoxNumbers = 0;
  qint32 backgroundColor = 0;
  qint32 fontColor = 0;
  qint32 lineColor = 0;
  LogFont font;

  friend bool operator==(const OutlineAppearance&, const OutlineAppearance&) = default;
};

struct EditorAppearance {
  qint32 assignStartStop = 0;
  // The Editor's shorthand characters "?", ":" and "\".
  qint32 activateMacros = 0;
  qint32 backgroundColor = 0;
  qint32 fontColor = 0;
  LogFont font;

  friend bool operator==(const EditorAppearance&, const EditorAppearance&) = default;
};

// The grids of the Data view and the notes windows look alike.
struct TextAppearance {
  qint32 backgroundColor = 0;
  qint32 fontColor = 0;
  LogFont font;

  friend bool operator==(const TextAppearance&, const TextAppearance&) = default;
};
using GridAppearance = TextAppearance;
using NotesAppearance = TextAppearance;

// The analyzer's animation. The path-generation and simulation settings
// that new layers take over are those of DefaultModelProperties.
struct AnalysisPreferences {
  qint32 boxColor = kDefaultPathBoxColor;
  qint32 pathColor = kDefaultPathColor;
  // Whether the viewer shows the current path.
  qint32 showPath = 1;
  // Pause between animation steps, in units of 10 ms.
  qint32 delay = kDefaultAnimationDelay;
  qint32 viewerSplitterRatio = kDefaultSplitterRatio;

  friend bool operator==(const AnalysisPreferences&, const AnalysisPreferences&) = default;
};

// The upload of published pages. There is deliberately no password here: it
// is asked for each upload and never kept.
struct FtpSettings {
  QString server;
  QString remoteDirectory;
  QString userName;
  QString proxyServer;
  qint32 useProxy = 0;
  qint32 overwritePrompt = 0;

  friend bool operator==(const FtpSettings&, const FtpSettings&) = default;
};

struct Preferences {
  // The user, company and e-mail defaults; the appearances have no values
  // until PreferenceStore::SetDefaults runs.
  Preferences();

  GeneralPreferences general;
  DirectoryPreferences directories;
  OutlineAppearance outline;
  EditorAppearance editor;
  GridAppearance grid;
  NotesAppearance notes;
  AnalysisPreferences analysis;
  FtpSettings ftp;

  friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The one record of the process.
Preferences& GetPreferences();

// The logged-on user's name, at most 255 characters.
QString GetLogonUserName();

// The font every appearance starts from: the program's default font (8
// points at 96 dots per inch, weight 400) with the face "Arial".
LogFont MakeDefaultPreferenceFont();

// The font height of a size in points at 96 dots per inch (negative: the
// character height without internal leading).
qint32 FontHeightOfPoints(int points);

}  // namespace vorrel

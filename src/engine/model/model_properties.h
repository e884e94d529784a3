#pragma once

// The properties of one layer: direction, the minimum distances of layout
// and routing, Automatic Pagination, the default splitter position and zoom,
// the characters at which box text may break, the analysis settings, the box
// numbering settings and the background fill. The Diagram Properties dialog
// and undo work on copies; the preferences keep one as the defaults of new
// layers (DefaultModelProperties); the layer stores it as its properties
// section.

#include "engine/model/box_numbering_format.h"
#include "engine/model/fill_info.h"
#include "engine/platform/geometry.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;

// Flags 0 to 6 stand for "&", "\", ":", "!", ".", "?" and ";": a character
// whose flag is 0 breaks box text. Flags 7 to 13 are display switches kept
// with them.
struct BreakCharacterFlags {
  static constexpr int kCount = 14;
  static constexpr int kCharacterCount = 7;
  static constexpr char16_t kCharacters[kCharacterCount] = {u'&', u'\\', u':', u'!', u'.', u'?', u';'};

  BreakCharacterFlags() { flags.fill(1); }
  // The characters whose flag is 0, in the order above.
  QString GetCharacters() const;

  friend bool operator==(const BreakCharacterFlags&, const BreakCharacterFlags&) = default;

  std::array<qint32, kCount> flags;
};

// What a path generation and a simulation run of the layer are asked for,
// as the Analysis & Simulation Settings dialog edits them. The nine values
// are stored in this order wherever the block is copied.
struct AnalysisSettings {
  static constexpr int kCount = 9;

  friend bool operator==(const AnalysisSettings&, const AnalysisSettings&) = default;

  // 1: path generation starts from every layer; 0: the current layer only.
  qint32 AnalyzeAllLayers = 1;
  // GenerationRequest::Mode.
  qint32 PathMode = 0;
  qint32 ClearAnalysisPaths = 1;
  qint32 UseStartEndForPaths = 1;
  qint32 RunCount = 1;
  qint32 CyclesPerRun = 1;
  // SimulationRequest::TerminateOn.
  qint32 TerminateOn = 0;
  qint32 ClearSimulationPaths = 1;
  qint32 UseStartEndForRuns = 1;
};

// The values of the block in their stored order.
inline constexpr std::array<qint32 AnalysisSettings::*, AnalysisSettings::kCount> kAnalysisSettingsFields = {
    &AnalysisSettings::AnalyzeAllLayers,   &AnalysisSettings::PathMode,
    &AnalysisSettings::ClearAnalysisPaths, &AnalysisSettings::UseStartEndForPaths,
    &AnalysisSettings::RunCount,           &AnalysisSettings::CyclesPerRun,
    &AnalysisSettings::TerminateOn,        &AnalysisSettings::ClearSimulationPaths,
    &AnalysisSettings::UseStartEndForRuns,
};

// The properties record of files from version 6290 up to 6313.
struct OldModelProperties {
  qint32 direction = 0;
  qint32 automaticPagination = 0;
  Size boxDistance;
  Size gotoLineDistance;
  qint32 hideAutomaticGotoLines = 0;
  qint32 backgroundColour = 0;
  std::array<qint32, BreakCharacterFlags::kCount> breakFlags{};

  // Reads the form of the current file version into a record whose flags
  // hold what the layer had, so that flags an old file lacks keep them.
  void Read(Archive& ar);
  // Values outside what the record allows: automatic pagination becomes 0,
  // character flags 1, the further flags -1 (not taken).
  void Clamp();
};

class ModelProperties {
 public:
  static constexpr Size kDefaultBoxDistance{23, 23};
  static constexpr Size kDefaultGotoLineDistance{13, 13};
  static constexpr qint32 kDefaultBackgroundColour = 47;
  static constexpr qint32 kDefaultZoom = 50;
  static constexpr float kDefaultSplitterPosition = 0.5f;
  static constexpr qint32 kDefaultLineOffset1 = 2;
  static constexpr qint32 kDefaultLineOffset2 = 3;
  // Files up to this version store the old record; later ones up to the
  // version before kFirstCurrentVersion store one that is not read.
  static constexpr int kLastOldFormVersion = 6313;
  static constexpr int kFirstCurrentVersion = 6319;
  static constexpr int kFirstBreakFlagsVersion = 6298;
  static constexpr int kFirstFurtherFlagsVersion = 6300;
  // The splitter and zoom values are stored from this version on, and read
  // only when the preferences are newer than kLastPreferenceVersionWithout.
  static constexpr int kFirstSplitterVersion = 6329;
  static constexpr qint32 kLastPreferenceVersionWithout = 10;

  ModelProperties() { SetDefaults(); }

  void SetDefaults();
  // From the defaults of new layers (DefaultModelProperties).
  void ResetFromPreferences();
  // Everything but the default zoom and splitter position, which come from
  // source too but are named apart because the dialogs of defaults set them.
  void CopyDefaults(const ModelProperties& source);
  // Appends the characters whose flag is 0 to the array.
  void GetBreakCharacters(QStringList& out) const;
  void ApplyOldForm(const OldModelProperties& old);

  // The current form, steps 1 to 8.
  void Write(Archive& ar) const;
  // Reads by the current file version and the preference version
  // (GetPreferenceVersion). A record the version does not hold stays as it is.
  void Read(Archive& ar);
  // The same with the preference version given.
  void Read(Archive& ar, qint32 preferenceVersion);

  bool IsHorizontal() const { return direction == 1 || direction == 3; }

  friend bool operator==(const ModelProperties&, const ModelProperties&) = default;

  // 0 top to bottom, 1 right to left, 2 bottom to top, 3 left to right.
  qint32 direction;
  qint32 automaticPagination;
  qint32 previousDirection;
  // Distances with which the line list spreads lines that meet a box side.
  qint32 lineOffset1;
  qint32 lineOffset2;
  Size boxDistance;
  Size gotoLineDistance;
  // Palette index of the page background while the fill is off.
  qint32 backgroundColour;
  qint32 hideAutomaticGotoLines;
  qint32 defaultZoom;
  float defaultSplitterPosition;
  qint32 splitterSetting1;
  qint32 splitterSetting2;
  BreakCharacterFlags breakCharacters;
  AnalysisSettings analysisSettings;
  BoxNumberingSettings boxNumbering;
  FillInfo backgroundFill;
  qint32 fillOn;
  // With the fill on: 1 one fill over the whole diagram, 0 one per page.
  qint32 fillWholeDiagram;
};

Archive& operator<<(Archive& ar, const ModelProperties& properties);
Archive& operator>>(Archive& ar, ModelProperties& properties);

}  // namespace vorrel

#pragma once

// Gives a diagram built from an old release file (".vrl") the look its
// style file (".sty", beside it) kept: settings, fonts, box records and line
// records, matched to the layer's boxes and lines by their order.

#include "engine/platform/log_font.h"

#include <QString>

#include <array>
#include <vector>

namespace vorrel {

class DiagramModel;

class StyleFileImport {
 public:
  enum Status { kOk = 0, kFailed = -1 };

  // One box record, widened to the full form.
  struct BoxRecord {
    quint16 width = 48;
    quint16 height = 24;
    quint8 shapeCode = 0;
    quint8 styleByte = 0;
    quint16 oldShape = 0;
    quint16 colours = 0;
    quint8 flags = 0;
    quint8 font = 0;
    quint16 alignment = 0;
  };
  struct LineRecord {
    quint16 style = 0;
  };
  // The fields of the settings record that the import applies.
  struct Settings {
    quint16 fileKind = 0;
    quint16 direction = 0;
    quint16 noBoxRecords = 0;
    qint16 horizontalDistance = 0;
    quint16 verticalDistance = 0;
    quint16 gotoLineDistance = 0;
    LogFont titleFont;
  };

  static constexpr int kFontRecordCount = 16;

  // The style file is the old release file's path with ".sty" for its
  // extension. The status is kFailed when there is no such file.
  StyleFileImport(const QString& releaseFilePath, DiagramModel* model);

  // Reads the file and applies it; the status tells the result. Settings
  // already applied stay when a later read fails.
  void Run();
  int GetStatus() const { return m_status; }
  const QString& GetPath() const { return m_path; }

 private:
  bool ReadHeaderAndSettings();
  bool ReadFontsAndBoxRecords();
  bool ReadLineRecords();
  void ApplySettings();
  void ApplyBoxRecords();
  void ApplyLineRecords();
  void CleanUpShapes();

  int m_status = kFailed;
  DiagramModel* m_model = nullptr;
  QString m_path;
  Settings m_settings;
  std::array<LogFont, kFontRecordCount> m_fonts;
  bool m_fontsRead = false;
  std::vector<BoxRecord> m_boxRecords;
  std::vector<LineRecord> m_lineRecords;
  int m_boxCount = 0;
};

}  // namespace vorrel

#pragma once

// What the user chose for a step-table export: the columns in their order,
// the layer scope, the Version text and the four keywords.

#include <QString>

#include <vector>

namespace vorrel {

// The columns a step table can hold; the values are what the settings
// store and the dialog carries as item data.
enum StepTableColumn : unsigned char {
  kColumnDocumentName = 0,
  kColumnVersion = 1,
  kColumnStep = 2,
  kColumnBoxText = 3,
  kColumnParent = 4,
  kColumnOptions = 5,
  kColumnNumOptions = 6,
  kColumnAttachments = 7,
  kColumnLayer = 8,
  kColumnColor = 9,
  kColumnPosition = 10,
  kColumnShape = 11,
  kColumnBlank = 12,
};
inline constexpr int kStepTableColumnCount = 13;

// The header name of a column.
QString StepTableColumnName(int code);

struct ExportSettings {
  std::vector<unsigned char> columns{kColumnDocumentName};
  int allLayers = 0;
  QString version = QStringLiteral("VERSION");
  QString continueKeyword = QStringLiteral("CONTINUE");
  QString stepKeyword = QStringLiteral("STEP");
  QString startKeyword = QStringLiteral("START");
  QString optionKeyword = QStringLiteral("OPTION");
};

}  // namespace vorrel

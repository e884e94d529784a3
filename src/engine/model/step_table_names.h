#pragma once

// The words of step tables: column names, the keyword cell, the Parent
// marks and the process-wide CONTINUE and OPTION keywords, which every new
// record table resets and a header's keyword cell replaces.

#include <QString>

namespace vorrel {

namespace step_table {

// String ids of the words.
enum StringId {
  kColorId = 116,
  kPositionId = 117,
  kLayerId = 118,
  kShapeId = 119,
  kLinkToId = 121,
  kLinkId = 122,
  kDocumentNameId = 6565,
  kVersionId = 6566,
  kStepId = 6567,
  kBoxTextId = 6568,
  kOptionsId = 6569,
  kNumOptionsId = 6570,
  kAttachmentsId = 6571,
  kBlankColumnId = 6572,
  kParentId = 6573,
  kKeywordMarkerId = 6574,
  kStartKeywordId = 6575,
  kStepKeywordId = 6576,
  kContinueKeywordId = 6577,
  kOptionKeywordId = 6578,
  kCloseId = 6585,
  kLoopId = 6633,
  kUntilId = 6634,
};

QString Word(int id);
QString UpperWord(int id);

// The shared CONTINUE and OPTION keywords.
const QString& ContinueKeyword();
const QString& OptionKeyword();
void SetContinueKeyword(const QString& keyword);
void SetOptionKeyword(const QString& keyword);
void ResetSharedKeywords();

}  // namespace step_table

}  // namespace vorrel

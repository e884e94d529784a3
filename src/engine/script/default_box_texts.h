#pragma once

// The texts that new boxes and structure templates start with. The table is
// kept with the preferences, so the user's own texts replace the built-in ones.

#include "engine/script/id_string_table.h"

namespace vorrel {

// String ids of the default texts, in table order.
enum DefaultBoxTextId : int {
  kTextNewItem = 6022,
  kTextQuestion = 6023,
  kTextYes = 6024,
  kTextNo = 6025,
  kTextStepOnYes = 6026,
  kTextStepOnNo = 6027,
  kTextTree = 6028,
  kTextBranch = 6029,
  kTextDecision = 6030,
  kTextChoice = 6031,
  kTextLoopHead = 6069,
  kTextLoopEnd = 6070,
  kTextFirstInLoop = 6073,
  kTextInLoop = 6074,
  kTextCause = 6075,
  kTextEffect = 6076,
  kTextAssistant = 6032,
  kTextLoopYes = 6831,
  kTextLoopNo = 6832,
};

class DefaultBoxTexts : public IdStringTable {
 public:
  static constexpr int kTextCount = 19;

  // The program's one table.
  static DefaultBoxTexts& Global();

  // Refills the table with the built-in texts.
  void Load();
  // The text of an id as one box line: the table's text (the built-in one
  // again when the user emptied it), else the string table's, with the
  // script markers of that id.
  QString GetText(int id);
  QString DecorateText(int id, const QString& text);
};

}  // namespace vorrel

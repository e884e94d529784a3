/*
 * Supplies the starting texts of boxes. Load fills the table with ids and resource strings,
 * GetText looks an id up and falls back to the resource, and DecorateText adds the script markers,
 * which the table itself does not hold.
 */
#include "engine/script/default_box_texts.h"

#include "engine/platform/string_table.h"

namespace vorrel {

namespace {

// The order fixes each text's index in the table and in its stored form, so it must match the
// enum, not the numeric order of the ids.
constexpr int kTableIds[DefaultBoxTexts::kTextCount] = {
    kTextNewItem,  kTextQuestion,    kTextYes,    kTextNo,    kTextStepOnYes, kTextStepOnNo, kTextTree,
    kTextBranch,   kTextDecision,    kTextChoice, kTextLoopHead, kTextLoopEnd, kTextFirstInLoop,
    kTextInLoop,   kTextCause,       kTextEffect, kTextAssistant, kTextLoopYes, kTextLoopNo,
};

}  // namespace

DefaultBoxTexts& DefaultBoxTexts::Global() {
  static DefaultBoxTexts texts;
  return texts;
}

void DefaultBoxTexts::Load() {
  Clear();
  SetSize(kTextCount);
  for (int i = 0; i < kTextCount; ++i) (*this)[i] = {kTableIds[i], LoadResourceString(kTableIds[i])};
}

QString DefaultBoxTexts::GetText(int id) {
  QString text;
  if (IdTextPair* entry = Find(id)) {
    // The refill goes into the table itself, so a later Write stores the built-in text.
    if (entry->text.isEmpty()) entry->text = LoadResourceString(id);
    text = entry->text;
  } else {
    text = LoadResourceString(id);
  }
  return DecorateText(id, text);
}

QString DefaultBoxTexts::DecorateText(int id, const QString& text) {
  switch (id) {
    case kTextNewItem:
    case kTextStepOnYes:
    case kTextStepOnNo:
    case kTextBranch:
    case kTextLoopHead:
    case kTextInLoop:
    case kTextCause:
      return text + u'.';
    case kTextQuestion:
      return text + u'?';
    case kTextYes:
    case kTextNo:
    case kTextLoopYes:
    case kTextLoopNo:
      return u'(' + text + u')';
    case kTextTree:
    case kTextEffect:
      return text + u'\\';
    case kTextDecision:
      return text + u':';
    case kTextChoice:
      return QStringLiteral("() ") + text + u'.';
    case kTextAssistant:
      return u'&' + text + u'.';
    // The answer goes in front with its own brackets: "No" and "End" give "(No)End.".
    case kTextLoopEnd:
      return GetText(kTextLoopNo) + text + u'.';
    case kTextFirstInLoop:
      return GetText(kTextLoopYes) + text + u'.';
    default:
      return text;
  }
}

}  // namespace vorrel

/*
 * Writes the script lines of one structure from the default box texts, with tabs for the level of
 * each line. The constructor copies what it needs from the request, Write builds the text and
 * GetText hands it out, empty until Write has run.
 */
#include "engine/script/structure_template.h"

#include "engine/script/default_box_texts.h"
#include "engine/script/script_language.h"
#include "engine/script/structure_request.h"

#include <algorithm>

namespace vorrel {

namespace {

// A negative level counts as 0.
QString Tabs(int count) { return QString(std::max(count, 0), u'\t'); }

QString Bracketed(int keyword) { return u'[' + GetKeywordText(keyword) + u']'; }

}  // namespace

StructureTemplate::StructureTemplate(const StructureRequest& request, int level) {
  Reset();
  m_structureType = request.structureType;
  m_boxCount = request.boxCount;
  m_variant = request.variant;
  m_level = level;
}

void StructureTemplate::Reset() {
  m_text.clear();
  m_structureType = 0;
  m_level = 0;
  m_boxCount = 1;
  m_variant = 0;
}

void StructureTemplate::AppendLine(int level, const QString& text) {
  m_text += Tabs(level);
  m_text += text;
  m_text += kScriptLineEnd;
}

void StructureTemplate::Write(bool newHead) {
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  // Starts the text afresh, so a repeated Write does not add to the last one. A type the switch
  // does not know leaves just this line, or nothing.
  m_text = newHead ? Bracketed(kKeywordHead) + kScriptLineEnd : QString();
  const int v = m_level;
  const int n = m_boxCount;
  const int k = m_variant;
  auto L = [&texts](int id) { return texts.GetText(id); };

  switch (m_structureType) {
    case kStructureList:
      for (int i = 0; i < n; ++i) AppendLine(v, L(kTextNewItem));
      break;
    case kStructureChain:
      // Each box goes one level below the one before: level 1 with 3 boxes gives 1, 2 and 3 tabs.
      for (int i = 0; i < n; ++i) AppendLine(v + i, L(kTextTree));
      break;
    case kStructureQuestion:
      if (k != 2) {
        AppendLine(v, L(kTextQuestion));
        // Each label shares its line with the first step of its branch.
        AppendLine(v + 1, L(kTextYes) + L(kTextStepOnYes));
        for (int i = 1; i < n; ++i) AppendLine(v + 1, L(kTextStepOnYes));
        AppendLine(v + 1, L(kTextNo) + L(kTextStepOnNo));
        for (int i = 1; i < n; ++i) AppendLine(v + 1, L(kTextStepOnNo));
      } else {
        for (int i = 0; i < n; ++i) AppendLine(v, L(kTextNewItem));
      }
      // One more item back at the question's own level, after both branches.
      if (k == 1 || k > 7) AppendLine(v, L(kTextNewItem));
      break;
    case kStructureDecision:
      if (k != 2) {
        // Variant 1 leaves out the head, yet its choices stay at v + 1.
        if (k != 1) AppendLine(v, L(kTextDecision));
        for (int i = 0; i < n; ++i) AppendLine(v + 1, L(kTextChoice));
      } else {
        for (int i = 0; i < n; ++i) AppendLine(v, L(kTextNewItem));
      }
      if (k == 3) AppendLine(v, L(kTextNewItem));
      break;
    case kStructureTree: {
      int level = v;
      // Variants 1 and 2 write no head, so their boxes stay at level v.
      if (k != 1 && k != 2) {
        AppendLine(v, L(kTextTree));
        level = v + 1;
      }
      for (int i = 0; i < n; ++i) AppendLine(level, L(k == 2 ? kTextAssistant : kTextNewItem));
      break;
    }
    case kStructureLoop:
      AppendLine(v, Bracketed(kKeywordLoop));
      AppendLine(v, L(kTextLoopHead));
      for (int i = 0; i < n; ++i) AppendLine(v + 1, L(i == 0 ? kTextFirstInLoop : kTextInLoop));
      AppendLine(v, Bracketed(kKeywordUntil));
      AppendLine(v, L(kTextLoopEnd));
      break;
    case kStructureFishbone: {
      int level = v;
      if (k < 5) {
        // The FISHBONE line takes the place of the HEAD line.
        m_text = newHead ? Bracketed(kKeywordFishbone) + kScriptLineEnd + Tabs(v) : Tabs(v);
        m_text += L(kTextEffect);
        m_text += kScriptLineEnd;
        level = v + 1;
      }
      for (int i = 0; i < n; ++i) AppendLine(level, L(kTextCause));
      break;
    }
    default:
      break;
  }
}

void InsertTextAt(QString& text, int position, QChar character) {
  // QString pads with blanks when inserting past its end; the clamp prevents that. The type is
  // named because position and size differ in theirs.
  text.insert(std::clamp<qsizetype>(position, 0, text.size()), character);
}

}  // namespace vorrel

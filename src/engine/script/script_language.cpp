/*
 * Maps script words and marker characters to codes and back by searching short tables from front
 * to back. A table closes with an end entry, and the lookups stop there before comparing it, so
 * its blank text can't match. Keywords are compared without case, but colour names must match
 * exactly, so a caller upper-cases them first. The directive menu map is filled through the
 * keyword lookup and then searched by the codes it stored.
 */
#include "engine/script/script_language.h"

namespace vorrel {

const ScriptKeywordEntry ScriptKeywordTable[19] = {
    {kKeywordByline, u"BYLINE"},
    {kKeywordBegin, u"BEGIN"},
    {kKeywordEnd, u"END"},
    {kKeywordHead, u"HEAD"},
    {kKeywordFlow, u"FLOW"},
    {kKeywordTree, u"TREE"},
    {kKeywordLoop, u"LOOP"},
    {kKeywordUntil, u"UNTIL"},
    {kKeywordFishbone, u"FISHBONE"},
    {kKeywordShape, u"SHAPE"},
    {kKeywordColor, u"COLOR"},
    {kKeywordGoto, u"GOTO"},
    {kKeywordLabel, u"LABEL"},
    {kKeywordLineText, u"LINETEXT"},
    {kKeywordDescription, u"DESCRIPTION"},
    {kKeywordLinkTo, u"LINKTO"},
    {kKeywordLink, u"LINK"},
    {kKeywordGotoLogic, u"GOTOLOGIC"},
    {kKeywordNone, u" "},
};

const ScriptColourEntry ScriptColourTable[14] = {
    {u"WHITE", 47},   {u"BLACK", 40},    {u"LIGHTGRAY", 45}, {u"GRAY", 43},
    {u"RED", 8},      {u"BROWN", 24},    {u"YELLOW", 9},     {u"LIGHTGREEN", 18},
    {u"GREEN", 26},   {u"CYAN", 12},     {u"BLUE", 28},      {u"DARKBLUE", 36},
    {u"MAGENTA", 15}, {u" ", 0},
};

const ScriptMarkerEntry ScriptLineStartTable[5] = {
    {kStartAssistant, u'&'}, {kStartBranch, u'('}, {kStartComment, u'{'},
    {kStartDirective, u'['}, {kStartPlain, u'\0'},
};

const ScriptMarkerEntry ScriptLineEndTable[6] = {
    {kEndIf, u'?'},          {kEndCase, u':'},        {kEndTree, u'\\'},
    {kEndFullStop, u'.'},    {kEndExclamation, u'!'}, {kEndNone, u'\0'},
};

int FindKeywordCode(QStringView keyword) {
  for (const ScriptKeywordEntry& entry : ScriptKeywordTable) {
    if (entry.code == kKeywordNone) break;
    // Case folding keeps the length, so a word of another length is passed
    // over without the character-by-character comparison.
    if (keyword.size() == entry.text.size() && keyword.compare(entry.text, Qt::CaseInsensitive) == 0)
      return entry.code;
  }
  return -1;
}

QString GetKeywordText(int code) {
  for (const ScriptKeywordEntry& entry : ScriptKeywordTable) {
    if (entry.code == kKeywordNone) break;
    if (entry.code == code) return entry.text.toString();
  }
  return QString();
}

int FindColourIndex(QStringView name) {
  for (const ScriptColourEntry& entry : ScriptColourTable) {
    // Index 0 serves as the end mark, so a named colour can't use palette index 0: the search
    // would stop at it and skip the entries behind.
    if (entry.index == 0) break;
    if (name == entry.name) return entry.index;
  }
  return -1;
}

QString GetColourName(int index) {
  for (const ScriptColourEntry& entry : ScriptColourTable) {
    if (entry.index == 0) break;
    if (entry.index == index) return entry.name.toString();
  }
  // An index without a name still gets a usable text: 8 gives "RED", while 10 gives " 11 ", the
  // number a COLOR directive would use for it.
  return FormatColourNumber(index);
}

QString FormatColourNumber(int index) {
  // Widening before the addition keeps the largest int from overflowing.
  return QStringLiteral(" %1 ").arg(static_cast<qint64>(index) + 1);
}

ScriptDirectiveMenuMap& ScriptDirectiveMenuMap::Global() {
  static ScriptDirectiveMenuMap map;
  return map;
}

void ScriptDirectiveMenuMap::Fill(const QList<MenuItem>& menu) {
  for (Entry& entry : m_entries) entry = Entry();
  const int limit = static_cast<int>(std::min<qsizetype>(menu.size(), kEntryCount - 1));
  for (int i = 0; i < limit; ++i) {
    const int code = FindKeywordCode(menu[i].text);
    // Filling stops at the first item that is no keyword, so the used entries have no gaps and
    // Find can take the first unused one as the end.
    if (code < 0) break;
    m_entries[i] = {code, menu[i].commandId};
  }
}

int ScriptDirectiveMenuMap::Find(int code) const {
  for (int i = 0; i < kEntryCount; ++i) {
    if (m_entries[i].code == -1) return -1;
    if (m_entries[i].code == code) return i;
  }
  return -1;
}

}  // namespace vorrel

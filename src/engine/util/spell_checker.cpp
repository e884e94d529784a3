/*
 * Finds pairs of dictionary files, loads one into a Hunspell engine and looks through texts for
 * words it does not know. OpenSystemDictionary goes through languages, OpenDictionary through
 * folders, and Open constructs the checker; a null result means trying the next candidate, so the
 * first pair that opens wins. FindNextMisspelling cuts words out of a text and asks IsCorrect
 * about them, stopping at the first unknown one.
 */
#include "engine/util/spell_checker.h"

#include <hunspell.hxx>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace vorrel {

namespace {

constexpr char kFallbackLanguage[] = "en_US";
// Hunspell refuses words longer than this anyway; longer runs are no words.
constexpr int kMaxWordLength = 100;

}  // namespace

QStringList SpellChecker::DictionaryFolders() {
  return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
          QStringLiteral("/usr/share/myspell/dicts")};
}

std::unique_ptr<SpellChecker> SpellChecker::OpenSystemDictionary() {
  for (const QString& language : {QLocale::system().name(), QString::fromLatin1(kFallbackLanguage)}) {
    if (auto checker = OpenDictionary(language)) return checker;
  }
  return nullptr;
}

std::unique_ptr<SpellChecker> SpellChecker::OpenDictionary(const QString& language) {
  // A language is a name, never a path into other folders.
  if (language.isEmpty() || language.contains(u'/') || language.contains(u'\\') || language.startsWith(u'.'))
    return nullptr;
  for (const QString& folder : DictionaryFolders()) {
    const QDir dir(folder);
    const QString aff = dir.filePath(language + QStringLiteral(".aff"));
    const QString dic = dir.filePath(language + QStringLiteral(".dic"));
    // Both files must stand in the same folder; an affix file here and a word list in the next
    // folder do not make a pair.
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) continue;
    if (auto checker = Open(aff, dic)) return checker;
  }
  return nullptr;
}

std::unique_ptr<SpellChecker> SpellChecker::Open(const QString& affixPath, const QString& dictionaryPath) {
  if (!QFileInfo(affixPath).isReadable() || !QFileInfo(dictionaryPath).isReadable()) return nullptr;
  auto engine = std::make_unique<Hunspell>(QFile::encodeName(affixPath).constData(),
                                           QFile::encodeName(dictionaryPath).constData());
  return std::unique_ptr<SpellChecker>(new SpellChecker(std::move(engine)));
}

SpellChecker::SpellChecker(std::unique_ptr<Hunspell> engine) : m_engine(std::move(engine)) {
  m_utf8 =
      QString::fromStdString(m_engine->get_dict_encoding()).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
}

// Defined here because the header only declares Hunspell, and the unique_ptr needs the complete
// type to delete it.
SpellChecker::~SpellChecker() = default;

std::string SpellChecker::Encode(const QString& word) const {
  return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::Decode(const std::string& word) const {
  return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

bool SpellChecker::IsCorrect(const QString& word) const { return m_engine->spell(Encode(word)); }

QStringList SpellChecker::Suggest(const QString& word) const {
  QStringList out;
  for (const std::string& s : m_engine->suggest(Encode(word))) out.append(Decode(s));
  return out;
}

SpellChecker::Misspelling SpellChecker::FindNextMisspelling(const QString& text, int from) const {
  static const QRegularExpression kWord(QStringLiteral("[\\p{L}\\p{N}_']+"));
  // A negative from counts as 0. A from inside a word makes the rest of that word be checked as a
  // word of its own.
  for (auto it = kWord.globalMatch(text, std::max(0, from)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    QString word = match.captured();
    int start = static_cast<int>(match.capturedStart());
    // Apostrophes at the front move the start along: in "say 'helo'" the run begins at 4, but the
    // result is start 5, length 4.
    while (word.startsWith(u'\'')) {
      word.remove(0, 1);
      ++start;
    }
    while (word.endsWith(u'\'')) word.chop(1);
    if (word.isEmpty() || word.size() > kMaxWordLength) continue;
    // Digits and underscores belong to the pattern so that "abc12" is one run and is skipped
    // whole, instead of leaving "abc" to be checked.
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == u'_'; })) continue;
    if (!IsCorrect(word)) return {start, static_cast<int>(word.size())};
  }
  return {};
}

}  // namespace vorrel

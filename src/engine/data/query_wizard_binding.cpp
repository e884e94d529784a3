/*
 * Drives the wizard library through entries looked up at run time and turns the command text it
 * returns into a connection text and a select statement. A library has to be loaded first;
 * LoadQueryFile can then supply a wizard for RunWizard, which fills the two texts. Wizard pointers
 * received from either call are collected in one set, from which the destructor frees them.
 */
#include "engine/data/query_wizard_binding.h"

#include "engine/model/stored_query.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <QDir>

#include <cstdlib>

namespace vorrel {

namespace {
const QString kSelectMarker = QStringLiteral("/SELECT");
const QByteArray kApplicationName = QByteArrayLiteral("Vorrel");

// The plain space is not listed, so blanks between words survive.
bool IsDroppedSpace(QChar c) { return c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f'; }

// One path shared by all bindings, created on first use.
QString& LibraryPathOverride() {
  static QString path;
  return path;
}
}  // namespace

QueryWizardBinding::~QueryWizardBinding() {
  // Loops over a copy because Release erases from the set itself. The library must still be loaded
  // here, since the entry that frees a wizard lives in it.
  for (void* wizard : std::set<void*>(m_wizards)) Release(wizard);
  m_library.Unload();
}

QString QueryWizardBinding::GetLibraryPath() {
  if (!LibraryPathOverride().isEmpty()) return LibraryPathOverride();
  return QDir(GetProgramDirectory()).filePath(kLibraryName);
}

void QueryWizardBinding::SetLibraryPath(const QString& path) { LibraryPathOverride() = path; }

bool QueryWizardBinding::Load(const QString& fullPath) { return m_library.Load(fullPath); }

bool QueryWizardBinding::LoadWizardLibrary(UserNotice* notice) {
  if (Load(GetLibraryPath())) return true;
  if (notice) notice->ShowMessage(LoadResourceString(kLoadFailedText));
  return false;
}

void QueryWizardBinding::Release(void* wizard) {
  m_wizards.erase(wizard);
  if (auto free = reinterpret_cast<FreeWizardEntry>(m_library.ResolveOrdinal(kFreeWizardOrdinal)); free && wizard)
    free(wizard);
}

void* QueryWizardBinding::LoadQueryFile(const QString& path) {
  if (path.isEmpty()) return nullptr;
  auto load = reinterpret_cast<LoadQueryFileEntry>(m_library.ResolveOrdinal(kLoadQueryFileOrdinal));
  if (!load) return nullptr;
  m_queryFile = path;
  int status = 0;
  const QByteArray bytes = path.toUtf8();
  void* wizard = load(bytes.constData(), &status);
  if (wizard) m_wizards.insert(wizard);
  return wizard;
}

int QueryWizardBinding::RunWizard(void* wizard) {
  m_connection.clear();
  m_select.clear();
  auto run = reinterpret_cast<RunWizardEntry>(m_library.ResolveOrdinal(kRunWizardOrdinal));
  if (!m_library.IsLoaded() || !run) return -1;
  char* text = nullptr;
  int mode = -1;
  int status = 0;
  void* used = run(wizard, nullptr, &text, &mode, &status, kApplicationName.constData());
  // The library may hand back the wizard it was given or another one; the set holds each pointer
  // once, so none is freed twice.
  if (used) m_wizards.insert(used);
  const QString command = text ? QString::fromUtf8(text) : QString();
  // The text is the caller's to free.
  std::free(text);
  if (status != 0) return -1;
  // The connection is kept without its password, which stays in memory
  // for this run of the program only.
  // The library shows the password as a number it keeps the password under.
  auto hidden = reinterpret_cast<HiddenPasswordEntry>(m_library.Resolve(kHiddenPasswordEntry));
  // The order matters: the real password is put in first, then remembered, and only then are the
  // password keys removed from the text that is kept.
  const QString connection = RevealPassword(ExtractConnection(command), [hidden](int number) {
    char* text = hidden ? hidden(number) : nullptr;
    const QString password = text ? QString::fromUtf8(text) : QString();
    std::free(text);
    return password;
  });
  RememberPassword(connection);
  m_connection = RemovePasswordKeys(connection);
  m_select = ExtractSelect(command);
  // Callers get both texts or neither.
  if (m_connection.isEmpty() || m_select.isEmpty()) {
    m_connection.clear();
    m_select.clear();
    return -1;
  }
  return 0;
}

// Each quote flips between inside and outside, so separate quoted pieces are joined: 'DSN=a;' +
// 'UID=b' /SELECT gives DSN=a;UID=b.
QString QueryWizardBinding::ExtractConnection(const QString& commandText) {
  QString copy = commandText;
  if (const qsizetype marker = copy.indexOf(kSelectMarker); marker >= 0) copy.truncate(marker);
  QString result;
  bool quoted = false;
  for (const QChar c : copy) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted && !IsDroppedSpace(c)) result += c;
  }
  return result;
}

QString QueryWizardBinding::ExtractSelect(const QString& commandText) {
  QString copy = commandText;
  if (const qsizetype variables = copy.indexOf(QLatin1StringView("VARIABLE")); variables >= 0) copy.truncate(variables);
  const qsizetype marker = copy.indexOf(kSelectMarker);
  if (marker < 0) return QString();
  // Only the marker's own slash goes; slashes in the statement stay.
  QString result;
  // Starting one past the marker drops the slash but keeps the word SELECT.
  for (const QChar c : QStringView(copy).mid(marker + 1))
    if (!IsDroppedSpace(c)) result += c;
  // The last full stop is taken so that dotted names stay whole: "/SELECT a.x FROM a." gives
  // "SELECT a.x FROM a".
  if (const qsizetype stop = result.lastIndexOf(u'.'); stop >= 0) result.truncate(stop);
  return result;
}

}  // namespace vorrel

#pragma once

// The query wizard library, loaded only for one command: it lets the user
// build a query or edit a saved one and hands back a command text, which
// this binding splits into the data source's connection text and the
// select statement. Every wizard object the library gave is released
// before the library is unloaded.

#include "engine/platform/shared_library.h"

#include <QString>

#include <set>

namespace vorrel {

class UserNotice;

class QueryWizardBinding {
 public:
  // The library's entries, by ordinal.
  static constexpr int kRunWizardOrdinal = 2;
  static constexpr int kFreeWizardOrdinal = 3;
  static constexpr int kLoadQueryFileOrdinal = 4;
  // Reads the password that a returned text shows as "#" and a number.
  static constexpr char kHiddenPasswordEntry[] = "vorrel_hidden_password";
  // Beside the program.
  static inline const QString kLibraryName = QStringLiteral("libveskodbc.so");
  // "ODBC Wizard Initialization failed."
  static constexpr int kLoadFailedText = 6704;

  using RunWizardEntry = void* (*)(void* wizard, void* parent, char** text, int* mode, int* status,
                                   const char* application);
  using FreeWizardEntry = int (*)(void* wizard);
  using LoadQueryFileEntry = void* (*)(const char* path, int* status);
  using HiddenPasswordEntry = char* (*)(int number);

  QueryWizardBinding() = default;
  ~QueryWizardBinding();
  QueryWizardBinding(const QueryWizardBinding&) = delete;
  QueryWizardBinding& operator=(const QueryWizardBinding&) = delete;

  // The library in the program's folder, unless another path was set.
  static QString GetLibraryPath();
  static void SetLibraryPath(const QString& path);
  bool Load(const QString& fullPath);
  // The library of GetLibraryPath; "ODBC Wizard Initialization failed."
  // through the notice when it does not load.
  bool LoadWizardLibrary(UserNotice* notice);
  // A wizard holding the saved query; null for an empty path or without
  // the entry.
  void* LoadQueryFile(const QString& path);
  // 0 when the user finished the wizard and both texts are there; -1
  // otherwise, the texts then empty.
  int RunWizard(void* wizard);

  const QString& GetConnection() const { return m_connection; }
  const QString& GetSelect() const { return m_select; }
  const QString& GetQueryFile() const { return m_queryFile; }

  // What stands in single quotes before "/SELECT", without line breaks,
  // tabs or form feeds; a doubled quote vanishes.
  static QString ExtractConnection(const QString& commandText);
  // The statement after "/SELECT" (up to "VARIABLE"), without line breaks,
  // tabs or form feeds, cut at its last full stop.
  static QString ExtractSelect(const QString& commandText);
  // The connection with a "PWD=#n" value replaced by what passwordOf gives
  // for n (braced when the value needs it); unchanged without one.
  template <typename PasswordOf>
  static QString RevealPassword(const QString& connection, PasswordOf passwordOf);

 private:
  void Release(void* wizard);

  SharedLibrary m_library;
  QString m_connection;
  QString m_select;
  QString m_queryFile;
  std::set<void*> m_wizards;
};

template <typename PasswordOf>
QString QueryWizardBinding::RevealPassword(const QString& connection, PasswordOf passwordOf) {
  static const QString kHiddenMarker = QStringLiteral("PWD=#");
  const qsizetype marker = connection.indexOf(kHiddenMarker, 0, Qt::CaseInsensitive);
  if (marker < 0) return connection;
  const qsizetype digits = marker + kHiddenMarker.size();
  qsizetype end = digits;
  while (end < connection.size() && connection.at(end).isDigit()) ++end;
  bool ok = false;
  const int number = connection.mid(digits, end - digits).toInt(&ok);
  if (!ok) return connection;
  QString password = passwordOf(number);
  if (password.contains(u';') || password.contains(u'{') || password.contains(u'}') || password.contains(u'='))
    password = u'{' + password.replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
  QString result = connection;
  result.replace(digits - 1, end - digits + 1, password);
  return result;
}

}  // namespace vorrel

#pragma once

// The query wizard library, loaded only for one command: it lets the user
// build a query or edit a saved one and hands back a command text, which
// this binding splits into the data source's connection text and the
// select statement. Every wizard object the library gave is released
// before the library is unloaded.

#include "platform/shared_library.h"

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
  // Beside the program.
  static inline const QString kLibraryName = QStringLiteral("libveskodbc.so");
  // "ODBC Wizard Initialization failed."
  static constexpr int kLoadFailedText = 6704;

  using RunWizardEntry = void* (*)(void* wizard, void* parent, char** text, int* mode, int* status,
                                   const char* application);
  using FreeWizardEntry = int (*)(void* wizard);
  using LoadQueryFileEntry = void* (*)(const char* path, int* status);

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

 private:
  void Release(void* wizard);

  SharedLibrary m_library;
  QString m_connection;
  QString m_select;
  QString m_queryFile;
  std::set<void*> m_wizards;
};

}  // namespace vorrel

#pragma once

// The library's application object: the name its message boxes carry,
// where its help pages lie, and the questions about the platform that the
// grids and the join buttons ask.

#include <QString>

namespace vorrel {

class CVESKODBCApp {
 public:
  // The host's name for the library's message boxes; null changes nothing.
  void SetAppName(const char* name);
  const QString& GetAppName() const { return m_appName; }
  // The folder of the library's help pages.
  const QString& GetHelpPath() const { return m_helpPath; }
  void SetHelpPath(const QString& path) { m_helpPath = path; }
  // Opens the help page of context data (command 1) when the library's
  // folder holds one; nothing otherwise. False when no page was opened.
  bool ShowHelpTopic(int command, int data) const;
  // The web page about ODBC.
  void ShowOdbcPage() const;

  // Texts are UTF-8, whose single-byte part is the Western one: the grids
  // take their Western fonts and row heights.
  int IsNonWesternCodePage() const { return 0; }
  // The character set of the system font (0, the ANSI set).
  int GetSystemFontCharset() const { return 0; }
  // The platform always draws pictures on buttons.
  bool IsVersion4OrLater() const { return true; }

 private:
  QString m_appName;
  QString m_helpPath;
};

// The one application object of the library.
CVESKODBCApp& TheVeskApp();

}  // namespace vorrel

/*
 * Holds the one application object and opens its help pages and web page in the desktop's own
 * viewer. TheVeskApp creates the object on first use with a default name from the string table,
 * which a later SetAppName replaces.
 */
#include "querywizard/vesk_app.h"

#include "engine/platform/string_table.h"
#include "querywizard/vesk_profile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vorrel {

namespace {
// "Query Wizard", the name until the host gives one.
constexpr int kVeskDefaultAppNameText = 3144;
constexpr int kVeskOdbcPageText = 5002;
constexpr int kVeskHelpContextCommand = 1;
}  // namespace

bool CVESKODBCApp::ShowHelpTopic(int command, int data) const {
  if (command != kVeskHelpContextCommand) return false;
  // The pages lie beside the library, one per context.
  const QString folder = m_helpPath.isEmpty() ? GetVeskPath() + QStringLiteral("help/vxodbc") : m_helpPath;
  // Context 12 gives the page 12.html in the help folder.
  const QString page = QDir(folder).filePath(QString::number(data) + QStringLiteral(".html"));
  // A missing page is caught here, so the caller gets false and the desktop is not asked to open
  // it.
  if (folder.isEmpty() || !QFileInfo(page).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void CVESKODBCApp::ShowOdbcPage() const { QDesktopServices::openUrl(QUrl(LoadResourceString(kVeskOdbcPageText))); }

void CVESKODBCApp::SetAppName(const char* name) {
  if (name) m_appName = QString::fromUtf8(name);
}

CVESKODBCApp& TheVeskApp() {
  static CVESKODBCApp app = [] {
    CVESKODBCApp made;
    made.SetAppName(LoadResourceString(kVeskDefaultAppNameText).toUtf8().constData());
    return made;
  }();
  return app;
}

}  // namespace vorrel

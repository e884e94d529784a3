#include "querywizard/vesk_app.h"

#include "platform/string_table.h"

namespace vorrel {

namespace {
// "Query Wizard", the name until the host gives one.
constexpr int kVeskDefaultAppNameText = 3144;
}  // namespace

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

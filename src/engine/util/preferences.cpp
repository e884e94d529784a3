#include "engine/util/preferences.h"

#include "engine/platform/geometry.h"
#include "engine/platform/string_table.h"
#include "engine/util/font_table.h"

#include <QDir>

namespace vorrel {

namespace {

constexpr int kScreenDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
// What the system call that names the logged-on user fills at most.
constexpr int kMaxUserNameLength = 255;

// A neutral sample: the General page shows it until the user enters his own.
const char kSampleEmail[] = "user@example.com";
const char kSampleCompany[] = "KELMONT, Inc.";

}  // namespace

qint32 FontHeightOfPoints(int points) { return -MulDiv(points, kScreenDotsPerInch, kPointsPerInch); }

LogFont MakeDefaultPreferenceFont() {
  LogFont font;
  InitDefaultLogFont(font);
  font.SetFaceName(LoadResourceString(kDefaultFontFaceStringId));
  return font;
}

QString GetLogonUserName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  if (name.isEmpty()) name = QDir::home().dirName();
  return name.left(kMaxUserNameLength);
}

Preferences::Preferences() {
  general.userName = GetLogonUserName();
  general.companyName = QString::fromLatin1(kSampleCompany);
  general.email = QString::fromLatin1(kSampleEmail);
}

Preferences& GetPreferences() {
  static Preferences preferences;
  return preferences;
}

}  // namespace vorrel

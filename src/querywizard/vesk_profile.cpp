/*
 * Reads and writes the wizard's settings in the registry-like store and finds the library's
 * folder. The number settings pass through ReadVeskSetting and WriteVeskSetting, which turn them
 * into text for the two general profile functions. The folder comes from the override when one is
 * set, otherwise from the loaded module.
 */
#include "querywizard/vesk_profile.h"

#include "engine/platform/registry_key.h"

#include <QFileInfo>

#include <cstdlib>
#include <dlfcn.h>

namespace vorrel {

namespace {

QString VeskSettingsKey(const QString& section) {
  return QStringLiteral("Software\\Vesk\\Vesk for Windows\\8.0\\") + section;
}

// A setting is read as a one-character text: a longer stored value counts as
// missing. The text turns into a number as the run-time library's decimal
// conversion does (leading digits; none gives 0).
int ReadVeskSetting(const char* name) {
  const std::optional<QString> text =
      GetProfileStr(QLatin1StringView(kVeskSettingsSection), QLatin1StringView(name), 2, QStringLiteral("1"));
  return text ? std::atoi(text->toUtf8().constData()) : 1;
}

void WriteVeskSetting(const char* name, int value) {
  // Values 0 to 9 read back as written; a longer text such as 10 is stored but read as the default
  // 1.
  WriteVeskProfileStr(QLatin1StringView(kVeskSettingsSection), QLatin1StringView(name), QString::number(value));
}

QString& VeskPathOverride() {
  static QString folder;
  return folder;
}

}  // namespace

std::optional<QString> GetProfileStr(const QString& section, const QString& name, int size,
                                     const std::optional<QString>& defaultText) {
  RegistryKey key;
  QString value;
  // The size counts the terminating zero in UTF-8 bytes: with size 2, a stored "0" is returned,
  // while "10" has two bytes and falls through to the default.
  if (size > 0 && key.Open(VeskSettingsKey(section)) && key.ReadString(name, value) &&
      value.toUtf8().size() < size)
    return value;
  if (!defaultText) return std::nullopt;
  QByteArray bytes = defaultText->toUtf8();
  if (size <= 0) return QString();
  if (bytes.size() >= size) bytes.truncate(size - 1);
  return QString::fromUtf8(bytes);
}

bool WriteVeskProfileStr(const QString& section, const QString& name, const QString& text) {
  if (name.isEmpty() || text.isEmpty()) return false;
  RegistryKey key;
  return key.Create(VeskSettingsKey(section)) && key.WriteString(name, text) && key.Flush();
}

int GetAutoJoinSetting() { return ReadVeskSetting(kAutoJoinSetting); }
void SetAutoJoinSetting(int value) { WriteVeskSetting(kAutoJoinSetting, value); }
int GetSortFieldsSetting() { return ReadVeskSetting(kSortFieldsSetting); }
void SetSortFieldsSetting(int value) { WriteVeskSetting(kSortFieldsSetting, value); }

QString GetVeskPath() {
  if (!VeskPathOverride().isEmpty()) return VeskPathOverride();
  Dl_info info{};
  // The address of this very function makes dladdr report the module that contains it, not the
  // host program that loaded it.
  if (dladdr(reinterpret_cast<void*>(&GetVeskPath), &info) == 0 || info.dli_fname == nullptr) return QString();
  const QString file = QString::fromLocal8Bit(info.dli_fname);
  if (!file.contains(u'/')) return QString();
  const QString folder = QFileInfo(file).absolutePath();
  // The root folder already ends in a slash and must not get a second one.
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

void SetVeskPathOverride(const QString& folder) {
  VeskPathOverride() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace vorrel

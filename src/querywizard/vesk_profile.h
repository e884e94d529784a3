#pragma once

// The wizard's per-user settings (the configuration tree under
// Software\Vesk\Vesk for Windows\8.0\<section>, one string value per
// setting) and the folder the library was loaded from.

#include <QString>

#include <optional>

namespace vorrel {

inline constexpr char kVeskSettingsSection[] = "ODBC";
inline constexpr char kAutoJoinSetting[] = "AutoJoin";
inline constexpr char kSortFieldsSetting[] = "Sort Fields";

// The stored value when it is there and shorter than size bytes (with the
// terminating zero); otherwise the default cut to size - 1 bytes, or nothing
// when there is no default.
std::optional<QString> GetProfileStr(const QString& section, const QString& name, int size,
                                     const std::optional<QString>& defaultText);
// True when the text was stored; an empty text stores nothing.
bool WriteVeskProfileStr(const QString& section, const QString& name, const QString& text);

int GetAutoJoinSetting();
void SetAutoJoinSetting(int value);
int GetSortFieldsSetting();
void SetSortFieldsSetting(int value);

// The folder of the library's own module with a trailing "/", or an empty
// text when it cannot be found.
QString GetVeskPath();
// Tests place the library's folder where their files are; an empty text
// returns to the module's own folder.
void SetVeskPathOverride(const QString& folder);

}  // namespace vorrel

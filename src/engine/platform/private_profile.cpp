/*
 * Looks up INI values by scanning the file's text line by line on every call. One shared scanner
 * finds the section and hands its keys and values to a callback, whose result says whether to go
 * on. ReadString stops at the first match, while ReadKeys runs to the section's end and collects
 * names.
 */
#include "engine/platform/private_profile.h"

#include <QFile>
#include <QSet>

namespace vorrel {

namespace {

// Calls visit(key, value) for each key=value line of the first section
// named section; false when the file or the section is missing.
template <typename Visit>
bool VisitProfileSection(const QString& path, const QString& section, Visit visit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The cut at the limit can fall inside a line; what is left of that line is parsed as it stands.
  const QString text = QString::fromUtf8(file.read(PrivateProfile::kMaxFileBytes));
  enum class Place { Before, Inside, After } place = Place::Before;
  for (QStringView line : QStringView(text).split(u'\n')) {
    line = line.trimmed();
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      if (close < 0) continue;
      if (place == Place::Inside) {
        // The next header ends the scan, so a later section of the same name adds nothing.
        place = Place::After;
        break;
      }
      if (line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0) place = Place::Inside;
      continue;
    }
    if (place != Place::Inside || line.startsWith(u';')) continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) continue;
    if (!visit(line.left(equals).trimmed(), line.mid(equals + 1).trimmed())) break;
  }
  return place != Place::Before;
}

}  // namespace

std::optional<QString> PrivateProfile::ReadString(const QString& path, const QString& section, const QString& key) {
  std::optional<QString> value;
  VisitProfileSection(path, section, [&](QStringView name, QStringView text) {
    if (name.compare(key, Qt::CaseInsensitive) != 0) return true;
    value = text.toString();
    return false;
  });
  return value;
}

std::optional<QStringList> PrivateProfile::ReadKeys(const QString& path, const QString& section) {
  QStringList keys;
  QSet<QString> seen;
  if (!VisitProfileSection(path, section, [&](QStringView name, QStringView) {
        const QString key = name.toString();
        // The set holds folded names, the list the first spelling: "Width" then "WIDTH" gives just
        // "Width".
        if (!seen.contains(key.toCaseFolded())) seen.insert(key.toCaseFolded()), keys.append(key);
        return true;
      }))
    return std::nullopt;
  return keys;
}

}  // namespace vorrel

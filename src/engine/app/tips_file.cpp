#include "engine/app/tips_file.h"

#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"

#include <limits>

namespace vorrel {

namespace {
constexpr int kSettingsKeyId = 6063;    // "Settings"
constexpr int kPositionValueId = 6064;  // "TipsOfTheDayPosition"

bool IsTipLine(const QByteArray& line) {
  if (line.isEmpty()) return false;
  const char first = line.front();
  return first != ' ' && first != '\t' && first != '\n' && first != '\r' && first != ';';
}

QString SettingsKeyPath(const QString& applicationKey) {
  return applicationKey + u'\\' + LoadResourceString(kSettingsKeyId);
}
}  // namespace

bool TipsFile::Open(const QString& path) {
  m_file.close();
  m_file.setFileName(path);
  return m_file.open(QIODevice::ReadOnly);
}

bool TipsFile::Seek(qint64 position) { return m_file.isOpen() && position >= 0 && m_file.seek(position); }

TipsFile::ReadResult TipsFile::ReadNextTip(QString& tip) {
  // At most one pass from the top after the end is reached: a file without a
  // single tip is given up on instead of being read for ever.
  bool rewound = false;
  for (;;) {
    const QByteArray line = m_file.atEnd() ? QByteArray() : m_file.readLine(kMaxLineLength + 1);
    if (line.isEmpty()) {
      // The end, or a read error, which counts as the end.
      if (rewound) return ReadResult::kNoTip;
      m_file.unsetError();
      if (!m_file.seek(0)) return ReadResult::kRewindFailed;
      rewound = true;
      continue;
    }
    if (IsTipLine(line)) {
      tip = QString::fromUtf8(line);
      tip.remove(u'\r');
      return ReadResult::kTip;
    }
  }
}

qint64 TipsFile::LoadStoredPosition(const QString& applicationKey) {
  RegistryKey key;
  quint32 position = 0;
  if (!key.Create(SettingsKeyPath(applicationKey))) return 0;
  key.ReadDword(LoadResourceString(kPositionValueId), position);
  return position;
}

void TipsFile::StorePosition(const QString& applicationKey, qint64 position) {
  RegistryKey key;
  if (!key.Create(SettingsKeyPath(applicationKey))) return;
  const qint64 clamped = std::clamp<qint64>(position, 0, std::numeric_limits<quint32>::max());
  key.WriteDword(LoadResourceString(kPositionValueId), static_cast<quint32>(clamped));
  key.Flush();
}

}  // namespace vorrel

// A client of the automation bridge in a process of its own, for the tests.
// It connects to the socket named by its argument and reads commands from
// standard input, one a line, printing one line for each:
//   create <ProgID>                      -> ok <value> | error <text> | none
//   call <handle> <name> <value>...      -> ok <result> [out <value>...]
//   callid <handle> <dispid> <value>...  -> the same
//   release <handle>                     -> ok e
//   raw <hex>       any bytes as they are, then the reply as above
//   partial <hex>   bytes written without waiting for anything -> sent
//   shell <text>    a shell command of the second-instance kind -> ack | refused
//   gone <text>     the same, the client leaving before the answer -> sent
//   flood <n>       n more connections held at once; after a pause the
//                   number the server kept -> kept <n>
//   connect         a new connection -> connected | failed
//   wait <ms>       -> waited
// Values: e (empty), b:0 or b:1, i:<long>, s:<short>, h:<handle> and
// t:<text> with the text percent-encoded.

#include "engine/app/automation_message.h"
#include "windows/app/automation_client.h"
#include "windows/app/instance_channel.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <vector>

using namespace vorrel;

namespace {

constexpr int kTimeoutMs = 5000;

QVariant ParseValue(const QString& text) {
  const QString body = text.mid(2);
  if (text.startsWith(QLatin1String("b:"))) return body == QLatin1String("1");
  if (text.startsWith(QLatin1String("i:"))) return body.toInt();
  if (text.startsWith(QLatin1String("s:"))) return QVariant::fromValue(static_cast<qint16>(body.toShort()));
  if (text.startsWith(QLatin1String("h:"))) return QVariant::fromValue(AutomationHandle{body.toUInt()});
  if (text.startsWith(QLatin1String("t:"))) return QUrl::fromPercentEncoding(body.toUtf8());
  return QVariant();
}

QString FormatValue(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<AutomationHandle>())
    return QStringLiteral("h:%1").arg(value.value<AutomationHandle>().value);
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    case QMetaType::Int:
      return QStringLiteral("i:%1").arg(value.toInt());
    case QMetaType::Short:
      return QStringLiteral("s:%1").arg(value.toInt());
    case QMetaType::QString:
      return QStringLiteral("t:") + QString::fromUtf8(QUrl::toPercentEncoding(value.toString()));
    default:
      return QStringLiteral("e");
  }
}

QString FormatReply(const std::optional<AutomationReply>& reply) {
  if (!reply) return QStringLiteral("none");
  if (!reply->ok) return QStringLiteral("error ") + reply->error;
  QString line = QStringLiteral("ok ") + FormatValue(reply->result);
  for (const QVariant& value : reply->outValues) line += QStringLiteral(" out ") + FormatValue(value);
  return line;
}

QVariantList ParseValues(const QStringList& words, qsizetype from) {
  QVariantList values;
  for (qsizetype i = from; i < words.size(); ++i) values.append(ParseValue(words.at(i)));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  auto client = std::make_unique<AutomationClient>(kTimeoutMs);
  client->Connect(path);
  std::vector<std::unique_ptr<QLocalSocket>> flood;
  QTextStream input(stdin);
  QTextStream output(stdout);
  while (!input.atEnd()) {
    const QStringList words = input.readLine().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString& command = words.front();
    QString line;
    if (command == QLatin1String("create") && words.size() == 2) {
      line = FormatReply(client->Create(words.at(1)));
    } else if (command == QLatin1String("call") && words.size() >= 3) {
      line = FormatReply(client->Call(words.at(1).toUInt(), words.at(2), ParseValues(words, 3)));
    } else if (command == QLatin1String("callid") && words.size() >= 3) {
      line = FormatReply(client->Call(words.at(1).toUInt(), words.at(2).toInt(), ParseValues(words, 3)));
    } else if (command == QLatin1String("release") && words.size() == 2) {
      line = FormatReply(client->Release(words.at(1).toUInt()));
    } else if (command == QLatin1String("raw") && words.size() == 2) {
      line = FormatReply(client->SendRaw(QByteArray::fromHex(words.at(1).toLatin1())));
    } else if (command == QLatin1String("partial") && words.size() == 2) {
      QLocalSocket socket;
      socket.connectToServer(path);
      socket.waitForConnected(kTimeoutMs);
      socket.write(QByteArray::fromHex(words.at(1).toLatin1()));
      socket.waitForBytesWritten(kTimeoutMs);
      line = QStringLiteral("sent");
    } else if (command == QLatin1String("gone") && words.size() == 2) {
      // A whole shell command, and away before its answer comes.
      QLocalSocket socket;
      socket.connectToServer(path);
      socket.waitForConnected(kTimeoutMs);
      socket.write(InstanceChannel::FrameRequest(InstanceChannel::kShellCommand,
                                                 QUrl::fromPercentEncoding(words.at(1).toUtf8()).toUtf8()));
      socket.waitForBytesWritten(kTimeoutMs);
      socket.abort();
      line = QStringLiteral("sent");
    } else if (command == QLatin1String("shell") && words.size() == 2) {
      const QStringList refused = InstanceChannel::HandOver(path, {QUrl::fromPercentEncoding(words.at(1).toUtf8())});
      line = refused.isEmpty() ? QStringLiteral("ack") : QStringLiteral("refused");
    } else if (command == QLatin1String("flood") && words.size() == 2) {
      for (int i = 0; i < words.at(1).toInt(); ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(path);
        socket->waitForConnected(kTimeoutMs);
        flood.push_back(std::move(socket));
      }
      QThread::msleep(500);
      int kept = 0;
      for (auto& socket : flood)
        if (!socket->waitForDisconnected(50) && socket->state() == QLocalSocket::ConnectedState) ++kept;
      flood.clear();
      line = QStringLiteral("kept %1").arg(kept);
    } else if (command == QLatin1String("connect")) {
      client = std::make_unique<AutomationClient>(kTimeoutMs);
      line = client->Connect(path) ? QStringLiteral("connected") : QStringLiteral("failed");
    } else if (command == QLatin1String("wait") && words.size() == 2) {
      QThread::msleep(words.at(1).toULong());
      line = QStringLiteral("waited");
    } else {
      line = QStringLiteral("unknown");
    }
    output << line << Qt::endl;
  }
  return 0;
}

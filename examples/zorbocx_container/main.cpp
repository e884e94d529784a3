// zorbocx_container: a small program that embeds the diagram control the
// way any Qt program would. It registers the control library named on its
// command line in the user's component registry, creates the control by
// its ProgID inside its own window, and then reads calls from standard
// input, one a line: a member's name (or its dispatch id) and the
// arguments, separated by blanks, a text with blanks in double quotes. A
// member of a view's object goes as "DiagramView.SelectObject 0 1" (or
// ScriptView, DataView, AnalizerView; the member by name or id).
// Each answer and each event the control fires goes to standard output:
//   = <result> [<out values>]    a call that was made
//   ! <code> <reason>            a call that was refused
//   event <id> <arguments>       an event
// Closing the window ends the program.

#include "engine/platform/automation_object.h"
#include "engine/platform/component_loader.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

const QString kContainerProgId = QStringLiteral("Vorrel Dororevuri.Vorrel Dororevuri.1");
// A line longer than this is refused whole rather than kept growing.
constexpr qsizetype kContainerMaxLine = 1 << 20;

void WriteLine(const QString& text) {
  std::fputs(text.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QString ResultText(const QVariant& value) {
  if (!value.isValid()) return QStringLiteral("(none)");
  if (value.typeId() == QMetaType::QString) return u'"' + value.toString() + u'"';
  return value.toString();
}

// The words of a call: blanks part them, double quotes keep blanks in one.
QStringList SplitCall(const QString& line, bool* balanced) {
  QStringList words;
  QString word;
  bool quoted = false;
  bool inWord = false;
  for (const QChar c : line) {
    if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if (c.isSpace() && !quoted) {
      if (inWord) words.append(word);
      word.clear();
      inWord = false;
    } else {
      word.append(c);
      inWord = true;
    }
  }
  if (inWord) words.append(word);
  *balanced = !quoted;
  return words;
}

// A whole number goes as a number, anything else as a text in which \n
// stands for a line break and \t for a tab.
QVariant ArgumentOf(const QString& word) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,18}$"));
  if (number.match(word).hasMatch()) return QVariant(word.toLongLong());
  QString text = word;
  text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  return QVariant(text.replace(QStringLiteral("\\t"), QStringLiteral("\t")));
}

class Container : public QWidget {
 public:
  explicit Container(std::unique_ptr<vorrel::ComponentInstance> control) : m_control(std::move(control)) {
    setWindowTitle(QStringLiteral("zorbocx container"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_control->GetWidget()->setParent(this);
    layout->addWidget(m_control->GetWidget());
    m_control->Advise([](int id, const QVariantList& arguments) {
      QStringList texts;
      for (const QVariant& argument : arguments) texts.append(ResultText(argument));
      WriteLine(QStringLiteral("event %1 %2").arg(id).arg(texts.join(u' ')).trimmed());
    });
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, [this] { ReadInput(); });
  }

  // The document named on the command line, read as a call would.
  void Open(const QString& path) {
    const vorrel::DispatchAnswer answer = m_control->Invoke(QStringLiteral("ReadFromFile"), {path});
    WriteLine(answer.called ? QStringLiteral("= ") + ResultText(answer.result)
                            : QStringLiteral("! %1 %2").arg(vorrel::DispatchResultOf(answer)).arg(answer.error));
  }

 private:
  void ReadInput() {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      // Nothing more will come; the window stays until it is closed.
      m_input->setEnabled(false);
      return;
    }
    m_pending.append(buffer, got);
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
      const QByteArray line = m_pending.left(end);
      m_pending.remove(0, end + 1);
      Call(QString::fromUtf8(line).trimmed());
    }
    if (m_pending.size() > kContainerMaxLine) {
      m_pending.clear();
      WriteLine(QStringLiteral("! line too long"));
    }
  }

  void Call(const QString& line) {
    if (line.isEmpty()) return;
    bool balanced = true;
    QStringList words = SplitCall(line, &balanced);
    if (!balanced || words.isEmpty()) {
      WriteLine(QStringLiteral("! unbalanced quotes"));
      return;
    }
    QString member = words.takeFirst();
    QVariantList arguments;
    for (const QString& word : words) arguments.append(ArgumentOf(word));
    const qsizetype dot = member.indexOf(u'.');
    const vorrel::AutomationDispatcher* view = nullptr;
    if (dot >= 0) {
      view = ViewDispatcher(member.left(dot));
      if (!view) {
        WriteLine(QStringLiteral("! no view object ") + member.left(dot));
        return;
      }
      member = member.mid(dot + 1);
    }
    bool byId = false;
    const int id = member.toInt(&byId);
    vorrel::DispatchAnswer answer;
    if (view)
      answer = byId ? view->Invoke(id, arguments) : view->Invoke(member, arguments);
    else
      answer = byId ? m_control->Invoke(id, arguments) : m_control->Invoke(member, arguments);
    if (!answer.called) {
      WriteLine(QStringLiteral("! 0x%1 %2")
                    .arg(static_cast<quint32>(vorrel::DispatchResultOf(answer)), 8, 16, QLatin1Char('0'))
                    .arg(answer.error));
      return;
    }
    QStringList texts{ResultText(answer.result)};
    for (const QVariant& out : answer.outValues) texts.append(ResultText(out));
    WriteLine(QStringLiteral("= ") + texts.join(u' '));
  }

  // The dispatcher of a view's object ("DiagramView" asks the control's
  // GetDiagramView); null when the control hands out none.
  const vorrel::AutomationDispatcher* ViewDispatcher(const QString& view) {
    const vorrel::DispatchAnswer answer = m_control->Invoke(QStringLiteral("Get") + view, {});
    QObject* object = answer.called ? answer.result.value<QObject*>() : nullptr;
    if (!object || !object->inherits("vorrel::AutomationObject")) return nullptr;
    return &static_cast<vorrel::AutomationObject*>(object)->GetDispatcher();
  }

  std::unique_ptr<vorrel::ComponentInstance> m_control;
  QSocketNotifier* m_input;
  QByteArray m_pending;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 2 && arguments.size() != 3) {
    std::fprintf(stderr, "usage: zorbocx_container /path/to/libzorbocx.so [document]\n");
    return 2;
  }
  const QString library = QFileInfo(arguments[1]).absoluteFilePath();
  const vorrel::ComponentResult registered = vorrel::ComponentLoader::RegisterServer(library);
  if (registered != vorrel::kComponentOk) {
    std::fprintf(stderr, "zorbocx_container: %s could not be registered (0x%08x)\n", qPrintable(library),
                 static_cast<unsigned>(registered));
    return 1;
  }
  vorrel::ComponentResult created = vorrel::kComponentOk;
  std::unique_ptr<vorrel::ComponentInstance> control =
      vorrel::ComponentLoader::Create(kContainerProgId, nullptr, &created);
  if (!control) {
    std::fprintf(stderr, "zorbocx_container: the control could not be created (0x%08x)\n",
                 static_cast<unsigned>(created));
    return 1;
  }
  Container window(std::move(control));
  window.resize(900, 600);
  window.show();
  if (arguments.size() == 3) window.Open(QFileInfo(arguments[2]).absoluteFilePath());
  WriteLine(QStringLiteral("ready"));
  return QApplication::exec();
}

// Writes the parts of the help book that follow the program itself: one page
// per menu of the main window, taken from the menus the program builds, so
// that every command's text, key and purpose read as the user sees them; and
// the pictures of the diagram kinds, drawn by the program's own layout and
// drawing from a short script each.
//   vorrel_help_writer <purposes file> <book folder>
#include "engine/app/menu_resource.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/file_version.h"
#include "engine/platform/string_table.h"
#include "engine/script/default_box_texts.h"
#include "engine/view/view_controller.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/widgets/cursor_table.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

using vorrel::MenuResourceItem;

// The pictures of the diagram kinds, each drawn from its script.
struct DiagramKind {
  const char* fileName;
  const char* script;
};

constexpr DiagramKind kDiagramKinds[] = {
    {"flowchart.png",
     "Order handling\r\n\r\n[FLOW]\r\nReceive the order.\r\nIs the customer known?\r\n\t(Yes) Check the credit limit.\r\n"
     "\t(No) Open a customer account.\r\nShip the goods.\r\nSend the invoice.\r\n"},
    {"tree.png",
     "Product range\r\n\r\n[TREE]\r\nProducts\\\r\n\tHardware\\\r\n\t\tPrinters.\r\n\t\tScanners.\r\n"
     "\tSoftware\\\r\n\t\tOffice.\r\n\t\tDesign.\r\n"},
    {"decision_tree.png",
     "Loan decision\r\n\r\n[TREE]\r\nIncome above the limit?\r\n\t(Yes) Debts below the limit?\r\n\t\t(Yes) Approve.\r\n"
     "\t\t(No) Refer to a manager.\r\n\t(No) Decline.\r\n"},
    {"org_chart.png",
     "Organisation\r\n\r\n[TREE]\r\nDirector\r\n\t&Assistant\r\n\tSales Manager\r\n\t\tSales team\r\n"
     "\tProduction Manager\r\n\t\tProduction team\r\n"},
    {"fishbone.png",
     "Late deliveries\r\n\r\n[FISHBONE]\r\nLate deliveries\r\n\tPeople\r\n\t\tToo few drivers\r\n\tMachines\r\n"
     "\t\tOld trucks\r\n\tMethods\r\n\t\tNo route planning\r\n\tMaterials\r\n\t\tLate supplies\r\n"},
};

// Pictures wider than this are scaled down to it, so that they fit a page.
constexpr int kMaxPictureWidth = 560;

QString PlainText(QString text) {
  // "&&" is a literal ampersand; a single one marks the menu's access key.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text.trimmed();
}

QString FileNameOf(const QString& title) {
  QString name;
  for (const QChar c : PlainText(title).toLower())
    if (c.isLetterOrNumber()) name += c;
  return QStringLiteral("menu_") + name + QStringLiteral(".html");
}

// The purposes written for the help book: "<command id>\t<text>" and
// "list:<name>\t<text>" lines; "#" begins a comment line.
QHash<QString, QString> ReadPurposes(const QString& path, bool* ok) {
  QHash<QString, QString> purposes;
  QFile file(path);
  *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  if (!*ok) return purposes;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    if (tab > 0) purposes.insert(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
  }
  return purposes;
}

QString PageHead(const QString& title) {
  return QStringLiteral(
             "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
             "<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n"
             "<p class=\"nav\"><a href=\"index.html\">Contents</a> &middot; <a href=\"menus.html\">Menus</a> &middot; "
             "<a href=\"keyboard.html\">Keys</a></p>\n<h1>%1</h1>\n")
      .arg(title.toHtmlEscaped());
}

const QString kPageFoot = QStringLiteral("</body>\n</html>\n");

class MenuPageWriter {
 public:
  MenuPageWriter(vorrel::CMainFrame& frame, const QHash<QString, QString>& purposes)
      : m_frame(frame), m_purposes(purposes) {}

  // The rows of a menu's table, its submenus as tables of their own after
  // it.
  QString Body(const std::vector<MenuResourceItem>& items, const QString& heading) {
    QString rows;
    QString submenus;
    for (const MenuResourceItem& item : items) {
      switch (item.kind) {
        case MenuResourceItem::Kind::kSeparator:
          break;
        case MenuResourceItem::Kind::kPopup: {
          const QString title = PlainText(vorrel::LoadResourceString(item.caption).section(u'\n', 0, 0));
          rows += Row(title.toHtmlEscaped() + QStringLiteral(" &#9656;"), QString(),
                      QStringLiteral("Opens the submenu <a href=\"#%1\">%2</a>.").arg(Anchor(title), title.toHtmlEscaped()),
                      true);
          submenus += Body(item.items, title);
          break;
        }
        case MenuResourceItem::Kind::kList: {
          const QString text = m_purposes.value(QStringLiteral("list:") + item.name);
          if (text.isEmpty()) Missing(QStringLiteral("list:") + item.name);
          rows += Row(QStringLiteral("(a list)"), QString(), text.toHtmlEscaped(), true);
          break;
        }
        case MenuResourceItem::Kind::kCommand:
          rows += CommandRow(item);
          break;
      }
    }
    QString html;
    if (!heading.isEmpty())
      html += QStringLiteral("<h2 id=\"%1\">%2</h2>\n").arg(Anchor(heading), heading.toHtmlEscaped());
    html += QStringLiteral("<table>\n<tr><th>Command</th><th>Keys</th><th>What it does</th></tr>\n") + rows +
            QStringLiteral("</table>\n");
    return html + submenus;
  }


  // Every key of the main window's commands: those of the menus in menu
  // order, then those the window answers without a menu item.
  QString KeyboardPage() {
    QString rows;
    QList<QAction*> listed;
    const auto add = [&](QAction* action, QString text, const QString& purpose) {
      if (listed.contains(action) || action->shortcuts().isEmpty()) return;
      listed.append(action);
      QStringList keys;
      for (const QKeySequence& key : action->shortcuts()) keys.append(key.toString(QKeySequence::NativeText));
      rows += QStringLiteral("<tr><td class=\"keys\">%1</td><td class=\"command\">%2</td><td>%3</td></tr>\n")
                  .arg(keys.join(QStringLiteral(", ")).toHtmlEscaped(), text.toHtmlEscaped(), purpose);
    };
    for (const auto& [action, text, purpose] : m_menuCommands) add(action, text, purpose);
    for (QAction* action : m_frame.findChildren<QAction*>()) {
      if (action->shortcuts().isEmpty() || listed.contains(action)) continue;
      // Keys without a menu item carry their text in the purposes file,
      // under the action's name; the toolkit's own actions, which have no
      // name, under their text.
      QString text = PlainText(action->text());
      const QString name = action->objectName().isEmpty() ? text : action->objectName();
      const QString entry = m_purposes.value(QStringLiteral("key:") + name);
      QString purpose = action->statusTip();
      if (!entry.isEmpty()) {
        text = entry.section(u'|', 0, 0).trimmed();
        purpose = entry.section(u'|', 1).trimmed();
      }
      if (text.isEmpty()) {
        Missing(QStringLiteral("key:") + name);
        continue;
      }
      if (purpose.trimmed().isEmpty()) Missing(QStringLiteral("key:") + name);
      add(action, text, purpose.toHtmlEscaped());
    }
    return PageHead(QStringLiteral("Keyboard shortcuts")) +
           QStringLiteral("<p>The keys of the main window. The Editor also knows the usual editing keys of a text "
                          "field (arrows, Home, End, Shift to select).</p>\n"
                          "<table>\n<tr><th>Keys</th><th>Command</th><th>What it does</th></tr>\n") +
           rows + QStringLiteral("</table>\n") + kPageFoot;
  }

 private:
  static QString Anchor(const QString& title) { return FileNameOf(title).chopped(5).mid(5); }

  static QString Row(const QString& command, const QString& keys, const QString& purpose, bool commandIsHtml) {
    return QStringLiteral("<tr><td class=\"command\">%1</td><td class=\"keys\">%2</td><td>%3</td></tr>\n")
        .arg(commandIsHtml ? command : command.toHtmlEscaped(), keys.toHtmlEscaped(), purpose);
  }

  QString CommandRow(const MenuResourceItem& item) {
    QAction* action = m_frame.CommandAction(item.command, item.fromDocument);
    QString text = item.caption > 0 ? vorrel::LoadResourceString(item.caption).section(u'\n', 0, 0) : action->text();
    text = PlainText(text);
    const QString keys = action->shortcut().toString(QKeySequence::NativeText);
    // A purpose written for the book comes first; the status-bar text the
    // program shows for the command is the other source.
    QString purpose = m_purposes.value(QString::number(item.command));
    if (purpose.isEmpty()) purpose = action->statusTip().trimmed();
    if (purpose.isEmpty()) {
      Missing(QString::number(item.command) + QStringLiteral(" (") + text + u')');
    } else if (!purpose.endsWith(u'.')) {
      purpose += u'.';
    }
    m_menuCommands.push_back({action, text, purpose.toHtmlEscaped()});
    return Row(text, keys, purpose.toHtmlEscaped(), false);
  }

  // A command without a purpose keeps its row with the purpose cell empty;
  // the writer names it so that its purpose gets written.
  static void Missing(const QString& what) {
    std::fprintf(stderr, "vorrel_help_writer: no purpose for %s\n", qPrintable(what));
  }

  struct MenuCommand {
    QAction* action;
    QString text;
    QString purpose;
  };

  vorrel::CMainFrame& m_frame;
  const QHash<QString, QString>& m_purposes;
  std::vector<MenuCommand> m_menuCommands;
};

bool WriteText(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

bool WriteMenuPages(const QString& folder, const QHash<QString, QString>& purposes) {
  const std::optional<vorrel::MenuResource> menus = vorrel::LoadMenuResource(vorrel::CMainFrame::kDocumentMenu);
  if (!menus) return false;
  vorrel::CursorTable::Global().Load();
  vorrel::CMainFrame frame;
  auto* child = new vorrel::CChildFrame;
  frame.AddChildFrame(child);
  child->OnInitialUpdate();
  QCoreApplication::sendPostedEvents();

  MenuPageWriter writer(frame, purposes);
  QString list = PageHead(QStringLiteral("The menus")) +
                 QStringLiteral("<p>With a document open, the menu bar holds these menus. Before the first document "
                                "is opened it shows only File, View and Help.</p>\n<ul>\n");
  for (const MenuResourceItem& item : menus->items) {
    if (item.kind != MenuResourceItem::Kind::kPopup) continue;
    const QString title = PlainText(vorrel::LoadResourceString(item.caption).section(u'\n', 0, 0));
    const QString page = FileNameOf(title);
    const QString html = PageHead(QStringLiteral("The %1 menu").arg(title)) + writer.Body(item.items, QString()) + kPageFoot;
    if (!WriteText(folder + u'/' + page, html)) return false;
    list += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(page, title.toHtmlEscaped());
  }
  list += QStringLiteral("</ul>\n") + kPageFoot;
  if (!WriteText(folder + QStringLiteral("/menus.html"), list)) return false;
  return WriteText(folder + QStringLiteral("/keyboard.html"), writer.KeyboardPage());
}

bool WriteDiagramPictures(const QString& folder) {
  vorrel::SetFileVersion(vorrel::kCurrentFileVersion);
  vorrel::GetShapeLibrary().LoadBuiltIn();
  vorrel::DefaultBoxTexts::Global().Load();
  for (const DiagramKind& kind : kDiagramKinds) {
    vorrel::CZorbDoc document;
    document.OnNewDocument();
    vorrel::ViewController& controller = document.GetViewController();
    controller.SetScriptAndApply(QString::fromUtf8(kind.script));
    const std::vector<vorrel::Rect> rects = vorrel::GetLayerExportRects(*document.GetCurrentModel(), 0);
    if (rects.empty()) return false;
    QImage picture = vorrel::RenderLayerRect(controller, rects.front());
    if (picture.isNull()) return false;
    if (picture.width() > kMaxPictureWidth)
      picture = picture.scaledToWidth(kMaxPictureWidth, Qt::SmoothTransformation);
    if (!picture.save(folder + QStringLiteral("/pictures/") + QString::fromUtf8(kind.fileName), "PNG")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows read and write the user's settings: here they go to a
  // folder of the writer's own, never to the settings of whoever builds.
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorrel_help_writer <purposes file> <book folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(folder + QStringLiteral("/pictures"))) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  bool readable = false;
  const QHash<QString, QString> purposes = ReadPurposes(QString::fromLocal8Bit(argv[1]), &readable);
  if (!readable) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (!WriteDiagramPictures(folder)) {
    std::fprintf(stderr, "vorrel_help_writer: a diagram picture could not be drawn\n");
    return 1;
  }
  if (!WriteMenuPages(folder, purposes)) {
    std::fprintf(stderr, "vorrel_help_writer: the menu pages could not be written\n");
    return 1;
  }
  return 0;
}

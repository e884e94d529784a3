/*
 * Reads a line-based text into menus and serves the program's own menus by number. The parser
 * handles one line at a time, keeps open submenus on a stack and moves each into its parent when
 * its "end" arrives. The first problem stops the reading and discards every menu. The loader
 * parses the built-in text once, on its first call, and hands out copies from the resulting table.
 */
#include "engine/app/menu_resource.h"

#include "engine/platform/build_variant.h"

#include <QFile>
#include <QStringList>

#include <deque>
#include <map>

namespace vorrel {

namespace {

MenuResourceItem Entry(MenuResourceItem::Kind kind) {
  MenuResourceItem item;
  item.kind = kind;
  return item;
}

// "name=value" words after the keyword and its number.
bool ReadOptions(const QStringList& words, qsizetype first, MenuResourceItem& item, QString& problem) {
  for (qsizetype i = first; i < words.size(); ++i) {
    const QString& word = words.at(i);
    // For a word without "=" the index is -1 and left(-1) gives the whole word, so the name is the
    // word and the value is empty, which each option below refuses.
    const qsizetype equals = word.indexOf(u'=');
    const QString name = word.left(equals);
    const QString value = equals < 0 ? QString() : word.mid(equals + 1);
    bool ok = true;
    if (name == QLatin1String("caption")) {
      item.caption = value.toInt(&ok);
      // 0 stands for no caption, so it cannot be given as one.
      ok = ok && item.caption > 0;
    } else if (name == QLatin1String("key") && item.kind == MenuResourceItem::Kind::kCommand) {
      item.key = value;
      ok = !value.isEmpty();
    } else if (name == QLatin1String("from") && item.kind == MenuResourceItem::Kind::kCommand) {
      item.fromDocument = value == QLatin1String("document");
      ok = item.fromDocument;
    } else if (name == QLatin1String("name") && item.kind == MenuResourceItem::Kind::kPopup) {
      item.name = value;
      ok = !value.isEmpty();
    } else {
      ok = false;
    }
    if (!ok) {
      problem = QStringLiteral("bad option \"%1\"").arg(word);
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<MenuResource>> ParseMenuResources(const QString& text, QString* error) {
  std::vector<MenuResource> menus;
  bool inMenu = false;
  // The submenus open inside the menu being read, innermost last.
  std::deque<MenuResourceItem> popups;
  // Gives the list that takes the next entry: the innermost open submenu's, or else the menu's. It
  // is worked out at each call because the stack changes, and it needs a menu to have been
  // started.
  const auto entries = [&]() -> std::vector<MenuResourceItem>& {
    return popups.empty() ? menus.back().items : popups.back().items;
  };
  QString problem;
  int lineNumber = 0;
  int lastLine = 0;
  for (const QString& raw : text.split(u'\n')) {
    ++lineNumber;
    // Text from the first "#" on is dropped, so no option value can contain that character; the
    // split at spaces below rules out spaces as well.
    const QString line = raw.section(u'#', 0, 0).trimmed();
    if (line.isEmpty()) continue;
    lastLine = lineNumber;
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    const QString& keyword = words.front();
    bool ok = true;
    // Tried for every keyword, but only "menu", "item" and "popup" look at ok, so the name after
    // "list" may fail to convert.
    const int number = words.size() > 1 ? words.at(1).toInt(&ok) : 0;
    if (keyword == QLatin1String("menu")) {
      if (inMenu || words.size() != 2 || !ok || number <= 0) {
        problem = QStringLiteral("a menu starts at the top level, with its number");
      } else {
        menus.push_back({number, {}});
        inMenu = true;
      }
    } else if (!inMenu) {
      problem = QStringLiteral("\"%1\" outside a menu").arg(keyword);
    } else if (keyword == QLatin1String("end")) {
      if (words.size() != 1) {
        problem = QStringLiteral("\"end\" takes nothing");
      } else if (popups.empty()) {
        inMenu = false;
      } else {
        // The submenu leaves the stack before entries() is called, so that it lands in its parent.
        // With "menu 5", "popup 10", "item 20", "end", "end", the first "end" puts popup 10 into
        // menu 5 and the second closes the menu.
        MenuResourceItem popup = std::move(popups.back());
        popups.pop_back();
        entries().push_back(std::move(popup));
      }
    } else if (keyword == QLatin1String("separator")) {
      if (words.size() != 1)
        problem = QStringLiteral("\"separator\" takes nothing");
      else
        entries().push_back(Entry(MenuResourceItem::Kind::kSeparator));
    } else if (keyword == QLatin1String("list")) {
      if (words.size() != 2) {
        problem = QStringLiteral("\"list\" takes one name");
      } else {
        MenuResourceItem list = Entry(MenuResourceItem::Kind::kList);
        list.name = words.at(1);
        entries().push_back(std::move(list));
      }
    } else if (keyword == QLatin1String("item") || keyword == QLatin1String("popup")) {
      const bool isItem = keyword == QLatin1String("item");
      MenuResourceItem item = Entry(isItem ? MenuResourceItem::Kind::kCommand : MenuResourceItem::Kind::kPopup);
      // A submenu may have the number 0, for no title; a command may not.
      if (words.size() < 2 || !ok || number < 0 || (isItem && number == 0)) {
        problem = QStringLiteral("\"%1\" needs a number").arg(keyword);
      } else if (ReadOptions(words, 2, item, problem)) {
        if (isItem) {
          item.command = static_cast<CommandId>(number);
          entries().push_back(std::move(item));
        } else {
          // The number after the keyword is the title and replaces any caption option just read.
          item.caption = number;
          popups.push_back(std::move(item));
        }
      }
    } else {
      problem = QStringLiteral("unknown word \"%1\"").arg(keyword);
    }
    if (!problem.isEmpty()) break;
  }
  // An unclosed submenu ends up here too, since its menu is then still open. The error names the
  // last line with content, not trailing blank or comment lines.
  if (problem.isEmpty() && inMenu) {
    problem = QStringLiteral("a menu is not closed by \"end\"");
    lineNumber = lastLine;
  }
  if (!problem.isEmpty()) {
    if (error) *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(problem);
    return std::nullopt;
  }
  return menus;
}

std::optional<MenuResource> LoadMenuResource(int id) {
  // Filled once for the whole run. If the text cannot be opened or parsed, the table stays empty
  // and every number gives none. When a number is described twice, the later menu replaces the
  // earlier.
  static const std::map<int, MenuResource> menus = [] {
    std::map<int, MenuResource> byId;
    // The viewer's menus are described beside the main program's.
    QFile file(IsViewerBuild() ? QStringLiteral(":/vorrel/menus/viewer_menus.txt")
                               : QStringLiteral(":/vorrel/menus/menus.txt"));
    if (!file.open(QIODevice::ReadOnly)) return byId;
    if (auto parsed = ParseMenuResources(QString::fromUtf8(file.readAll())))
      for (MenuResource& menu : *parsed) byId[menu.id] = std::move(menu);
    return byId;
  }();
  const auto found = menus.find(id);
  if (found == menus.end()) return std::nullopt;
  return found->second;
}

}  // namespace vorrel

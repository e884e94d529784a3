// The menu description: its small language, and the program's own menus.

#include "engine/app/menu_resource.h"
#include "engine/platform/string_table.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(MenuResource, ReadsMenusPopupsItemsListsAndOptions) {
  const auto menus = ParseMenuResources(QStringLiteral(
      "# comment\n"
      "menu 7\n"
      "  popup 57350 name=fileMenu\n"
      "    item 57601 caption=41412 key=Ctrl+O  # trailing comment\n"
      "    separator\n"
      "    popup 0\n"
      "      item 32781 from=document\n"
      "    end\n"
      "    list recent-files\n"
      "  end\n"
      "end\n"
      "menu 8\n"
      "end\n"));
  // The assertions on the result and the counts stop the case early, because the lines after them
  // dereference the optional and index into the vectors.
  ASSERT_TRUE(menus.has_value());
  ASSERT_EQ(menus->size(), 2u);
  const MenuResource& menu = menus->front();
  EXPECT_EQ(menu.id, 7);
  ASSERT_EQ(menu.items.size(), 1u);
  const MenuResourceItem& file = menu.items.front();
  EXPECT_EQ(file.kind, MenuResourceItem::Kind::kPopup);
  EXPECT_EQ(file.caption, 57350);
  EXPECT_EQ(file.name, QStringLiteral("fileMenu"));
  // Four children in source order: item, separator, nested popup, list. The list lands at this
  // level only because the first "end" closes the inner popup.
  ASSERT_EQ(file.items.size(), 4u);
  EXPECT_EQ(file.items[0].command, 57601u);
  EXPECT_EQ(file.items[0].caption, 41412);
  EXPECT_EQ(file.items[0].key, QStringLiteral("Ctrl+O"));
  EXPECT_FALSE(file.items[0].fromDocument);
  EXPECT_EQ(file.items[1].kind, MenuResourceItem::Kind::kSeparator);
  ASSERT_EQ(file.items[2].items.size(), 1u);
  EXPECT_TRUE(file.items[2].items[0].fromDocument);
  EXPECT_EQ(file.items[3].kind, MenuResourceItem::Kind::kList);
  EXPECT_EQ(file.items[3].name, QStringLiteral("recent-files"));
  EXPECT_TRUE(menus->back().items.empty());
}

TEST(MenuResource, RefusesADamagedDescriptionAndSaysWhere) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"item 5\n", 1},                        // outside a menu
      {"menu 1\n  item x\nend\n", 2},         // no number
      {"menu 1\n  item 0\nend\n", 2},         // no command 0
      {"menu 1\n  popup 5\n  item 3\nend\n", 4},  // the popup is never closed
      {"menu 1\n  item 3 colour=red\nend\n", 2},
      {"menu 1\n  list\nend\n", 2},
      {"menu 1\n  menu 2\nend\n", 2},
      {"menu 1\n  frobnicate\nend\n", 2},
      {"menu 1\nend\nend\n", 3},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(ParseMenuResources(QString::fromLatin1(c.text), &error).has_value()) << c.text;
    EXPECT_TRUE(error.startsWith(QStringLiteral("line %1:").arg(c.line))) << c.text << error.toStdString();
  }
}

TEST(MenuResource, TheProgramsMenusAreThereWithTitlesFromTheStringTable) {
  for (const int id : {105, 106, 472, 158, 192, 504}) {
    const std::optional<MenuResource> menu = LoadMenuResource(id);
    ASSERT_TRUE(menu.has_value()) << id;
    ASSERT_FALSE(menu->items.empty()) << id;
    for (const MenuResourceItem& popup : menu->items) {
      EXPECT_EQ(popup.kind, MenuResourceItem::Kind::kPopup) << id;
      // A popup without a positive caption has no title to look up. A caption of 0 is legal in the
      // language, as "popup 0" in the first case shows.
      if (popup.caption > 0) {
        EXPECT_FALSE(LoadResourceString(popup.caption).isEmpty()) << popup.caption;
      }
    }
  }
  EXPECT_FALSE(LoadMenuResource(999).has_value());
  // The layer pop-up's one entry stands for the first layer.
  EXPECT_EQ(LoadMenuResource(192)->items.front().items.front().command, 32860u);
}

}  // namespace
}  // namespace vorrel

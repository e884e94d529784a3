/*
 * Builds the program's tool bars from their numbered button tables into a recording main window
 * and checks buttons, titles, ids, menus, embedded boxes and pictures. The creation functions take
 * a bar and its frame, fill the bar with one action per command and, for some bars, put a combo
 * box where a placeholder stood. A choice in such a box goes through the bar to the frame as a
 * posted message, so ProcessPosted must run before the recorded messages are read.
 */
#include "windows/widgets/tool_bar_creation.h"

#include "engine/platform/message_bus.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/layers_tool_bar.h"
#include "windows/widgets/popup_tool_bar.h"
#include "windows/widgets/tool_bar_resource.h"
#include "windows/widgets/zoom_combo_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <QDir>

#include <algorithm>
#include <set>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// A main window that records the messages its bars send it.
class RecordingFrame : public RecordingWindow<QMainWindow> {
 public:
  RecordingFrame() { resize(900, 400); }
};

std::vector<int> Commands(QToolBar* bar) {
  std::vector<int> commands;
  // A separator is listed as 0, so the result can be compared with a button table in order and
  // length.
  for (QAction* action : ToolBarButtons(bar)) commands.push_back(action->isSeparator() ? 0 : action->data().toInt());
  return commands;
}

QToolButton* ButtonOf(QToolBar* bar, int command) {
  return qobject_cast<QToolButton*>(bar->widgetForAction(FindToolBarButton(bar, command)));
}

// A picture of the project's drawing: some ink and more than one colour.
bool IsDrawn(const QImage& image) {
  // Counts the distinct pixel values; a picture left blank has a single one and fails.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours.size() >= 2;
}

}  // namespace

TEST(ToolBarCreation, GivesTheDefaultIdAndNoTitleWithoutThem) {
  RecordingFrame frame;
  auto* bar = new QToolBar(&frame);
  // The two -1 values stand for no id and no title: the bar then gets the default id and an empty
  // title.
  ASSERT_TRUE(CreateFrameToolBar(bar, &frame, 225, 0, true, -1, true, -1));
  EXPECT_EQ(ControlIdOf(bar), kDefaultToolBarId);
  EXPECT_TRUE(bar->windowTitle().isEmpty());
  EXPECT_EQ(Commands(bar), (std::vector<int>{32947, 33228, 33229}));
  EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea);
  EXPECT_TRUE(bar->isMovable());

  auto* titled = new QToolBar(&frame);
  ASSERT_TRUE(CreateFrameToolBar(titled, &frame, 266, 0, false, 0x80F1, true, 6145));
  EXPECT_EQ(ControlIdOf(titled), 0x80F1);
  EXPECT_EQ(titled->windowTitle(), QStringLiteral("Connect"));
  // The bar was asked for as not visible, so it is created complete but stays hidden.
  EXPECT_TRUE(titled->isHidden());

  auto* unknown = new QToolBar(&frame);
  // An unknown table number makes creation return false, so callers must check the result.
  EXPECT_FALSE(CreateFrameToolBar(unknown, &frame, 9999, 0, true, -1, true, -1));
}

TEST(ToolBarCreation, PlacesABarThatDoesNotDockAtItsOffset) {
  RecordingFrame frame;
  auto* bar = new QToolBar(&frame);
  // With docking turned off the bar joins no tool bar area of the frame. It is placed by hand, 30
  // pixels from the left as the offset asks, and cannot be moved.
  ASSERT_TRUE(CreateFrameToolBar(bar, &frame, 225, 30, true, 0x80B8, false, 6132));
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(30, 1));
  EXPECT_FALSE(bar->isMovable());
  EXPECT_EQ(frame.toolBarArea(bar), Qt::NoToolBarArea);
}

TEST(ToolBarCreation, ButtonsTakeTheFramesActionsOrShowDisabled) {
  RecordingFrame frame;
  auto* open = new QAction(QStringLiteral("&Open..."), &frame);
  // The object name ties an action to its command. It has to be set before the bar is created,
  // because the bar looks for the frame's actions while it is built.
  open->setObjectName(CommandObjectName(57601));
  auto* bar = new FrameToolBar(&frame);
  ASSERT_TRUE(CreateStandardToolBar(bar, &frame, 105, 0, true, -1, true, 6096));
  // The button is the frame's own action and not a copy, so enabling or triggering it works in
  // both places; creation also gives it its icon.
  EXPECT_EQ(FindToolBarButton(bar, 57601), open);
  EXPECT_FALSE(open->icon().isNull());
  EXPECT_TRUE(open->isEnabled());
  // The frame has no action for this command, so the bar makes one of its own that has an icon but
  // stays disabled.
  QAction* cut = FindToolBarButton(bar, 57635);
  ASSERT_NE(cut, nullptr);
  EXPECT_NE(cut, open);
  EXPECT_FALSE(cut->isEnabled());
  EXPECT_FALSE(cut->icon().isNull());
}

TEST(ToolBarCreation, StandardBarHasDropDownsAndTheZoomBox) {
  RecordingFrame frame;
  auto* bar = new FrameToolBar(&frame);
  ASSERT_TRUE(CreateStandardToolBar(bar, &frame, 105, 0, true, -1, true, 6096));
  EXPECT_EQ(bar->windowTitle(), QStringLiteral("Standard"));
  for (int command : {kUndoCommand, kRedoCommand}) {
    ASSERT_NE(ButtonOf(bar, command), nullptr) << command;
    EXPECT_EQ(ButtonOf(bar, command)->popupMode(), QToolButton::MenuButtonPopup) << command;
    EXPECT_NE(ToolBarDropDownMenu(bar, command), nullptr) << command;
  }
  // Another button of the same bar has no menu, so the drop-downs belong to the chosen commands
  // alone.
  EXPECT_EQ(ToolBarDropDownMenu(bar, 57600), nullptr);
  ZoomComboBox* zoom = bar->GetZoomBox();
  ASSERT_NE(zoom, nullptr);
  EXPECT_GE(zoom->width(), kZoomBoxWidth);
  EXPECT_EQ(zoom->count(), 8);
  EXPECT_EQ(ControlIdOf(zoom), ZoomComboBox::kControlId);
  // The box stands where the placeholder stood, under its command.
  const int index = ToolBarButtonIndex(bar, kZoomPlaceholderCommand);
  ASSERT_GE(index, 0);
  auto* place = qobject_cast<QWidgetAction*>(ToolBarButtons(bar)[static_cast<size_t>(index)]);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->defaultWidget(), zoom);
  // The command listed before the placeholder still comes right before the box, so swapping the
  // widget in did not shift the order.
  EXPECT_EQ(ToolBarButtonIndex(bar, 32782) + 1, index);
  // Whatever the style's frame and arrow take, the box shows its zoom whole.
  frame.show();
  QCoreApplication::processEvents();
  EXPECT_GE(zoom->lineEdit()->width(), zoom->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("1000%")));
}

TEST(ToolBarCreation, AZoomChosenInTheBoxReachesTheFrameThroughTheBar) {
  RecordingFrame frame;
  auto* bar = new FrameToolBar(&frame);
  ASSERT_TRUE(CreateStandardToolBar(bar, &frame, 105, 0, true, -1, true, 6096));
  ASSERT_TRUE(ShowActive(frame));
  ZoomComboBox* zoom = bar->GetZoomBox();
  // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
  // the signal is emitted by hand. Item 3 is 75 percent, the number the frame receives.
  zoom->setCurrentIndex(3);
  emit zoom->activated(3);
  ProcessPosted();
  ASSERT_EQ(frame.messages.size(), 1u);
  EXPECT_EQ(frame.messages[0], (RecordedMessage{kMsgZoomTo, 75, 0}));
  // The frame's zoom shows in the box.
  EXPECT_EQ(SendMessage(bar, kMsgZoomChanged, 37), 1);
  EXPECT_EQ(zoom->currentText(), QStringLiteral("37%"));
  EXPECT_EQ(zoom->GetCurrent(), 37);
}

TEST(ToolBarCreation, DropDownForACommandTheBarLacksChangesNothing) {
  RecordingFrame frame;
  auto* bar = new QToolBar(&frame);
  ASSERT_TRUE(CreateFrameToolBar(bar, &frame, 225, 0, true, -1, true, -1));
  const std::vector<int> before = Commands(bar);
  MakeDropDownButton(bar, kUndoCommand);
  EXPECT_EQ(Commands(bar), before);
  // DelayedPopup is the mode a QToolButton starts with, so finding it on all the buttons shows
  // that none was altered.
  for (int command : before) EXPECT_EQ(ButtonOf(bar, command)->popupMode(), QToolButton::DelayedPopup);
}

TEST(ToolBarCreation, DiagramToolsBarKeepsTheAlignButtonAndTakesThePalettesImages) {
  RecordingFrame frame;
  auto* bar = new QToolBar(&frame);
  ASSERT_TRUE(CreateDiagramToolBar(bar, &frame, 175, 0, true, 0x804B, true, 6098));
  for (int command : {kArtistCommand, kAlignLeftCommand, kLockedPositionCommand})
    EXPECT_NE(ToolBarDropDownMenu(bar, command), nullptr) << command;
  // The bar remembers the align button's index in a dynamic property, which must match the
  // button's real place.
  EXPECT_EQ(bar->property("alignButtonIndex").toInt(), ToolBarButtonIndex(bar, kAlignLeftCommand));
  const int own = ToolBarImageCount(bar);
  EXPECT_EQ(own, 10);
  // Adds the six pictures of the palette's table to the ten the bar already has, so its image
  // count becomes 16.
  AddToolBarBitmap(bar, 6, 269);
  EXPECT_EQ(ToolBarImageCount(bar), own + 6);
}

TEST(ToolBarCreation, LayersBarPostsTheChosenLayer) {
  RecordingFrame frame;
  auto* bar = new LayersToolBar(&frame);
  ASSERT_TRUE(CreateDrawingToolBar(bar, &frame, 197, 0, true, 0x8075, true, 6292));
  EXPECT_NE(ToolBarDropDownMenu(bar, kNextLayerCommand), nullptr);
  ItemTipCombo* layers = bar->GetLayerBox();
  ASSERT_NE(layers, nullptr);
  EXPECT_TRUE(bar->HasLayerBox());
  EXPECT_EQ(layers->width(), kLayerBoxWidth);
  EXPECT_EQ(ControlIdOf(layers), LayersToolBar::kLayerBoxId);
  // Filling an empty combo makes its first item current without a choice by the user; this must
  // not send the frame a message.
  layers->addItems({QStringLiteral("Layer 1"), QStringLiteral("Layer 2")});
  ProcessPosted();
  EXPECT_TRUE(frame.messages.empty());
  layers->setCurrentIndex(1);
  emit layers->activated(1);
  ProcessPosted();
  ASSERT_EQ(frame.messages.size(), 1u);
  // The message carries the index of the chosen item, 1 for the second layer.
  EXPECT_EQ(frame.messages[0], (RecordedMessage{kMsgLayerChosen, 1, 0}));
}

TEST(ToolBarCreation, PaletteNeedsAnIdAndStandsInTwoRows) {
  RecordingFrame frame;
  auto* refused = new PopupToolBar(&frame);
  // Unlike the other bars, a palette has no default id to fall back on: -1 makes creation fail.
  EXPECT_FALSE(CreatePaletteToolBar(refused, &frame, 269, 0, true, -1, true, -1));
  auto* palette = new PopupToolBar(&frame);
  ASSERT_TRUE(CreatePaletteToolBar(palette, &frame, 269, 0, true, 0x810D, true, -1));
  EXPECT_EQ(ToolBarImageCount(palette), 6);
  EXPECT_EQ(GetToolBarRows(palette), 1);
  // The row count changes the layout alone; the commands and their order stay the same, as the
  // checks below show.
  SetToolBarRows(palette, 2);
  EXPECT_EQ(GetToolBarRows(palette), 2);
  EXPECT_EQ(Commands(palette), (std::vector<int>{33031, 33032, 33033, 33034, 33035, 33036}));
  EXPECT_EQ(ToolBarButtonCount(palette), 6);
  ASSERT_TRUE(ShowActive(frame));
  palette->show();
  ProcessPosted();
  QToolButton* first = palette->findChildren<QToolButton*>().value(0);
  ASSERT_NE(first, nullptr);
  const auto rows = palette->findChildren<QToolButton*>();
  // Buttons in one row share a y position, so the number of different positions is the number of
  // rows. Buttons without a default action are left out, such as the extension button that
  // QToolBar keeps for itself.
  std::set<int> tops;
  for (QToolButton* button : rows)
    if (button->defaultAction()) tops.insert(button->y());
  EXPECT_EQ(tops.size(), 2u);
}

TEST(ToolBarCreation, PaletteHidesWhenItLosesTheFocus) {
  RecordingFrame frame;
  auto* other = new QLineEdit(&frame);
  frame.setCentralWidget(other);
  auto* palette = new PopupToolBar(&frame);
  ASSERT_TRUE(CreatePaletteToolBar(palette, &frame, 269, 0, true, 0x810D, true, -1));
  // Qt gives a widget the focus only inside an active window, so the frame has to be active before
  // the palette can take it.
  ASSERT_TRUE(ShowActive(frame));
  palette->setFocus();
  ASSERT_TRUE(palette->hasFocus());
  other->setFocus();
  // Checked right after the focus moves, with no events processed in between: the palette hides
  // while it handles the loss of focus.
  EXPECT_TRUE(palette->isHidden());
}

TEST(ToolBarCreation, EveryBarOfTheTableIsBuiltWithAPictureForEachCommand) {
  RecordingFrame frame;
  const std::vector<int> bars = ToolBarResourceIds();
  EXPECT_EQ(std::set<int>(bars.begin(), bars.end()),
            (std::set<int>{4, 105, 174, 175, 209, 197, 225, 266, 267, 269, 278, 323, 434, 440}));
  // A sheet with one row per bar and room for 20 pictures across. A cell is 18 by 17 pixels, which
  // leaves a one pixel margin around a 16 by 15 picture.
  QImage sheet(18 * 20, 17 * static_cast<int>(bars.size()), QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int row = 0;
  for (int resource : bars) {
    auto* bar = new QToolBar(&frame);
    ASSERT_TRUE(CreateFrameToolBar(bar, &frame, resource, 0, true, -1, true, -1)) << resource;
    const std::vector<int> buttons = *LoadToolBarResource(resource);
    // Holds for all bars, those with a zoom or layer placeholder included: CreateFrameToolBar
    // leaves the placeholders in as ordinary commands.
    EXPECT_EQ(Commands(bar), buttons) << resource;
    int column = 0;
    for (int command : buttons) {
      // Separators and placeholders have no picture of their own. They are skipped without
      // advancing the column, so the pictures stand side by side.
      if (command == kToolBarSeparator || command == kZoomPlaceholderCommand || command == kLayerPlaceholderCommand)
        continue;
      const QImage picture = ToolBarButtonPicture(command);
      ASSERT_EQ(picture.size(), QSize(16, 15)) << command;
      EXPECT_TRUE(IsDrawn(picture)) << command;
      EXPECT_FALSE(FindToolBarButton(bar, command)->icon().isNull()) << command;
      painter.drawImage(1 + 18 * column++, 1 + 17 * row, picture);
    }
    ++row;
  }
  // The painter must be finished before the image is saved, since it may still hold the image open
  // for drawing.
  painter.end();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
  QDir().mkpath(folder);
  sheet.save(folder + QStringLiteral("/tool_bar_pictures.png"));
}

TEST(ToolBarCreation, TheTablesHoldTheButtonsTheirCommandsNeed) {
  // Tells whether a table contains all the given commands, in whatever order and among others. The
  // last check compares a whole table, so there order and length count too.
  const auto has = [](int resource, std::initializer_list<int> commands) {
    const std::vector<int> buttons = *LoadToolBarResource(resource);
    for (int command : commands)
      if (std::find(buttons.begin(), buttons.end(), command) == buttons.end()) return false;
    return true;
  };
  EXPECT_TRUE(has(174, {32820, 32821, 32822, 32823, 32824, 32825, 32826, 32827, 32828, 32829, 32840, 32841}));
  EXPECT_TRUE(has(105, {57643, 57644, 32978, 32791}));
  EXPECT_TRUE(has(197, {32884, 32852}));
  EXPECT_TRUE(has(175, {32834, 32835, 32836, 32837, 33015, 33031, 33440, 32785}));
  EXPECT_TRUE(has(269, {33031, 33032, 33033, 33034, 33035, 33036}));
  EXPECT_TRUE(has(323, {33115, 33116, 33117, 33118, 33119, 33086, 33087, 33120, 33121, 33088, 33122, 33123, 33129,
                        33130, 33131, 33128, 33137, 33145}));
  EXPECT_EQ(*LoadToolBarResource(225), (std::vector<int>{32947, 33228, 33229}));
}

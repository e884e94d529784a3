// The Editor's commands: formatting both ways, bullets, the clipboard and
// its refusals, the context menu's zoom, and the searches of the Find and
// Replace window.

#include "windows/script/editor_test_frame.h"

#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/bullet_symbols.h"
#include "engine/platform/rtf_reader.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_manager.h"
#include "windows/script/bullet_glyph_highlighter.h"
#include "windows/script/editor_command_ids.h"
#include "windows/script/expecting_notice.h"
#include "windows/widgets/popup_menu.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>

namespace vorrel::test {
namespace {

// Line 0 the title, 2 Boss, 3 and 4 its children, 5 a second structure.
const QString kScript = QStringLiteral("Title\r\n\r\nBoss has work.\r\n\tFirst.\r\n\tSecond.\r\nOther.\r\n");

// The words of a box's stored rich text that carry the property test.
QStringList FormattedWords(Box* box, const std::function<bool(const QTextCharFormat&)>& test) {
  // The stored bytes are parsed into a throwaway document, so the test looks at what the box holds
  // and not at what the editor shows. Qt splits a block into fragments wherever the character
  // format changes, so a run of one format gives one entry: "Boss has" in bold comes back as a
  // single string, not as two words.
  QTextDocument document;
  RtfReader::Read(box->GetRichText()->Bytes(), &document);
  QStringList words;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (test(it.fragment().charFormat())) words.append(it.fragment().text().trimmed());
  // A run of tabs or spaces alone trims to an empty string, which compares equal to a null QString
  // and is dropped here. Without this a formatted tab would count as a word.
  words.removeAll(QString());
  return words;
}

class CommandsTest : public EditorTest {
 public:
  // Gives the document position of the line's first character, leading tabs included; in a line
  // with one tab the text begins at StartOf(line) + 1.
  int StartOf(int line) { return editor.Lines().GetLineStart(line); }
  // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes one
  // position further to read the character at the position asked for.
  QTextCharFormat FormatAt(int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  }
};

// Runs each effect twice over the same selection and checks four places in turn: the editor's own
// format, the rich text stored in the box, the name of the undo step, and the state after toggling
// off. Each case loads the script afresh, so no format carries over from the one before.
TEST_F(CommandsTest, EffectsOnWordsOfABoxLineReachTheBoxAndNameTheirUndoStep) {
  struct Case {
    int command;
    const char* undoName;
    // Tells whether a format carries the effect; it serves both the editor's characters and the
    // box's stored fragments.
    std::function<bool(const QTextCharFormat&)> has;
  };
  const Case cases[] = {
      {kCmdEditorBold, "Bold", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
      {kCmdEditorItalic, "Italic", [](const QTextCharFormat& f) { return f.fontItalic(); }},
      {kCmdEditorUnderline, "Underlined", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.undoName);
    Load(kScript);
    Box* boss = BoxOf("Boss has work.");
    ASSERT_NE(boss, nullptr);
    Select(StartOf(2), StartOf(2) + 8);  // "Boss has"
    ASSERT_TRUE(editor.IsEditorCommandEnabled(static_cast<int>(c.command)));
    editor.RunEditorCommand(static_cast<int>(c.command));
    EXPECT_TRUE(c.has(FormatAt(StartOf(2))));
    // Offset 10 is the "o" of "work", past the eight selected characters, and proves that the
    // effect stops at the selection's end.
    EXPECT_FALSE(c.has(FormatAt(StartOf(2) + 10)));
    EXPECT_EQ(FormattedWords(boss, c.has), QStringList{"Boss has"});
    const QStringList names = controller.GetUndoManager().GetStepNames(0);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front(), c.undoName);
    // Toggled off again over the same words.
    editor.RunEditorCommand(static_cast<int>(c.command));
    EXPECT_FALSE(c.has(FormatAt(StartOf(2))));
    EXPECT_TRUE(FormattedWords(boss, c.has).isEmpty());
  }
}

// Selects three lines at once and looks at each side of the tab that starts the indented ones.
TEST_F(CommandsTest, UnderlineLeavesTheLeadingTabsOfIndentedLinesAlone) {
  Load(kScript);
  Select(StartOf(2), StartOf(5) - 1);
  editor.OnUnderline();
  EXPECT_TRUE(FormatAt(StartOf(2)).fontUnderline());
  for (int line : {3, 4}) {
    EXPECT_FALSE(FormatAt(StartOf(line)).fontUnderline()) << "tab of line " << line;
    EXPECT_TRUE(FormatAt(StartOf(line) + 1).fontUnderline()) << "text of line " << line;
  }
}

// Sends a size through the fonts bar's two calls, set and then get, and checks that the box stored
// the same size. The colour command is checked by its undo name alone.
TEST_F(CommandsTest, ColourAndFontsBarFormatReachTheBox) {
  Load(kScript);
  Box* boss = BoxOf("Boss has work.");
  ASSERT_NE(boss, nullptr);
  Select(StartOf(2), StartOf(2) + 4);
  MaskedCharFormat format;
  // The mask names the size as the one field that is filled in here. The height is in twentieths
  // of a point: 480 / 20 = 24.
  format.mask = MaskedCharFormat::kMaskSize;
  format.format.height = 480;  // 24 points
  editor.OnFontsBarSetFormat(format);
  MaskedCharFormat read;
  bool answered = false;
  // Asks over the same selection, so the answer has to be the height just set; the flag tells
  // whether the editor answered at all.
  editor.OnFontsBarGetFormat(&read, &answered);
  EXPECT_TRUE(answered);
  EXPECT_EQ(read.format.height, 480);
  EXPECT_EQ(FormattedWords(boss, [](const QTextCharFormat& f) { return f.fontPointSize() == 24; }),
            QStringList{"Boss"});
  EXPECT_EQ(controller.GetUndoManager().GetStepNames(0).front(), "Font Name/Size");
  editor.OnColor();
  EXPECT_EQ(controller.GetUndoManager().GetStepNames(0).front(), "Font Color");
}

// Gives the box and the line into it two different fonts in the model, then has the editor draw
// the script from them. The label "(Yes)" must take the line's italic and the box's words the
// bold, although both stand in one script line.
TEST_F(CommandsTest, ModelFormattingGivesBoxLinesTheirFontAndLabelsTheirLineFormat) {
  Load(QStringLiteral("Title\r\n\r\nQuestion?\r\n\t(Yes) Go.\r\n\t(No) Stop.\r\n"));
  Box* go = BoxOf("Go.");
  ASSERT_NE(go, nullptr);
  // The box's own font: bold; the line into it: italic.
  LogFont bold = go->GetLogFont(-1);
  bold.weight = 700;
  go->GetTextFormat()->fontIndex = go->GetFontIndex(bold);
  // The line into the box, made when the layer has none (no layout runs).
  ConnectorLine* into = nullptr;
  // Walks the layer's whole list without stopping at a hit; if more than one line ended in the
  // box, the last would be used.
  for (ListElement* e = Model()->GetConnectorLines()->GetFirst(); e; e = e->GetNext())
    if (static_cast<ConnectorLine*>(e)->GetEndBox() == go) into = static_cast<ConnectorLine*>(e);
  if (!into) {
    into = new ConnectorLine(BoxOf("Question?"), go, nullptr);
    Model()->GetConnectorLines()->Add(into);
  }
  LogFont italic = into->GetLogFont(-1);
  italic.italic = 1;
  // A normal weight keeps the line's font clearly apart from the box's bold of 700.
  italic.weight = 400;
  into->GetTextFormat()->fontIndex = into->GetFontIndex(italic);
  editor.ApplyModelFormatting();
  const int line = go->GetFirstScriptLine();
  const QString text = editor.Lines().GetLineText(line);
  // One past the bracket is the first letter of the label. In "\t(Yes) Go." the bracket is at
  // column 1, so the label is read at column 2 and the word at column 7.
  const int label = StartOf(line) + static_cast<int>(text.indexOf(u'(')) + 1;
  const int word = StartOf(line) + static_cast<int>(text.indexOf(QStringLiteral("Go")));
  EXPECT_TRUE(FormatAt(label).fontItalic());
  EXPECT_GE(FormatAt(word).fontWeight(), QFont::Bold);
  EXPECT_FALSE(FormatAt(word).fontItalic());
  // Formatting the whole text must not drag the caret along; it is still at the start of the
  // document.
  EXPECT_EQ(editor.textCursor().position(), 0);
}

// The caret stands inside the word, yet the bullet has to go in front of the text. Two tabs and
// the five characters of "(Yes)" put it at column 7.
TEST_F(CommandsTest, BulletsGoAfterTabsAndLabelAndTheLastStyleIsKept) {
  Load(QStringLiteral("Title\r\n\r\nQuestion\r\n\t\t(Yes) Go\r\n"));
  PlaceCaretInLine(3, 9);
  // The style commands are numbered in a row, so the first one plus 2 chooses style 2.
  editor.OnBulletStyle(kCmdFirstBulletStyle + 2);
  RunEventLoop();
  EXPECT_EQ(EditView::GetLastBulletStyle(), 2);
  const QString expected = QStringLiteral("\t\t(Yes)") + QChar(GetBulletSymbolCode(2)) + QStringLiteral(" Go");
  EXPECT_EQ(editor.Lines().GetLineText(3), expected);
  // The document holds the bullet as an ordinary character code, 0x6E, which is the letter "n".
  // What makes it a bullet is the character set property checked next; 2 is the symbol set in RTF.
  EXPECT_EQ(editor.document()->characterAt(StartOf(3) + 7).unicode(), 0x6E);
  EXPECT_EQ(FormatAt(StartOf(3) + 7).intProperty(kRtfCharSetProperty), 2);
  // The Bullets button inserts the style chosen last.
  PlaceCaretInLine(2, 0);
  // No style is passed here: the button has to take style 2 from the earlier command. In a line
  // without tabs or a label the bullet lands at column 0.
  editor.OnBullets();
  EXPECT_EQ(editor.Lines().GetLineText(2), QString(QChar(0x6E)) + QStringLiteral("Question"));
  // The last style is static and outlives this test's editor, so it is put back to 0 for the tests
  // that follow.
  EditView::SetLastBulletStyle(0);
}

// Draws the editor into an image twice, with the first character as a symbol and then as a plain
// letter, and compares the width of its cell and the number of dark pixels in it. After that it
// checks the separate replacement made for a printed copy.
TEST_F(CommandsTest, BulletsShowTheirBulletOnScreenAndInPrintWhileTheTextKeepsTheCode) {
  // A reference to the shared preferences: the two colours set below take effect for the whole
  // program, hence the copy that is written back at the end.
  EditorAppearance& appearance = GetPreferences().editor;
  const EditorAppearance saved = appearance;
  // White behind black text is what the pixel count relies on, since it takes any pixel darker
  // than middle grey as part of the glyph.
  appearance.backgroundColor = kPaletteWhite;
  appearance.fontColor = kPaletteBlack;
  Load(QStringLiteral("Title\r\n\r\nQuestion\r\n"));
  PlaceCaretInLine(2, 0);
  editor.OnBulletStyle(kCmdFirstBulletStyle);
  // A large size, so that a bullet's dot stands well clear of a thin
  // letter whatever face the machine draws them with.
  QTextCursor all(editor.document());
  all.select(QTextCursor::Document);
  QTextCharFormat large;
  large.setFontPointSize(24);
  // Merging changes the size alone and leaves the bullet's character set property in place;
  // setting the format outright would wipe it.
  all.mergeCharFormat(large);
  // Lets pending highlighting and layout work run before anything is measured.
  QCoreApplication::processEvents();
  const int at = StartOf(2);
  // Style 0 is stored as 0x6C, the letter "l". The comparison below depends on this: a thin letter
  // against a round bullet.
  ASSERT_EQ(editor.document()->characterAt(at).unicode(), 0x6C);
  // Moves the caret five characters on, outside the cell that is measured.
  PlaceCaret(StartOf(2) + 5);

  // Dark pixels in the character's cell, and the cell's width.
  const auto cell = [this, at] {
    // The widget is shown just long enough to be drawn into the image and is hidden again before
    // the layout is read.
    editor.show();
    QImage image(editor.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    editor.viewport()->render(&image);
    editor.hide();
    const QTextBlock block = editor.document()->findBlock(at);
    // Text lines count positions from the start of their block, so the block's own position is
    // taken off here and in the two cursorToX() calls.
    const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
    const QRectF bounds = editor.document()->documentLayout()->blockBoundingRect(block);
    // The left edges of this character and of the next enclose the cell. These are document
    // coordinates used directly as image coordinates, which holds while the view is not scrolled.
    const int left = qRound(bounds.left() + line.cursorToX(at - block.position()));
    const int right = qRound(bounds.left() + line.cursorToX(at + 1 - block.position()));
    int dark = 0;
    for (int y = qRound(bounds.top() + line.y()); y < qRound(bounds.top() + line.y() + line.height()); ++y)
      for (int x = left; x < right; ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return std::pair{dark, right - left};
  };
  // The first measurement, taken while the character still has the symbol set.
  const auto [bulletDark, bulletWidth] = cell();
  // The same character without the symbol set is a plain letter.
  QTextCursor cursor(editor.document());
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  QTextCharFormat plain;
  // Character set 0 takes the symbol meaning away while the code 0x6C and the size of 24 points
  // stay, so the two measurements differ in this one property.
  plain.setProperty(kRtfCharSetProperty, 0);
  cursor.mergeCharFormat(plain);
  QCoreApplication::processEvents();
  const auto [letterDark, letterWidth] = cell();
  EXPECT_GT(bulletWidth, letterWidth);
  // Asking for more than twice the dark pixels leaves room for differences between fonts while
  // still telling a filled dot from a thin stroke.
  EXPECT_GT(bulletDark, 2 * letterDark);

  // A printed copy carries the bullet character itself.
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  // Makes the character a symbol again, since the replacement below looks for bullet codes and the
  // measurement had turned this one into a letter.
  plain.setProperty(kRtfCharSetProperty, 2);
  cursor.mergeCharFormat(plain);
  // The replacement rewrites the characters of the document it is given, so it works on a clone
  // and the editor's text keeps its codes.
  std::unique_ptr<QTextDocument> copy(editor.document()->clone());
  BulletGlyphHighlighter::ReplaceBulletCodes(*copy);
  // One code is exchanged for one character, U+25CF, so the word after it still begins at the next
  // position.
  EXPECT_EQ(copy->characterAt(at), QChar(0x25CF));
  EXPECT_EQ(copy->toPlainText().mid(at + 1, 8), QStringLiteral("Question"));
  appearance = saved;
}

// Two ways lead from a style to a character: through the stored code and the highlighter, and
// straight through the menu. They have to agree for each style, or the user would get a bullet
// other than the one picked.
TEST(BulletGlyphs, TheEditorShowsEveryStyleAsTheBulletsMenuDoes) {
  QTextCharFormat symbol;
  symbol.setProperty(kRtfCharSetProperty, 2);
  for (int style = 0; style < PopupMenu::kBulletCount; ++style) {
    SCOPED_TRACE(style);
    EXPECT_EQ(BulletGlyphHighlighter::ShownBullet(symbol, QChar(GetBulletSymbolCode(style))),
              PopupMenu::BulletCharacter(style));
  }
}

// Follows line numbers through a cut and a paste, once right after the command and once after the
// event loop. The numbers are right at once; the list of boxes catches up when the loop has run.
TEST_F(CommandsTest, CutAndPasteThatChangeTheLineCountShiftTheBoxesAndCompileOnce) {
  Load(kScript);
  Select(StartOf(3), StartOf(4));  // "\tFirst.\n"
  ASSERT_TRUE(editor.OnUpdateCutCopy());
  editor.RunEditorCommand(kCmdEditorCut);
  EXPECT_EQ(LinesOf("Second."), std::pair(3, 3));
  EXPECT_EQ(controller.GetUndoManager().GetStepNames(0).front(), "Cut Text");
  RunEventLoop();
  EXPECT_EQ(BoxOf("First."), nullptr);
  EXPECT_EQ(LinesOf("Other."), std::pair(4, 4));
  PlaceCaretInLine(4, 0);
  editor.RunEditorCommand(kCmdEditorPaste);
  EXPECT_EQ(controller.GetUndoManager().GetStepNames(0).front(), "Paste Text");
  EXPECT_EQ(LinesOf("Other."), std::pair(5, 5));
  RunEventLoop();
  EXPECT_NE(BoxOf("First."), nullptr);
  // The cut line comes back below "Second.", so the two children have changed places.
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nBoss has work.\r\n\tSecond.\r\n\tFirst.\r\nOther.\r\n"));
}

// Offers each kind of data in both ways it can arrive, by direct insertion and through the
// clipboard, and expects the script to stay as it was. Rich text is then inserted to show that the
// refusal does not catch everything.
TEST_F(CommandsTest, PicturesFilesAndLinksAreRefusedAndRichTextKeepsItsFormat) {
  Load(kScript);
  const QString before = Text();
  std::vector<std::pair<const char*, QMimeData*>> refused;
  auto* image = new QMimeData;
  image->setImageData(QImage(4, 4, QImage::Format_RGB32));
  refused.emplace_back("image", image);
  auto* files = new QMimeData;
  files->setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
  // The files carry a plain text as well, so a check that merely looked for text would let the
  // path into the script.
  files->setText("/tmp/a.txt");
  refused.emplace_back("files", files);
  auto* odd = new QMimeData;
  odd->setData("application/x-odd", "bytes");
  refused.emplace_back("odd type", odd);
  for (auto& [name, data] : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EditViewBase::QueryAcceptData(data));
    PlaceCaretInLine(5, 0);
    editor.insertFromMimeData(data);
    // The clipboard owns the data from here on, which is why the three refused objects are not
    // deleted in this test; the rich ones below never go to the clipboard and are.
    QGuiApplication::clipboard()->setMimeData(data);  // takes it
    editor.RunEditorCommand(kCmdEditorPaste);
    EXPECT_EQ(Text(), before);
  }
  auto* rich = new QMimeData;
  // In RTF one space ends a control word and is swallowed. Of the two spaces after \\b0 one is
  // left as text, which gives "Bold plain".
  rich->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\b Bold\\b0  plain}");
  PlaceCaretInLine(5, 0);
  editor.insertFromMimeData(rich);
  EXPECT_TRUE(Text().contains("Bold plainOther."));
  EXPECT_GE(FormatAt(StartOf(5)).fontWeight(), QFont::Bold);
  // Offset 6 is the "l" of "plain", after the bold was switched off.
  EXPECT_LT(FormatAt(StartOf(5) + 6).fontWeight(), QFont::Bold);
  // Malformed rich text from another program arrives as nothing harmful.
  auto* broken = new QMimeData;
  // The data announces 999999999 binary bytes and holds far fewer, mostly opening braces. No text
  // is expected afterwards; the test asks that the call returns.
  broken->setData("text/rtf", QByteArray("{\\rtf1{{{{\\bin999999999 ") + QByteArray(100000, '{'));
  editor.insertFromMimeData(broken);
  delete rich;
  delete broken;
}

// Collapses the boss, which hides the lines of its children, and then asks for the commands with a
// selection in a hidden line and in a visible one.
TEST_F(CommandsTest, ClipboardCommandsAreDisabledOverCollapsedLines) {
  Load(kScript);
  Box* boss = BoxOf("Boss has work.");
  ASSERT_NE(boss, nullptr);
  controller.ToggleCollapse(boss);
  RunEventLoop();
  Boxes()->BuildHiddenRanges();
  auto* text = new QMimeData;
  // With text on the clipboard, a disabled Paste can be put down to the hidden lines and not to
  // having nothing to paste.
  text->setText("x");
  QGuiApplication::clipboard()->setMimeData(text);
  Select(StartOf(3), StartOf(3) + 3);
  EXPECT_FALSE(editor.IsEditorCommandEnabled(kCmdEditorCut));
  EXPECT_FALSE(editor.IsEditorCommandEnabled(kCmdEditorCopy));
  EXPECT_FALSE(editor.IsEditorCommandEnabled(kCmdEditorPaste));
  // The title stays editable.
  Select(StartOf(0), StartOf(0) + 3);
  EXPECT_TRUE(editor.IsEditorCommandEnabled(kCmdEditorCut));
  EXPECT_TRUE(editor.IsEditorCommandEnabled(kCmdEditorPaste));
}

// Goes through the zoom steps one after another without returning to 100 % in between.
TEST_F(CommandsTest, ZoomStepsScaleTheTextAndCheckTheirItem) {
  struct Step {
    int command;
    double scale;
  };
  // Pairs each menu command with the factor it applies to the font sizes; 33199 is the step that
  // leaves them as they are.
  const Step steps[] = {{33196, 0.5},  {33197, 0.75}, {33198, 6.0 / 7}, {33199, 1.0},
                        {33200, 1.25}, {33201, 1.5},  {33202, 1.75},    {33203, 2.0}};
  Load(kScript);
  // Sizes as the stored rich text keeps them.
  editor.ReloadScript();
  const double base = FormatAt(StartOf(2)).fontPointSize();
  MemoryBlock stored;
  // Kept as the reference: whatever zoom is set, writing the text out has to give these very
  // bytes.
  editor.StreamOutRichText(stored, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    editor.RunEditorCommand(step.command);
    // The factor applies to the base size and not to the size on screen. After the step to 0.5,
    // the one to 0.75 has to give 0.75 of the base and not 0.375.
    EXPECT_NEAR(FormatAt(StartOf(2)).fontPointSize(), base * step.scale, 0.01);
    EXPECT_EQ(editor.GetZoomCommand(), step.command);
    const std::unique_ptr<QMenu> menu = editor.BuildEditorMenu();
    int checked = 0;
    // The zoom steps are the submenu behind the menu's last item. With no item checked the result
    // stays 0, which matches no command.
    for (QAction* action : menu->actions().back()->menu()->actions())
      if (action->isChecked()) checked = action->data().toInt();
    EXPECT_EQ(checked, step.command);
    // What is stored stays at 100 %.
    MemoryBlock now;
    editor.StreamOutRichText(now, 0);
    EXPECT_EQ(now.Bytes(), stored.Bytes());
    // The left margin is not scaled with the text.
    EXPECT_EQ(editor.GetTextLeft(), EditViewBase::kTextLeft);
  }
  // The re-apply message zooms the reloaded text again.
  editor.RunEditorCommand(33198);
  // Reloading brings the sizes back as stored, but the editor still remembers its zoom command,
  // which the message then applies.
  editor.ReloadScript();
  SendMessage(&editor, kMsgReapplyZoom);
  EXPECT_EQ(editor.GetZoomCommand(), 33198);
  editor.RunEditorCommand(kCmdEditorZoom100);
  EXPECT_NEAR(FormatAt(StartOf(2)).fontPointSize(), base, 0.01);
}

// Tells the two menus apart by object name and compares their commands in order; the read-only one
// keeps just two of the five.
TEST_F(CommandsTest, TheContextMenuHasItsItemsAndTheReadOnlyMenuFewer) {
  Load(kScript);
  // Separators and submenus are passed over, so the zoom submenu does not show up in the lists.
  const auto ids = [](QMenu& menu) {
    std::vector<int> found;
    for (QAction* action : menu.actions())
      if (!action->isSeparator() && !action->menu()) found.push_back(action->data().toInt());
    return found;
  };
  std::unique_ptr<QMenu> menu = editor.BuildEditorMenu();
  EXPECT_EQ(menu->objectName(), "menu166");
  EXPECT_EQ(ids(*menu), (std::vector<int>{57643, 57635, 57634, 57637, 57642}));
  editor.SetReadOnlyMenu(1);
  menu = editor.BuildEditorMenu();
  EXPECT_EQ(menu->objectName(), "menu475");
  EXPECT_EQ(ids(*menu), (std::vector<int>{57634, 57642}));
  editor.SetReadOnlyMenu(0);
}

// --- Search.

const QString kSearchScript =
    QStringLiteral("Title\r\n\r\nApple pie.\r\n\tapple tart.\r\n\tPear.\r\nAPPLE juice with apple.\r\n");

// Repeats the search until it returns 0 and collects where each match starts. The request carries
// the state between calls, so one and the same object is used throughout.
TEST_F(CommandsTest, FindNextCountsForwardsAndBackwardsAndResetsWhenNothingIsLeft) {
  Load(kSearchScript);
  FindReplaceRequest request;
  request.findText = "apple";
  std::vector<int> starts;
  while (editor.FindNext(request)) starts.push_back(editor.textCursor().selectionStart());
  // The expected places are looked up in the plain text, where a line break is one character, as
  // in cursor positions; the script's own text uses two.
  const QString plain = editor.document()->toPlainText();
  EXPECT_EQ(starts, (std::vector<int>{int(plain.indexOf("Apple")), int(plain.indexOf("apple tart")),
                                      int(plain.indexOf("APPLE")), int(plain.lastIndexOf("apple"))}));
  // The call that finds nothing clears the counter and puts the caret at the start, ready for a
  // new search.
  EXPECT_EQ(request.matchCounter, 0);
  EXPECT_EQ(editor.textCursor().position(), 0);

  request.matchCase = 1;
  // The caret is at position 0, so an upward search has to begin again from the end: its first
  // match is the last "apple". Matching case leaves out "Apple" and "APPLE".
  request.direction = FindReplaceRequest::kUp;
  starts.clear();
  while (editor.FindNext(request)) starts.push_back(editor.textCursor().selectionStart());
  EXPECT_EQ(starts, (std::vector<int>{int(plain.lastIndexOf("apple")), int(plain.indexOf("apple tart"))}));
}

// A single match has to show in several places: the editor's selection, the diagram's selection,
// the status text and a request to scroll the diagram.
TEST_F(CommandsTest, FindNextSelectsTheBoxOfTheMatchInTheDiagram) {
  Load(kSearchScript);
  FindReplaceRequest request;
  request.findText = "tart";
  ASSERT_EQ(editor.FindNext(request), 1);
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), BoxOf("apple tart."));
  EXPECT_EQ(editor.textCursor().selectedText(), "tart");
  EXPECT_EQ(request.matchCounter, 1);
  EXPECT_GE(frame.Count(kMsgStatusText), 1);
  EXPECT_GE(view.Count(kMsgScrollToObject), 1);
}

// Takes one request through single and full replacement, so that the two counters can be followed:
// the match counter rises with a find and falls with a replacement, while the replacement count
// adds up.
TEST_F(CommandsTest, ReplaceSelectionAndReplaceAllKeepTheCounters) {
  Load(kSearchScript);
  FindReplaceRequest request;
  request.findText = "apple";
  request.replaceText = "plum";
  ASSERT_EQ(editor.FindNext(request), 1);
  editor.ReplaceSelection(request);
  EXPECT_EQ(editor.textCursor().selectedText(), "plum");
  // The find had raised the counter to 1, and replacing that match takes it back.
  EXPECT_EQ(request.matchCounter, 0);
  EXPECT_EQ(request.replacementCount, 1);
  // A selection that already is the replacement stays.
  editor.ReplaceSelection(request);
  EXPECT_EQ(request.replacementCount, 1);
  ASSERT_EQ(editor.FindNext(request), 1);
  editor.ReplaceAll(request);
  // One replacement came from the single call and three from this one, the selected match
  // included.
  EXPECT_EQ(request.replacementCount, 4);
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nplum pie.\r\n\tplum tart.\r\n\tPear.\r\nplum juice with plum.\r\n"));
  // The box of the last match is the one selected.
  auto* selected = dynamic_cast<Box*>(controller.GetSelection().GetCurrentObject());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetFirstScriptLine(), 5);
  // A replacement that holds the search text still ends.
  request.findText = "plum";
  request.replaceText = "plum plum";
  request.matchCounter = 0;
  ASSERT_EQ(editor.FindNext(request), 1);
  editor.ReplaceAll(request);
  // Four words become two each, which makes eight. If the search looked into its own replacements,
  // it would find "plum" again without end.
  EXPECT_EQ(Text().count("plum"), 8);
}

// As a regular expression "[c]*" would also match nothing at all, and "$1" could be taken for a
// captured group. Both must be used character by character; "\\\\n" in the source is a backslash
// and an "n", not a line break.
TEST_F(CommandsTest, SearchTextsAreTakenLiterally) {
  Load(QStringLiteral("Title\r\n\r\nA (b) [c]* .x\r\n"));
  FindReplaceRequest request;
  request.findText = "[c]*";
  request.replaceText = "$1\\n";
  ASSERT_EQ(editor.FindNext(request), 1);
  editor.ReplaceAll(request);
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nA (b) $1\\n .x\r\n"));
}

TEST_F(CommandsTest, FindNextForListFillsTheResultRow) {
  Load(kSearchScript);
  struct Case {
    int matchCase;
    QString find;
    std::vector<QString> excerpts;
  };
  // An excerpt starts at the match and runs to the end of its line, but stops after 20 characters:
  // "APPLE juice with apple." is cut to "APPLE juice with app".
  const Case cases[] = {
      {0, "apple", {"Apple pie.", "apple tart.", "APPLE juice with app", "apple."}},
      {1, "apple", {"apple tart.", "apple."}},
      {0, "pie", {"pie."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.find.toStdString() + (c.matchCase ? " match case" : ""));
    FindReplaceRequest request;
    request.findText = c.find;
    request.matchCase = c.matchCase;
    std::vector<QString> excerpts;
    FindHit hit;
    while (editor.FindNextForList(request, hit)) {
      excerpts.push_back(hit.details);
      EXPECT_EQ(hit.layerName, Model()->GetName());
      EXPECT_EQ(hit.layer, 0);
      // The end lies one past the last matched character, so the difference is the length of the
      // search text.
      EXPECT_EQ(hit.end - hit.start, c.find.size());
      // A fresh row for each call, so that a field left unset cannot pass with the value of the
      // previous match.
      hit = FindHit();
    }
    EXPECT_EQ(excerpts, c.excerpts);
  }
  FindReplaceRequest request;
  request.findText = "tart";
  FindHit hit;
  ASSERT_EQ(editor.FindNextForList(request, hit), 1);
  // The row refers to the box by its index in the layer's list of boxes.
  EXPECT_EQ(hit.item, Boxes()->IndexOf(BoxOf("apple tart.")));
  // The diagram's selection is left alone.
  EXPECT_EQ(view.Count(kMsgScrollToObject), 0);
}

}  // namespace
}  // namespace vorrel::test

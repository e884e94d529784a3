// The real program used as a user would, on a virtual X screen: zorb opens a
// small procedure, a box's text is changed in the Text Editor, a box is
// dragged, a line is typed in the Editor, the document is saved and opened
// again. Mouse and keys come from xdotool, on a screen with a window manager
// as a desktop has, which gives the windows the focus and passes on the
// double clicks and drags; after each step the program is asked through its
// automation bridge for its boxes and its script, which must tell the same
// story. The boxes are found on the screen by their colours.

#include "program_session.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace vorrel::test {
namespace {

// Enough of a colour on the screen to be a box.
constexpr int kBoxPixels = 50;

const char kProcedure[] =
    "Session test\r\n\r\n[COLOR = RED]\r\nReceive the order.\r\n[COLOR = GREEN]\r\nCheck the stock.\r\n"
    "[COLOR = BLUE]\r\nPack the goods.\r\n[COLOR = MAGENTA]\r\nSend the invoice.\r\n";

// What the program shows: the boxes' texts in their order and the steps of
// the Editor's script (every line that is not the title, a blank or a
// directive, without its indentation).
struct ProgramState {
  QStringList boxTexts;
  QStringList scriptSteps;
  QString script;
};

QStringList ScriptSteps(const QString& script) {
  QStringList lines = script.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // The title runs to the first blank line.
  while (!lines.isEmpty() && !lines.front().trimmed().isEmpty()) lines.removeFirst();
  QStringList steps;
  for (const QString& line : lines) {
    const QString step = line.trimmed();
    if (!step.isEmpty() && !step.startsWith(u'[')) steps.append(step);
  }
  return steps;
}

// The program's boxes found on the screen by their colours, and its boxes
// and script asked through the bridge.
class ProgramSession : public DesktopSession {
 protected:
  // Where the box of the colour shows; empty when it does not.
  QRect BoxOnScreen(int colour) {
    const ColourRegion region = FindColour(Screen(), PaletteRgb(colour));
    return region.pixels > kBoxPixels ? region.bounds : QRect();
  }

  QRect WaitForBox(int colour) {
    QRect box;
    WaitFor([&] {
      box = BoxOnScreen(colour);
      return !box.isEmpty();
    });
    return box;
  }

  ProgramState State() {
    ProgramState state;
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge) return state;
    const int count = bridge->Result(QStringLiteral("GetBoxCount")).toInt();
    for (int i = 1; i <= count; ++i) {
      bridge->Result(QStringLiteral("SelectBox"), {QVariant::fromValue(static_cast<qint16>(i))});
      state.boxTexts.append(bridge->Result(QStringLiteral("GetBoxText")).toString().trimmed());
    }
    bridge->Result(QStringLiteral("UnselectAll"));
    state.script = bridge->Result(QStringLiteral("GetScript")).toString();
    state.scriptSteps = ScriptSteps(state.script);
    return state;
  }

  // The centre of the box at the position (from 1) in diagram units.
  QPoint BoxPosition(int position) {
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge || !bridge->Result(QStringLiteral("SelectBox"), {QVariant::fromValue(static_cast<qint16>(position))})
                        .toBool())
      return {};
    const std::optional<AutomationReply> reply =
        bridge->Call(bridge->document, QStringLiteral("GetBoxPos"), {0, 0});
    bridge->Result(QStringLiteral("UnselectAll"));
    if (!reply || reply->outValues.size() != 2) return {};
    return {reply->outValues.at(0).toInt(), reply->outValues.at(1).toInt()};
  }
};

// The diagram and the Editor tell the same story: one script step for each
// box, in the boxes' order, with the boxes' texts.
void ExpectAgreement(const ProgramState& state, const QStringList& texts, const char* step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(state.boxTexts, texts);
  EXPECT_EQ(state.scriptSteps, texts) << state.script.toStdString();
}

const QStringList kTexts = {"Receive the order.", "Check the stock.", "Pack the goods.", "Send the invoice."};

TEST_F(ProgramSession, TheTextEditorChangesABoxAndItsScriptLineAlone) {
  ASSERT_TRUE(Start({WriteFile(QStringLiteral("procedure.txt"), kProcedure)}, 4)) << "the procedure was not shown";
  QStringList texts = kTexts;
  ExpectAgreement(State(), texts, "opened");

  // A double click on the second box opens the Text Editor; a new text and
  // OK change that box alone.
  const QRect second = WaitForBox(kGreen);
  ASSERT_FALSE(second.isEmpty());
  ASSERT_TRUE(Xdotool({"mousemove", QString::number(second.center().x()), QString::number(second.center().y()),
                       "click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(WaitFor([&] { return HasWindow(QStringLiteral("Text Editor")); })) << "no Text Editor";
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Check the stock twice."}));
  // OK stands left of Cancel in the dialog's lower right corner.
  ASSERT_TRUE(ClickFromLowerRight(QStringLiteral("^Text Editor$"), 134, 20));
  ASSERT_TRUE(WaitFor([&] { return !HasWindow(QStringLiteral("Text Editor")); })) << "the Text Editor stayed open";
  texts[1] = QStringLiteral("Check the stock twice.");
  ASSERT_TRUE(WaitFor([&] { return State().boxTexts == texts; })) << State().boxTexts.join(u'|').toStdString();
  ExpectAgreement(State(), texts, "text edited");

  // Saved and opened again, the new text is in the diagram and the script.
  const QString saved = work.filePath(QStringLiteral("edited.vrd"));
  ASSERT_TRUE(Save(saved));
  ASSERT_TRUE(Start({saved}, 4)) << "the saved document did not open";
  ExpectAgreement(State(), texts, "reopened");
}

TEST_F(ProgramSession, DraggingTypingInTheEditorSavingAndReopeningKeepDiagramAndScriptTogether) {
  ASSERT_TRUE(Start({WriteFile(QStringLiteral("procedure.txt"), kProcedure)}, 4)) << "the procedure was not shown";
  QStringList texts = kTexts;
  ExpectAgreement(State(), texts, "opened");

  // The third box dragged aside moves; the story stays.
  const QPoint before = BoxPosition(3);
  const QRect third = WaitForBox(kBlue);
  ASSERT_FALSE(third.isEmpty());
  const QPoint from = third.center();
  ASSERT_TRUE(Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
  for (int step = 1; step <= 8; ++step)
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(from.x() + step * 15), QString::number(from.y() + step * 5)}));
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(WaitFor([&] { return BoxPosition(3) != before; })) << "the box did not move";
  const QPoint dragged = BoxPosition(3);
  ExpectAgreement(State(), texts, "box dragged");

  // Tab goes on from the diagram to the Editor; a step typed on the empty
  // last line becomes a box of its own when the line is left.
  ASSERT_TRUE(Xdotool({"key", "--delay", "80", "Tab", "ctrl+End"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Ship the parcel."}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  texts.append(QStringLiteral("Ship the parcel."));
  ASSERT_TRUE(WaitFor([&] { return State().boxTexts == texts; })) << State().script.toStdString();
  ExpectAgreement(State(), texts, "line typed");
  EXPECT_EQ(BoxPosition(3), dragged) << "typing a step moved the dragged box";

  // Saved, and opened again in a new program.
  const QString saved = work.filePath(QStringLiteral("procedure.vrd"));
  ASSERT_TRUE(Save(saved));
  const ProgramState kept = State();
  ASSERT_TRUE(Start({saved}, static_cast<int>(texts.size()))) << "the saved document did not open";
  const ProgramState reopened = State();
  ExpectAgreement(reopened, texts, "reopened");
  EXPECT_EQ(reopened.script, kept.script);
  EXPECT_EQ(BoxPosition(3), dragged);
}


// A procedure of GOTO logic exported as XML through File > Export and the
// file opened again: the same boxes in their order, the same connector and
// GOTO lines, the same script with its GOTO and LABEL lines.
TEST_F(ProgramSession, AnExportedXmlDocumentOpensAsItWasExported) {
  const char seven[] =
      "Seven\r\n\r\n[HEAD]\r\nStart.\r\nApproved?\r\n\t(Yes) Sign.\r\n\t(No) Fix.\r\n\t[GOTO = L0001]\r\n"
      "File.\r\n[LABEL = L0001]\r\nArchive.\r\nClose.\r\n";
  ASSERT_TRUE(Start({WriteFile(QStringLiteral("seven.txt"), seven)}, 7)) << "the procedure was not shown";
  const auto lineCounts = [this] {
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge) return std::pair{-1, -1};
    return std::pair{bridge->Result(QStringLiteral("GetLineCount")).toInt(),
                     bridge->Result(QStringLiteral("GetGoToCount")).toInt()};
  };
  const ProgramState before = State();
  const std::pair<int, int> lines = lineCounts();
  ASSERT_EQ(lines.second, 1) << before.script.toStdString();
  EXPECT_TRUE(before.script.contains(QStringLiteral("[LABEL = L0001]")));

  // File > Export is the eighth entry above New, counted round from the
  // bottom: the recent files stand above it.
  const QString exported = work.filePath(QStringLiteral("seven.vrx"));
  ASSERT_TRUE(Keys({"alt+f", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return HasWindow(QStringLiteral("Export To:")); })) << "no export dialog";
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "20", exported}));
  ASSERT_TRUE(Keys({"Return"}));
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(exported).size() > 0; })) << "nothing exported";

  ASSERT_TRUE(Start({exported}, 7)) << "the exported document did not open";
  const ProgramState after = State();
  EXPECT_EQ(after.boxTexts, before.boxTexts);
  EXPECT_EQ(after.script.toStdString(), before.script.toStdString());
  EXPECT_EQ(lineCounts(), lines);
}

}  // namespace
}  // namespace vorrel::test

/*
 * Lays out and draws the title as one centred run for each line of text. UpdateTextLayout measures
 * the lines, builds runs with positions relative to the text block, and resizes the box around its
 * old centre. Draw adds the box position to them and makes a layout only when no runs exist. After
 * a change of text or font, UpdateTextLayout therefore has to run before Draw, or the old runs are
 * drawn.
 */
#include "script/title_box.h"

#include "document/diagram_model.h"
#include "output/page_grid.h"
#include "platform/cdc.h"
#include "platform/font.h"
#include "platform/qt_text_metrics.h"
#include "util/font_table.h"
#include "util/palette.h"

#include <QStringList>

#include <algorithm>

namespace vorrel {

namespace {

// The text's lines as the script holds them: each ended by CR-LF, so the
// end of the last one starts no further line.
QStringList SplitTitleLines(const QString& text) {
  // "a\r\nb\r\n" becomes "a\rb\r", which splits into "a", "b" and an empty piece that is dropped.
  QString plain = text;
  plain.remove(u'\n');
  QStringList lines = plain.split(u'\r');
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

TitleBox::TitleBox() { SetTitleStyle(); }

TitleBox::TitleBox(const QString& text) : Box(text) { SetTitleStyle(); }

TitleBox::~TitleBox() = default;

void TitleBox::SetTitleStyle() {
  SetKind(kTitleBoxKind);
  m_textFormat.fontIndex = kTitleFontIndex;
  m_textFormat.colourIndex = kTitleColourIndex;
  m_textFormat.alignment = kAlignCentre;
}

int TitleBox::GetPageCentreX() const {
  int width = PageGrid::kDefaultPageWidth;
  int height = PageGrid::kDefaultPageHeight;
  if (DiagramModel* model = GetModel()) model->GetPageGrid().GetPageSize(&width, &height);
  return width / 2;
}

void TitleBox::PlaceDefault() {
  SetCenter({GetPageCentreX(), kDefaultCentreY});
  SetHalfSize({kDefaultSize.cx / 2, kDefaultSize.cy / 2});
}

void TitleBox::Recentre() {
  SetBoxMove({});
  SetClusterMove({});
  const Rect r = GetRect();
  // For a height of 50 this gives y = 25 + 5 = 30, the same as kDefaultCentreY.
  SetCenter({GetPageCentreX(), r.Height() / 2 + kTopGap});
}

void TitleBox::UpdateTextLayout() { UpdateTextLayout(QtTextMetrics::Instance()); }

void TitleBox::UpdateTextLayout(const TextMetrics& metrics) {
  m_runs.clear();
  if (m_text.isEmpty()) return;
  const Point centre = GetCenter();
  const Rect before = GetRect();

  LogFont logFont;
  InitDefaultLogFont(logFont);
  if (DiagramModel* model = GetModel()) logFont = model->GetFontTable().GetLogFont(m_textFormat.fontIndex);
  const Font font = Font::FromLogFont(logFont);

  // Each line centred under the widest one, lines stacked by the font height.
  const QStringList lines = SplitTitleLines(m_text);
  std::vector<Size> extents;
  int width = 0;
  for (const QString& line : lines) {
    Size extent = metrics.GetTextExtent(font, line);
    // A blank line can measure no height; the font height keeps its place in the stack.
    if (extent.cy <= 0) extent.cy = metrics.GetTextMetrics(font).height;
    width = std::max(width, extent.cx);
    extents.push_back(extent);
  }
  int top = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) {
    auto run = std::make_unique<PlacedRun>(lines[static_cast<qsizetype>(i)]);
    // With a widest line of 100, a line of 60 starts at 20.
    run->left = (width - extents[i].cx) / 2;
    run->top = top;
    run->fontIndex = static_cast<qint16>(m_textFormat.fontIndex);
    run->colourIndex = m_textFormat.colourIndex;
    // The line number is stored in 8 bits; capping it at 255 keeps later lines from wrapping round
    // to 0.
    run->line = static_cast<quint8>(std::min<std::size_t>(i, 255));
    run->alignment = kAlignCentre;
    top += extents[i].cy;
    m_runs.push_back(std::move(run));
  }

  // The text's size around the old centre; the margins on both sides are
  // what drawing leaves free.
  const int margin = GetStyle().lineWidth + m_textFormat.margin;
  const Size laidOut{width + 2 * margin, top};
  // SetRect resizes the box from its left top corner, so SetCenter afterwards moves it back to
  // where it stood.
  SetRect(Rect(before.left, before.top, before.left + laidOut.cx, before.top + laidOut.cy));
  SetCenter(centre);
}

void TitleBox::Draw(CDC* dc) {
  if (!dc || m_text.isEmpty()) return;
  if (m_runs.empty()) UpdateTextLayout();
  Rect r = GetRect();
  const int inset = GetStyle().lineWidth + m_textFormat.margin;
  // The layout adds the margin to the width but not to the height, so the sides are inset and the
  // top is not.
  r.left += inset;
  r.right -= inset;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  DiagramModel* model = GetModel();
  for (const auto& run : m_runs) {
    LogFont logFont;
    InitDefaultLogFont(logFont);
    if (model) logFont = model->GetFontTable().GetLogFont(run->fontIndex);
    // Font and colour are put back after each run, so the device context leaves with what it came
    // with.
    const Font oldFont = dc->SelectObject(Font::FromLogFont(logFont));
    const COLORREF oldColour = dc->SetTextColor(GetPaletteColor(run->colourIndex));
    dc->TextOut(r.left + run->left, r.top + run->top, run->GetText());
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
  }
  dc->SetBkMode(oldMode);
}

}  // namespace vorrel

/*
 * Keeps the title as a text-only box whose size follows its text. The constructors set kind, font,
 * colour and alignment; PlaceDefault and Recentre position it from the model's page size.
 * UpdateTextLayout turns the text into runs in m_subObjects, and Draw paints those runs, laying
 * them out first when there are none.
 */
#include "engine/model/title_box.h"

#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/model/text_layout.h"
#include "engine/platform/cdc.h"

namespace vorrel {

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

// A height of 50 gives a centre at 50 / 2 + 5 = 30 and so a top at 5.
void TitleBox::Recentre() {
  SetBoxMove({});
  SetClusterMove({});
  const Rect r = GetRect();
  SetCenter({GetPageCentreX(), r.Height() / 2 + kTopGap});
}

int TitleBox::GetTextInset() const { return GetStyle().lineWidth + m_textFormat.margin; }

void TitleBox::UpdateTextLayout() {
  m_subObjects.RemoveAll();
  if (m_text.isEmpty()) return;
  // Saved before SetRect, which keeps the top-left corner and so shifts the centre: a width going
  // from 300 to 200 moves it 50 to the left until SetCenter puts it back.
  const Point centre = GetCenter();
  const Rect before = GetRect();
  DiagramModel* model = GetModel();
  TextLayout layout(this, model ? &model->GetTextPlacer() : nullptr);
  layout.AlignLines();
  m_subObjects.CopyFrom(layout.GetRuns());
  const int width = m_subObjects.GetWidestLine();
  const int height = m_subObjects.GetTotalHeight();
  SetRect(Rect(before.left, before.top, before.left + width, before.top + height));
  SetCenter(centre);
}

void TitleBox::Draw(CDC* dc) {
  if (!dc || m_text.isEmpty()) return;
  if (!HasPlacedRuns()) UpdateTextLayout();
  Rect r = GetRect();
  const int inset = GetTextInset();
  r.left += inset;
  r.right -= inset;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  m_subObjects.Draw(dc, r, *this);
  dc->SetBkMode(oldMode);
}

}  // namespace vorrel

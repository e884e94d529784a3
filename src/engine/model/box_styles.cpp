// The box's direction, its artist style and its text from formatted runs.

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/object_rich_text.h"

namespace vorrel {

namespace {

constexpr int kDirectionMask = 7;
// Cluster styles of the families the artist rule gives (the shape numbers).
constexpr int kFirstIfStyle = 9;
constexpr int kLastIfStyle = 20;
constexpr int kIfStyleWrap = 12;
constexpr int kFirstCaseStyle = 21;
constexpr int kTreeStyleCount = 9;
constexpr int kFirstLoopStyle = 33;
constexpr int kLoopStyleCount = 6;
constexpr int kFirstFishboneStyle = 39;
constexpr int kLastFishboneStyle = 43;
constexpr int kFishboneStyleCount = 5;

// The style artist gives a box of the type with the shape it has; -1 for a
// type the artists leave alone.
int ArtistStyle(int boxType, int shape, int artist) {
  switch (boxType) {
    case kBoxTypeIfHead: {
      const int style = kFirstIfStyle + artist;
      return style > kLastIfStyle ? artist - kIfStyleWrap : style;
    }
    case kBoxTypeCaseHead:
      return kFirstCaseStyle + artist;
    case kBoxTypeTreeHead:
      if (shape >= kFirstFishboneStyle && shape <= kLastFishboneStyle)
        return kFirstFishboneStyle + artist % kFishboneStyleCount;
      return artist >= kTreeStyleCount ? artist - kTreeStyleCount : artist;
    case kBoxTypeLoopHead:
      return kFirstLoopStyle + artist % kLoopStyleCount;
    default:
      return -1;
  }
}

}  // namespace

void Box::SetTreeDirection(int direction) {
  WalkSubtree(this, [direction](Box* b) {
    if (b->m_parent) b->m_format.Set(BoxFormat::Field::Orientation, direction & kDirectionMask);
    return true;
  });
}

void Box::ApplyArtist(int artist) {
  const int style = ArtistStyle(GetBoxType(), m_format.GetShapeType(), artist);
  if (style >= 0) m_format.SetShape(style);
  if (!IsTopLevel()) ResetMoves();
}

void Box::SetTextFromRuns(const TextRunArray& runs) {
  SetExtra(&BoxExtras::textRuns, runs);
  QString text;
  for (const TextRun& run : runs) text += run.text;
  // The box draws from its rich text: the runs' formats go there. Setting
  // the text drops the text layout made before, which would show none of
  // them.
  TextRunArray formatted = runs;
  formatted.SetText(text);
  TextRunsToRtf(formatted, m_richText, this);
  SetText(text);
}

}  // namespace vorrel

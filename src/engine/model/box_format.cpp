/*
 * Keeps a box's type, shape and flags as bit fields in one small record and decides which shape
 * numbers go with which type. SetBoxType also resets the shape number, while SetShape stores what
 * it is given; the check against the type is left to IsShapeAllowed. For attribute snapshots,
 * UnpackTo takes the values out, DiffPart reduces them to the differences and ApplyFrom puts those
 * into a record.
 */
#include "engine/model/box_format.h"

#include "engine/model/box_format_values.h"

namespace vorrel {

namespace {
constexpr int kFirstIfShape = 9;
constexpr int kLastIfShape = 20;
constexpr int kFirstCaseShape = 21;
constexpr int kLastCaseShape = 32;
constexpr int kFirstLoopShape = 33;
constexpr int kLastLoopShape = 43;
constexpr int kLastTreeShape = 8;

// The snapshot's box part, value by value.
constexpr PackedField kPartFields[kBoxPartCount] = {
    BoxFormat::Field::ShapeCode,
    BoxFormat::Field::FormatByte,
    BoxFormat::Field::OptimizeSpace,
    BoxFormat::Field::GrowToText,
};
}  // namespace

void BoxFormat::Reset() {
  MutableBytes().fill(0);
  SetShapeCode(1);
  Set(Field::BoxType, kBoxTypeRegular);
  SetVisible(true);
}

void BoxFormat::SetBoxType(int type) {
  Set(Field::BoxType, type);
  ResetShapeForType();
}

// An if head starts at 9 and a case head at 21, the lowest numbers IsShapeAllowed takes for them;
// other types get 0.
void BoxFormat::ResetShapeForType() {
  int shape = 0;
  if (GetBoxType() == kBoxTypeIfHead) shape = kFirstIfShape;
  else if (GetBoxType() == kBoxTypeCaseHead) shape = kFirstCaseShape;
  Set(Field::ShapeNumber, shape);
}

// Shape 47 stores assistant style 2, and GetShapeType still returns the earlier number.
void BoxFormat::SetShape(int shape) {
  if (shape >= kFirstAssistantShape && shape <= kLastAssistantShape)
    Set(Field::AssistantStyle, shape - kFirstAssistantShape);
  else
    Set(Field::ShapeNumber, shape);
}

bool BoxFormat::IsShapeAllowed(int shape) const {
  switch (GetBoxType()) {
    case kBoxTypeIfHead:
      return shape >= kFirstIfShape && shape <= kLastIfShape;
    case kBoxTypeCaseHead:
      return shape >= kFirstCaseShape && shape <= kLastCaseShape;
    case kBoxTypeTreeHead:
      return (shape >= kFirstAssistantShape && shape <= kLastAssistantShape) || (shape >= 0 && shape <= kLastTreeShape);
    case kBoxTypeLoopHead:
      return shape >= kFirstLoopShape && shape <= kLastLoopShape;
    default:
      return false;
  }
}

void BoxFormat::PackFrom(const BoxFormatValues& values) {
  using V = BoxFormatValues::Field;
  Set(Field::ShapeCode, values.Get(V::ShapeCode));
  Set(Field::BoxType, values.Get(V::BoxType));
  // Stored as it stands: SetShape would turn a number from 45 to 50 into an assistant style.
  Set(Field::ShapeNumber, values.Get(V::ShapeNumber));
  Set(Field::FormatByte, values.Get(V::FormatByte));

  Set(Field::AssistantStyle, values.Get(V::AssistantStyle));
  Set(Field::Assistant, values.Get(V::Assistant));
  Set(Field::NoLines, values.Get(V::NoLines));
  Set(Field::Branch, values.Get(V::Branch));
  Set(Field::FirstBranch, values.Get(V::FirstBranch));

  Set(Field::OptimizeSpace, values.Get(V::OptimizeSpace));
  Set(Field::Orientation, values.Get(V::Orientation));  // the low three bits

  Set(Field::DescriptionSide, values.Get(V::DescriptionSide));
  Set(Field::ExpandState, values.Get(V::ExpandState));
  Set(Field::LinkLabel, values.Get(V::LinkLabel));
  Set(Field::LinkTo, values.Get(V::LinkTo));
  Set(Field::Hidden, values.Get(V::Hidden));
  Set(Field::Visible, values.Get(V::Visible));
}

// The values come out in the order of kPartFields, which has to match BoxFormatPartValue.
void BoxFormat::UnpackTo(BoxFormatPart& values) const { UnpackFields(GetBytes(), kPartFields, values); }

void BoxFormat::ApplyFrom(const BoxFormatPart& values) { ApplyFields(MutableBytes(), kPartFields, values); }

int BoxFormat::DiffPart(BoxFormatPart& values, const BoxFormatPart& other) {
  DiffFieldValues(values, other);
  return 1;
}

void BoxFormat::Write(Archive& ar) const { WriteSizedRecord(ar, GetBytes()); }

// A stored record that ends before byte 6 leaves the visible bit as it was, which is on after
// Reset.
void BoxFormat::Read(Archive& ar) { ReadSizedRecord(ar, MutableBytes()); }

}  // namespace vorrel

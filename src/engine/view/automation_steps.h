#pragma once

// The steps an automation caller takes on a diagram's current layer through
// its view controller: the selection by kind and position, connections,
// shapes and colours of the selected objects, fitting boxes to their texts,
// the attachments of the current box, the diagram's direction and page
// breaks. The document's automation object and the embeddable control's
// diagram view object both run them, so a call has one effect whoever
// takes it. A step that fails sets the caller's last-error code to one of
// the AutomationError ids and answers -1; a step never clears the code.

#include <QString>

#include <functional>

namespace vorrel {

class Box;
class DiagramObject;
class ObjectFormat;
class ObjectList;
class ViewController;

// The last-error codes, string-table ids with their texts.
enum AutomationError : int {
  kErrorObjectNotSelected = 6794,
  kErrorInvalidOrientation = 6795,
  kErrorInvalidObjectType = 6796,
  kErrorInvalidBoxId = 6797,
  kErrorInvalidSelectedObject = 6798,
  kErrorInvalidShapeId = 6799,
  kErrorInvalidAdjustmentId = 6800,
  kErrorInvalidObjectId = 6801,
};

class AutomationSteps {
 public:
  // The object lists by number; an object's own type number is that of
  // its list.
  enum AutomationKind { kBoxes, kConnectorLines, kGotoLines, kFreeBoxes, kFreeLines, kDeploymentTables, kNoList };
  // Values of the format snapshot's style part that the colour steps set.
  static constexpr int kFillColourValue = 0;
  static constexpr int kPenColourValue = 2;

  AutomationSteps(ViewController& controller, int& errorCode) : m_controller(controller), m_error(errorCode) {}

  ViewController& GetController() const { return m_controller; }
  // The list a kind names; null for kinds without one.
  ObjectList* ListOfKind(int kind) const;
  // The box at a 0-based position in index order; null outside the list.
  Box* BoxAtPosition(int position) const;
  DiagramObject* Current() const;
  // The current object when it is a box; null otherwise.
  Box* CurrentBox() const;
  // The current box, else null with 6794 (nothing current) or 6798 set.
  Box* RequireCurrentBox();
  // The 0-based position of the object in its list; -1 when it is in none.
  int PositionOf(const DiagramObject* object) const;

  // --- Selection.
  int SelectObject(int kind, int position);
  // Adds the object at the position in the current object's list, or
  // takes it out when it is selected.
  int AddSelection(int position);
  // The current object's kind, -1 without one.
  int GetSelectionType() const;
  int GetSelectionId() const;
  int SelectAll(int kind);
  void UnselectAll();
  // The boxes too small for their texts become the selection, the first
  // of them current.
  void SelectUnfittedBoxes();

  // --- Objects.
  // A GOTO line of the line type between the boxes at the two positions.
  int ConnectBoxes(int fromPosition, int toPosition, int lineType);
  int SetBoxShape(int shape);
  // The change made to a snapshot of the current object goes to the
  // selected objects of its list; false (and 6794) without a current
  // object.
  bool ChangeFormat(const std::function<void(ObjectFormat&)>& change);
  // The colour (an RGB value) into the fill or pen slot of the snapshot.
  bool ApplyColour(int value, int slot, int colour);
  // The selected boxes sized to their texts in a mode from lowest to
  // highest (else 6800); without a current object the unfitted boxes are
  // selected first, and finding any ends the step. 0, or -1.
  int FitSelectedBoxes(int mode, int lowest, int highest, bool& changed);
  int RotateDiagram(int direction);
  // The layer's automatic page breaks on or off, laid out again.
  void SetPagination(int value);

  // --- Attachments of the current box (0-based indexes).
  int AddAttachment(const QString& target, const QString& parameters, const QString& description);
  int GetAttachmentCount();
  // 1 when the attachment went, 0 for an index outside the list (nothing
  // changes), -1 without a current box.
  int RemoveAttachment(int index);
  // A field of an attachment of the current box; "NONE" reads as empty.
  QString GetAttachmentField(int index, int field) const;
  void RefreshAttachmentBoxes() const;

 private:
  void Fail(int code) { m_error = code; }

  ViewController& m_controller;
  int& m_error;
};

}  // namespace vorrel

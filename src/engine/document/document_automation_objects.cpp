// The automation members that read and change the current object: its
// colours, pen, shape, size and texts through the format snapshot, the
// attachments of the current box, the lines, the picture frames, GOTO
// lines between boxes, snap to grid, fitting boxes to their texts and the
// artists.

#include "engine/document/attachment_launcher.h"
#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/color_resolution.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/colorref.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/palette.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <functional>
#include <memory>

namespace vorrel {

namespace {

// Snapshot values of the style part.
constexpr int kPenStyleValue = 4;
// Indexes into the style array of an ObjectFormat. The border getters read these entries from a
// snapshot, and the setters write them through ApplyStyleValue.
constexpr int kPenWidthValue = 5;
constexpr int kFillColourValue = AutomationSteps::kFillColourValue;
constexpr int kPenColourValue = AutomationSteps::kPenColourValue;
// Fitting modes run from 0 to 2: GrowBoxToText passes this count less one as the highest mode.
constexpr int kFitModeCount = 3;
// Styles 0 to 10 map onto consecutive document commands, so this count has to match the run of ids
// that starts at kDocCmdFirstArtist.
constexpr int kArtistCount = 11;

// Each slot takes three neighbouring style entries, red, green and blue in that order. Slot 2, for
// instance, starts 6 entries after kFirstRgbValue.
int RgbValueOf(StyleAttributes::RgbSlot slot) { return ObjectFormat::kFirstRgbValue + slot * 3; }

// The colour sits in one of two places. A palette index other than kPaletteBlack is looked up in
// the palette, while kPaletteBlack sends the reader to the three RGB entries of the line slot.
COLORREF PenColourOf(const ObjectFormat& format) {
  const int index = format.style[kPenColourValue];
  const int v = RgbValueOf(StyleAttributes::kLineRgb);
  if (index != kPaletteBlack) return GetPaletteColor(index);
  return RGB(format.style[v], format.style[v + 1], format.style[v + 2]);
}

// Null counts as no. The size and position members cast to RectObject on the strength of this
// test, so a kind added here must derive from RectObject.
bool IsBoxOrFreeBox(const DiagramObject* object) {
  return object && (object->GetKind() == kBoxKind || object->GetKind() == kFreeShapeKind);
}

bool IsLine(const DiagramObject* object) {
  return object && (object->GetKind() == kConnectorLineKind || object->GetKind() == kFreeLineKind);
}

// Only the exact capitals match; "None" is passed on as ordinary text.
QString NoneAsEmpty(const QString& text) { return text == QLatin1String("NONE") ? QString() : text; }

// The picture kinds a frame takes, by the last three letters of the path.
int PictureKindOf(const QString& path) {
  // The dot is not looked at and case does not matter: "photo.jpg" gives "JPG" and is accepted,
  // but "photo.jpeg" gives "PEG" and falls through to 0, which InsertPicture refuses.
  const QString ending = path.right(3).toUpper();
  if (ending == QLatin1String("BMP")) return kFileTypeBitmap;
  if (ending == QLatin1String("EMF")) return kFileTypeEnhancedMetafile;
  if (ending == QLatin1String("JPG")) return kFileTypeJpeg;
  return 0;
}

}  // namespace

// --- The format snapshot.

bool DocumentAutomation::TakeSnapshot(ObjectFormat& format) {
  // The error code is set here but not cleared, so a caller that reports through it calls
  // ClearError first. On failure the caller's format is left untouched.
  DiagramObject* current = Current();
  if (!current) {
    SetError(kErrorObjectNotSelected);
    return false;
  }
  format.CopyFrom(current);
  return true;
}


bool DocumentAutomation::ChangeFormat(const std::function<void(ObjectFormat&)>& change) {
  // The shared steps do the change and record any error. What this wrapper adds is the modified
  // flag, set only when the change went through.
  if (!Steps().ChangeFormat(change)) return false;
  m_document.SetModifiedFlag(true);
  return true;
}

// The first argument is the index of the style entry and the second is what goes into it. The
// setting is stored without a range check here. The lambda holds references to both parameters, so
// it must not outlive this call.
bool DocumentAutomation::ApplyStyleValue(int value, qint32 setting) {
  return ChangeFormat([&](ObjectFormat& format) { format.style[static_cast<std::size_t>(value)] = setting; });
}

// A colour needs two targets, which is why it does not go through ApplyStyleValue: value names the
// palette entry and slot the RGB triple that belongs to it.
bool DocumentAutomation::ApplyColour(int value, int slot, int colour) {
  if (!Steps().ApplyColour(value, slot, colour)) return false;
  m_document.SetModifiedFlag(true);
  return true;
}

// Counterpart of ApplyStyleValue for the line part of the snapshot; the index counts within
// format.line, not format.style.
bool DocumentAutomation::ApplyLineValue(int value, qint32 setting) {
  return ChangeFormat([&](ObjectFormat& format) { format.line[static_cast<std::size_t>(value)] = setting; });
}

// --- First generation.

int DocumentAutomation::ConnectBoxes(int fromPosition, int toPosition, int lineType) {
  ClearError();
  // Any non-zero result of the steps is folded into -1, and the document is not marked as modified
  // in that case.
  if (Steps().ConnectBoxes(fromPosition, toPosition, lineType) != 0) return -1;
  m_document.SetModifiedFlag(true);
  return 0;
}

int DocumentAutomation::SetBoxShape(int shape) {
  ClearError();
  if (Steps().SetBoxShape(shape) != 0) return -1;
  m_document.SetModifiedFlag(true);
  return 0;
}

int DocumentAutomation::SetFillColor(int colour) {
  ClearError();
  return ApplyColour(kFillColourValue, StyleAttributes::kFillRgb, colour) ? 0 : -1;
}

int DocumentAutomation::SetPenColor(int colour) {
  ClearError();
  return ApplyColour(kPenColourValue, StyleAttributes::kLineRgb, colour) ? 0 : -1;
}

void DocumentAutomation::SnapToGrid(int on) {
  ClearError();
  MouseTracker::SetSnapToGrid(on != 0);
}

int DocumentAutomation::GrowBoxToText(int mode) {
  ClearError();
  // Reported apart from the result, because the document must be marked whenever a box was
  // changed, whatever value is handed back to the caller.
  bool changed = false;
  const int result = Steps().FitSelectedBoxes(mode, 0, kFitModeCount - 1, changed);
  if (changed) m_document.SetModifiedFlag(true);
  return result;
}

int DocumentAutomation::AddAttachment(const QString& target, const QString& parameters, const QString& description) {
  ClearError();
  if (Steps().AddAttachment(target, parameters, description) != 0) return -1;
  m_document.SetModifiedFlag(true);
  return 0;
}

int DocumentAutomation::GetAttachmentCount() {
  ClearError();
  return Steps().GetAttachmentCount();
}

int DocumentAutomation::RemoveAttachment(int index) {
  ClearError();
  // There are three outcomes: 1 marks the document as modified, a negative value becomes -1, and 0
  // is answered as success with the document left unmarked.
  const int removed = Steps().RemoveAttachment(index);
  if (removed == 1) m_document.SetModifiedFlag(true);
  return removed < 0 ? -1 : 0;
}

int DocumentAutomation::SetArtist(int style) {
  // The range test comes before the addition, so an outside number cannot reach some other
  // document command. Style 3 runs kDocCmdFirstArtist + 3 and answers 1; style 11 runs nothing and
  // answers 0.
  if (style < 0 || style >= kArtistCount) return 0;
  m_document.OnCommand(kDocCmdFirstArtist + static_cast<CommandId>(style));
  return 1;
}

void DocumentAutomation::RefreshAttachmentBoxes() const { Steps().RefreshAttachmentBoxes(); }

// --- Boxes, second generation.

short DocumentAutomation::GetBoxShape() {
  Box* box = CurrentBox();
  return box ? static_cast<short>(box->GetFormat().GetShapeCode()) : short{-1};
}

// Works on whatever object is current, not just a box, and turns the 0 or -1 of the
// first-generation member into a boolean.
bool DocumentAutomation::SetBoxColor(int colour) { return SetFillColor(colour) != -1; }

int DocumentAutomation::GetBoxColor() {
  ClearError();
  ObjectFormat format;
  if (!TakeSnapshot(format)) return -1;
  return static_cast<int>(ResolveFillColor(format));
}

bool DocumentAutomation::SetBoxBorderColor(int colour) { return SetPenColor(colour) != -1; }

int DocumentAutomation::GetBoxBorderColor() {
  ClearError();
  ObjectFormat format;
  if (!TakeSnapshot(format)) return -1;
  return static_cast<int>(PenColourOf(format));
}

bool DocumentAutomation::SetBoxBorderWidth(short width) {
  ClearError();
  ApplyStyleValue(kPenWidthValue, width);
  return true;
}

short DocumentAutomation::GetBoxBorderWidth() {
  ClearError();
  ObjectFormat format;
  return TakeSnapshot(format) ? static_cast<short>(format.style[kPenWidthValue]) : short{-1};
}

bool DocumentAutomation::SetBoxBorderStyle(short style) {
  ClearError();
  ApplyStyleValue(kPenStyleValue, style);
  return true;
}

short DocumentAutomation::GetBoxBorderStyle() {
  ClearError();
  ObjectFormat format;
  return TakeSnapshot(format) ? static_cast<short>(format.style[kPenStyleValue]) : short{-1};
}

bool DocumentAutomation::GetBoxSize(short& halfWidth, short& halfHeight) {
  DiagramObject* current = Current();
  // The two output arguments keep their old values when this fails, so callers must look at the
  // result first.
  if (!IsBoxOrFreeBox(current)) return false;
  // Sizes are measured from the centre: a box 120 units wide answers 60. SetBoxSize takes the same
  // halves.
  const Size half = current->GetHalfSize();
  halfWidth = static_cast<short>(half.cx);
  halfHeight = static_cast<short>(half.cy);
  return true;
}

bool DocumentAutomation::SetBoxSize(short halfWidth, short halfHeight) {
  DiagramObject* current = Current();
  if (!IsBoxOrFreeBox(current)) return false;
  // Resizes the current object alone, unlike the style setters, which reach the selected objects
  // of its list.
  static_cast<RectObject*>(current)->SetHalfSize({halfWidth, halfHeight});
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::GetBoxPos(int& x, int& y) {
  DiagramObject* current = Current();
  if (!IsBoxOrFreeBox(current)) return false;
  // The position is the centre of the object, not its top left corner, which matches the half
  // sizes of GetBoxSize.
  const Point centre = static_cast<RectObject*>(current)->GetCenter();
  x = centre.x;
  y = centre.y;
  return true;
}

short DocumentAutomation::GetClusterStyle() {
  Box* box = CurrentBox();
  return box ? static_cast<short>(box->GetFormat().Get(BoxFormat::Field::ShapeNumber)) : short{-1};
}

// Styles in the assistant range are stored as an offset from its first member, so
// kFirstAssistantShape itself is stored as 0 and ShapeNumber keeps its value. Any other style goes
// into ShapeNumber as it is.
bool DocumentAutomation::SetClusterStyle(short style) {
  Box* box = CurrentBox();
  if (!box) return false;
  // The assistant styles of a tree head have a place of their own.
  if (style >= BoxFormat::kFirstAssistantShape && style <= BoxFormat::kLastAssistantShape)
    box->GetFormat().Set(BoxFormat::Field::AssistantStyle, style - BoxFormat::kFirstAssistantShape);
  else
    box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
  m_document.SetModifiedFlag(true);
  return true;
}

QString DocumentAutomation::GetBoxText() {
  DiagramObject* current = Current();
  // An empty answer can mean either an empty text or a current object that is neither a box nor a
  // free shape.
  return IsBoxOrFreeBox(current) ? current->GetText() : QString();
}

// Free shapes and boxes part ways here. A free shape just takes the text and is redrawn; a box
// also gets an undo step, has its script line rewritten and its layer compiled again, and is laid
// out anew.
bool DocumentAutomation::SetBoxText(const QString& text) {
  DiagramObject* current = Current();
  if (!IsBoxOrFreeBox(current)) return false;
  if (current->GetKind() == kFreeShapeKind) {
    current->SetText(text);
    InvalidateView();
    m_document.SetModifiedFlag(true);
    return true;
  }
  TextContent content;
  content.text = text;
  // The present text style is carried over, so that setting the content replaces the words and not
  // their formatting.
  content.format = current->GetTextStyle();
  ViewController& controller = Controller();
  // As the Text Editor's OK: undone as one step of the box's script lines.
  controller.RecordTextChange(current, text, kUndoEditorTypeText);
  // Must follow RecordTextChange, which is given the object while it still holds the old text.
  current->SetTextContent(content);
  // The Editor writes the new text into the box's script line and compiles
  // the script into the layer again; the box stays current.
  if (EditorPartner* editor = controller.GetEditView()) {
    // Taken before the script is compiled, since that can replace the box objects; the position is
    // what finds the box again afterwards. The cast holds because free shapes have already
    // returned.
    const int position = static_cast<Box*>(current)->GetPosition();
    // The order matters: the script line has to hold the new text before ApplyScript compiles it,
    // or the layer would be rebuilt from the old one. From ApplyScript on, current may point to a
    // replaced box and must not be used.
    editor->ObjectTextChanged(current);
    editor->ApplyScript();
    // Nothing is selected when the rebuilt layer has no box at that position, or when the box
    // there is already current.
    if (Box* rebuilt = BoxAtPosition(position); rebuilt && Current() != rebuilt)
      controller.GetSelection().SelectObject(rebuilt, 0);
  }
  RelayoutAndRedraw();
  m_document.SetModifiedFlag(true);
  return true;
}

QString DocumentAutomation::GetBoxNotes() {
  Box* box = CurrentBox();
  return box ? box->GetNotes() : QString();
}

bool DocumentAutomation::SetBoxNotes(const QString& notes) {
  Box* box = CurrentBox();
  if (!box) return false;
  box->SetNotes(notes);
  // The formatted notes belong to the previous text, so they are dropped rather than left to
  // disagree with the new plain notes.
  box->GetFormattedNotes().Free();
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::InsertPicture(const QString& path, short left, short top, short right, short bottom) {
  const int kind = PictureKindOf(path);
  DiagramModel* model = Model();
  auto* shapes = model ? static_cast<FreeShapeList*>(model->GetObjectList(DiagramModel::kFreeShapeSlot)) : nullptr;
  // An unknown file ending or a missing layer is refused before anything is loaded into the
  // picture list.
  if (!kind || !shapes) return false;
  // The picture is stored first: a file that does not load leaves no frame.
  const int id = model->GetPictureList().LoadPicture(path, kind);
  // Valid picture ids start at 1; anything lower means that the load failed.
  if (id < 1) return false;
  // From here on there is no early return, so the new frame always reaches AddShape.
  auto* frame = new FreeShape(Rect(left, top, right, bottom));
  frame->SetShapeType(FreeShapeType::Picture);
  // The frame holds only the id of the picture; the picture itself stays in the model's picture
  // list.
  frame->SetPictureIndex(id);
  shapes->AddShape(frame);
  InvalidateView();
  m_document.SetModifiedFlag(true);
  return true;
}

// --- Attachments of the current box.

QString DocumentAutomation::GetAttachmentField(short index, int field) {
  return Steps().GetAttachmentField(index, field);
}

// Valid indexes run from 0 to the attachment count less one; others, or no current box, answer -1.
// An empty text is not an error: the field keeps its content, the document is not marked, and the
// answer is still 0.
short DocumentAutomation::SetAttachmentField(short index, const QString& text, int field) {
  Box* box = CurrentBox();
  if (!box || index < 0 || index >= box->GetAttachments().GetCount()) return -1;
  if (!text.isEmpty()) {
    box->GetAttachments().SetField(index, text, field);
    m_document.SetModifiedFlag(true);
  }
  RefreshAttachmentBoxes();
  InvalidateView();
  return 0;
}

QString DocumentAutomation::GetAttachmentParam(short index) {
  return GetAttachmentField(index, AttachmentList::kParametersField);
}

QString DocumentAutomation::GetAttachmentDescription(short index) {
  return GetAttachmentField(index, AttachmentList::kDescriptionField);
}

short DocumentAutomation::SetAttachmentParam(short index, const QString& text) {
  return SetAttachmentField(index, text, AttachmentList::kParametersField);
}

short DocumentAutomation::SetAttachmentDescription(short index, const QString& text) {
  return SetAttachmentField(index, text, AttachmentList::kDescriptionField);
}

// The text read here is the parameters field, the same one SetAttachment writes, and not the
// target that LaunchAttachment opens.
QString DocumentAutomation::GetAttachment(short index) { return GetAttachmentParam(index); }

bool DocumentAutomation::SetAttachment(short index, const QString& text) {
  return SetAttachmentParam(index, text) != -1;
}

short DocumentAutomation::GetAttachmentsNumber() { return static_cast<short>(GetAttachmentCount()); }

bool DocumentAutomation::LaunchAttachment(short index) {
  Box* box = CurrentBox();
  // The index is checked against the list before any field is read. True afterwards means that the
  // attachment was handed to the launcher; how the opening went is not looked at here.
  if (!box || index < 0 || index >= box->GetAttachments().GetCount()) return false;
  const AttachmentList& attachments = box->GetAttachments();
  AttachmentLauncher::Current().Open(attachments.GetField(index, AttachmentList::kAttachmentField),
                                     NoneAsEmpty(attachments.GetField(index, AttachmentList::kParametersField)),
                                     m_document.GetUserNotice());
  return true;
}

// --- Lines.

int DocumentAutomation::GetLineColor() { return GetBoxBorderColor(); }

// Lines and box borders share the same pen entries of the snapshot, so the colour, width and style
// members for lines simply forward to the border ones and do not check that a line is current.
bool DocumentAutomation::SetLineColor(int colour) { return SetBoxBorderColor(colour); }

short DocumentAutomation::GetLineWidth() { return GetBoxBorderWidth(); }

bool DocumentAutomation::SetLineWidth(short width) { return SetBoxBorderWidth(width); }

short DocumentAutomation::GetLineStyle() { return GetBoxBorderStyle(); }

bool DocumentAutomation::SetLineStyle(short style) { return SetBoxBorderStyle(style); }

short DocumentAutomation::GetLineType() {
  DiagramObject* current = Current();
  LineAttributes* attributes = IsLine(current) ? current->GetLineFormat() : nullptr;
  // Stored code 3 is answered as type 2, and codes 0 and 1 stay as they are. The answer 0 stands
  // both for type 0 and for no current line.
  return attributes ? static_cast<short>(StoredCodeToLineType(attributes->GetKind())) : short{0};
}

bool DocumentAutomation::SetLineType(short type) {
  DiagramObject* current = Current();
  LineAttributes* attributes = IsLine(current) ? current->GetLineFormat() : nullptr;
  if (!attributes) return false;
  // Type 2 is stored as 3, keeping clear of the code that automation skips.
  attributes->Set(LineAttributes::Field::Kind, LineTypeToStoredCode(type));
  ObjectFormat format;
  // The snapshot is taken after the current line has its new type, so applying it passes that type
  // on to the selected objects of the list. A line without an owner list is changed alone.
  format.CopyFrom(current);
  if (ObjectList* list = current->GetOwnerList()) list->ApplyFormatToSelected(format);
  PostMessage(m_document.GetView(CZorbDoc::kDiagramView), kMsgDiagramChanged);
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::SetLineArrow(short arrow) {
  ClearError();
  // Changes the arrow at the line's end only. The answer is false, with the error code set, when
  // there is no current object.
  return ApplyLineValue(kLineEndArrow, arrow);
}

QString DocumentAutomation::GetLineText() {
  DiagramObject* current = Current();
  return IsLine(current) ? current->GetText() : QString();
}

bool DocumentAutomation::SetLineText(const QString& text) {
  DiagramObject* current = Current();
  if (!IsLine(current)) return false;
  // The line takes its text before the edit view is told, so the handler of that message finds the
  // new text in place.
  current->SetText(text);
  // A connector or GOTO line keeps its text in the script too.
  if (current->GetKind() == kConnectorLineKind) SendMessage(Controller().GetEditView(), kMsgObjectTextChanged);
  InvalidateView();
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::ShowLine(bool shown) {
  DiagramObject* current = Current();
  // Free lines are refused: the shown state is set through ConnectorLine, and this kind test is
  // what makes the cast below valid.
  if (!current || current->GetKind() != kConnectorLineKind) return false;
  static_cast<ConnectorLine*>(current)->SetShown(shown);
  InvalidateView();
  m_document.SetModifiedFlag(true);
  return true;
}

}  // namespace vorrel

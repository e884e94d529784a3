#pragma once

// The document as an automation object: another program, the embeddable
// control and the tests drive a document through these members one call at
// a time, by name or by dispatch id (document_dispatch_table.h, through an
// AutomationDispatcher). Every member works on the current layer and on the
// document's view controller.
//
// Two generations of members. The first (fixed dispatch ids) answers with a
// 32-bit value: 0 on success, -1 on failure, or the value asked for; most
// of them clear the controller's last-error code on entry and set it to one
// of the AutomationError ids on failure. The second answers with a boolean
// or a 16-bit value (-1 when there is no such object) and leaves the code
// alone. The first generation addresses objects by their 0-based position
// in their list, the second by a 1-based id. Arguments come from outside:
// no value of any argument makes a member throw or crash.

#include "engine/platform/automation_object.h"
#include "engine/view/automation_steps.h"

#include <QObject>
#include <QString>

#include <functional>

namespace vorrel {

class Box;
class CZorbDoc;
class DiagramModel;
class DiagramObject;
class LineList;
class ObjectFormat;
class ObjectList;
class ViewController;

class DocumentAutomation : public AutomationObject {
  Q_OBJECT

 public:
  // The object kinds of the first-generation selection members.
  using AutomationKind = AutomationSteps::AutomationKind;
  using enum AutomationSteps::AutomationKind;

  explicit DocumentAutomation(CZorbDoc& document);
  ~DocumentAutomation() override;

  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }
  // The last error of the first-generation members: a string-table id, 0
  // when there is none. The embeddable control hands it to its callers.
  int GetLastErrorCode() const { return m_lastErrorCode; }
  void SetLastErrorCode(int code) { m_lastErrorCode = code; }

  // --- Document, layers and views, first generation.
  Q_INVOKABLE int LoadDocument(const QString& path);
  Q_INVOKABLE int Save();
  Q_INVOKABLE int SaveAsCopy(const QString& path);
  Q_INVOKABLE int NewLayer();
  Q_INVOKABLE int ImportLayer(const QString& path);
  Q_INVOKABLE int SelectLayer(int n);
  Q_INVOKABLE int ClearAll();
  Q_INVOKABLE int ExpandAll();
  Q_INVOKABLE void DiagramPagination(int value);
  Q_INVOKABLE int RotateDiagram(int direction);
  Q_INVOKABLE void CenterDiagram();
  Q_INVOKABLE void SetVisible(int show);
  Q_INVOKABLE int CreateDiagramFromText(const QString& script);
  Q_INVOKABLE QString GetScript();
  Q_INVOKABLE int ExportToText(const QString& path);
  Q_INVOKABLE int ExportToGraphics(const QString& path, int multiPage);
  Q_INVOKABLE int ExportToHTML(const QString& folder, int filePerPage, int thumbnails, int pageTemplate, int quality);
  Q_INVOKABLE short CreateCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE short DeleteCustomProperty(const QString& name);
  Q_INVOKABLE short SetCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE QString GetCustomPropertyValue(const QString& name);
  Q_INVOKABLE short GetCustomPropertyCount();
  Q_INVOKABLE QString GetCustomPropertyName(short n);

  // --- Document, layers and views, second generation.
  Q_INVOKABLE void Close();
  Q_INVOKABLE bool RebuildDiagram();
  Q_INVOKABLE bool ShowView(short view);
  Q_INVOKABLE bool CreateLayer(const QString& name);
  Q_INVOKABLE bool SetPagination(bool on);
  Q_INVOKABLE bool SetOrientation(short direction);
  Q_INVOKABLE bool SetDiagramTitle(const QString& text);
  Q_INVOKABLE void PrintDiagram(bool allLayers);
  Q_INVOKABLE void PrintText();
  Q_INVOKABLE void PrintData();
  Q_INVOKABLE void PrintToPDF(const QString& printer);

  // --- Selection, first generation (document_automation_selection.cpp).
  Q_INVOKABLE int SelectObject(int kind, int position);
  Q_INVOKABLE int AddSelection(int position);
  Q_INVOKABLE int GetSelectionType();
  Q_INVOKABLE int GetSelectionCount();
  Q_INVOKABLE int SelectAll(int kind);
  Q_INVOKABLE void UnselectAll();
  Q_INVOKABLE int GetSelectionId();
  Q_INVOKABLE int SelectUnfitedTextBoxes();

  // --- Selection and navigation, second generation.
  Q_INVOKABLE bool SelectBox(short id);
  Q_INVOKABLE short GetSelectedBox();
  Q_INVOKABLE bool SelectAllBoxes();
  Q_INVOKABLE bool SelectLikeBoxes();
  Q_INVOKABLE bool SelectClusterBoxes();
  Q_INVOKABLE bool GetSelectedObject(short& kind, short& id);
  Q_INVOKABLE bool SelectNextSibling();
  Q_INVOKABLE bool SelectPrevSibling();
  Q_INVOKABLE bool SelectChild();
  Q_INVOKABLE bool SelectParent();
  Q_INVOKABLE bool SelectHeadHierarchy();
  Q_INVOKABLE bool SelectLine(short fromId, short toId);
  Q_INVOKABLE bool SelectGoTo(short fromId, short toId);
  Q_INVOKABLE bool SelectLinesFromBox(short id);
  Q_INVOKABLE bool SelectLinesToBox(short id);
  Q_INVOKABLE bool SelectClusterLines(short id);
  Q_INVOKABLE bool SelectGoTosFromBox(short id);
  Q_INVOKABLE bool SelectGotosToBox(short id);
  Q_INVOKABLE short GetSelectedLine();
  Q_INVOKABLE short GetSelectedGoTo();
  Q_INVOKABLE bool SelectFreeBox(short id);
  Q_INVOKABLE bool SelectFreeLine(short id);
  Q_INVOKABLE short GetSelectedFreeBox();
  Q_INVOKABLE short GetSelectedFreeLine();
  Q_INVOKABLE bool SelectTitle();
  Q_INVOKABLE bool Expand();
  Q_INVOKABLE bool Collapse();
  Q_INVOKABLE short GetBoxCount();
  Q_INVOKABLE short GetLineCount();
  Q_INVOKABLE short GetGoToCount();
  Q_INVOKABLE short GetFreeBoxCount();
  Q_INVOKABLE short GetFreeLineCount();

  // --- Object properties, first generation (document_automation_objects.cpp).
  Q_INVOKABLE int ConnectBoxes(int fromPosition, int toPosition, int lineType);
  Q_INVOKABLE int SetBoxShape(int shape);
  Q_INVOKABLE int SetFillColor(int colour);
  Q_INVOKABLE int SetPenColor(int colour);
  Q_INVOKABLE void SnapToGrid(int on);
  Q_INVOKABLE int GrowBoxToText(int mode);
  Q_INVOKABLE int AddAttachment(const QString& target, const QString& parameters, const QString& description);
  Q_INVOKABLE int GetAttachmentCount();
  Q_INVOKABLE int RemoveAttachment(int index);
  Q_INVOKABLE int SetArtist(int style);

  // --- Boxes, second generation.
  Q_INVOKABLE short GetBoxShape();
  Q_INVOKABLE bool SetBoxColor(int colour);
  Q_INVOKABLE int GetBoxColor();
  Q_INVOKABLE bool SetBoxBorderColor(int colour);
  Q_INVOKABLE int GetBoxBorderColor();
  Q_INVOKABLE bool SetBoxBorderWidth(short width);
  Q_INVOKABLE short GetBoxBorderWidth();
  Q_INVOKABLE bool SetBoxBorderStyle(short style);
  Q_INVOKABLE short GetBoxBorderStyle();
  Q_INVOKABLE bool GetBoxSize(short& halfWidth, short& halfHeight);
  Q_INVOKABLE bool SetBoxSize(short halfWidth, short halfHeight);
  Q_INVOKABLE bool GetBoxPos(int& x, int& y);
  Q_INVOKABLE short GetClusterStyle();
  Q_INVOKABLE bool SetClusterStyle(short style);
  Q_INVOKABLE QString GetBoxText();
  Q_INVOKABLE bool SetBoxText(const QString& text);
  Q_INVOKABLE QString GetBoxNotes();
  Q_INVOKABLE bool SetBoxNotes(const QString& notes);
  Q_INVOKABLE bool InsertPicture(const QString& path, short left, short top, short right, short bottom);

  // --- Attachments of the current box (0-based indexes).
  Q_INVOKABLE QString GetAttachmentParam(short index);
  Q_INVOKABLE QString GetAttachmentDescription(short index);
  Q_INVOKABLE short SetAttachmentParam(short index, const QString& text);
  Q_INVOKABLE short SetAttachmentDescription(short index, const QString& text);
  Q_INVOKABLE QString GetAttachment(short index);
  Q_INVOKABLE bool SetAttachment(short index, const QString& text);
  Q_INVOKABLE short GetAttachmentsNumber();
  Q_INVOKABLE bool LaunchAttachment(short index);

  // --- Lines.
  Q_INVOKABLE int GetLineColor();
  Q_INVOKABLE bool SetLineColor(int colour);
  Q_INVOKABLE short GetLineWidth();
  Q_INVOKABLE bool SetLineWidth(short width);
  Q_INVOKABLE short GetLineStyle();
  Q_INVOKABLE bool SetLineStyle(short style);
  Q_INVOKABLE short GetLineType();
  Q_INVOKABLE bool SetLineType(short type);
  Q_INVOKABLE bool SetLineArrow(short arrow);
  Q_INVOKABLE QString GetLineText();
  Q_INVOKABLE bool SetLineText(const QString& text);
  Q_INVOKABLE bool ShowLine(bool shown);

  // --- The clipboard (document_automation_clipboard.cpp).
  Q_INVOKABLE bool CopyObject();
  Q_INVOKABLE bool CutObject();
  Q_INVOKABLE bool PasteObject();

  // The line-type numbering of automation skips the stored code 2.
  static int LineTypeToStoredCode(int type) { return type <= 1 ? type : type + 1; }
  static int StoredCodeToLineType(int code) { return code <= 1 ? code : code - 1; }

 private:
  ViewController& Controller() const;
  // The steps this object shares with the embeddable control's diagram
  // view object, reporting into this object's last error.
  AutomationSteps Steps() const { return AutomationSteps(Controller(), m_lastErrorCode); }
  DiagramModel* Model() const;
  DiagramObject* Current() const;
  // The current object when it is a box; null otherwise.
  Box* CurrentBox() const;
  // The box at a 0-based position in index order; null outside the list.
  Box* BoxAtPosition(int position) const;
  // The list a first-generation kind names; null for kinds without one.
  ObjectList* ListOfKind(int kind) const;
  // The 1-based id of the current object when it belongs to the list.
  short CurrentIdIn(ObjectList* list) const;
  void ClearError() { m_lastErrorCode = 0; }
  void SetError(int code) { m_lastErrorCode = code; }
  void InvalidateView() const;
  void RelayoutAndRedraw() const;
  // Style setters: one value of a snapshot of the current object changed
  // and applied to the selected objects of its list. False (and error
  // 6794) without a current object.
  bool ChangeFormat(const std::function<void(ObjectFormat&)>& change);
  bool ApplyStyleValue(int value, qint32 setting);
  bool ApplyColour(int value, int slot, int colour);
  bool ApplyLineValue(int value, qint32 setting);
  // A snapshot of the current object; false without one (error 6794).
  bool TakeSnapshot(ObjectFormat& format);
  int SelectBoxLines(short id, LineList* list, bool fromBox, bool selectBoxFirst);
  // Makes the object current; false for null.
  bool WalkTo(DiagramObject* object);
  bool ToggleThroughOutline(bool expand);
  short SetAttachmentField(short index, const QString& text, int field);
  QString GetAttachmentField(short index, int field);
  void RefreshAttachmentBoxes() const;
  int ExportedBaseNameOk() const;

  CZorbDoc& m_document;
  AutomationDispatcher m_dispatcher;
  mutable int m_lastErrorCode = 0;
};

}  // namespace vorrel

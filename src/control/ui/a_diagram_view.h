#pragma once

// The control's diagram view as a container drives it: zoom and the
// Navigator, the diagram's direction, the selection by object type and
// position, connections, shapes and colours, fitting boxes to their texts,
// the property windows and dialogs, printing, the current box's
// attachments and the document's custom properties. Each member runs the
// view's own command handler or the step the menu command takes, so a call
// has the effect of the command. Object types: 0 boxes, 1 connector lines,
// 2 GOTO lines, 3 free boxes, 4 free lines, 5 deployment tables; object ids
// are 0-based positions in those lists.

#include "control/ui/view_automation_object.h"
#include "engine/platform/command_ids.h"

#include <QString>

namespace vorrel {

class AutomationSteps;
class DiagramView;
class ViewController;

class ADiagramView : public ViewAutomationObject {
  Q_OBJECT

 public:
  ADiagramView(CZorbocxCtrl* control, DiagramView* view, QObject* parent = nullptr);

  Q_INVOKABLE void ZoomIn();
  Q_INVOKABLE void ZoomOut();
  Q_INVOKABLE void FitInWindow();
  Q_INVOKABLE void Navigator();
  Q_INVOKABLE void RebuildDiagram();
  Q_INVOKABLE void CenterDiagram();
  Q_INVOKABLE void RotateDiagram(int direction);
  Q_INVOKABLE int SelectObject(int objectType, int objectId);
  Q_INVOKABLE int AddSelection(int objectId);
  Q_INVOKABLE int GetSelectionType();
  Q_INVOKABLE int GetSelectionCount();
  Q_INVOKABLE int SelectAll(int objectType);
  Q_INVOKABLE void UnselectAll();
  Q_INVOKABLE int GetSelectionId();
  Q_INVOKABLE int ConnectBoxes(int boxFrom, int boxTo, int style);
  Q_INVOKABLE int Expand();
  Q_INVOKABLE int ExpandAll();
  Q_INVOKABLE int GetObjectsCount(int type);
  Q_INVOKABLE void CutSelection();
  Q_INVOKABLE void CopySelection();
  Q_INVOKABLE void Paste();
  Q_INVOKABLE int ObjectProperty(int objectType);
  Q_INVOKABLE void CreateDeploymentTable();
  Q_INVOKABLE void CreateSuperHeaderHor();
  Q_INVOKABLE void CreateSuperHeaderVert();
  Q_INVOKABLE void SelectedObjectProperty();
  Q_INVOKABLE void Connections();
  Q_INVOKABLE void BoxInformation();
  Q_INVOKABLE void DiagramProperties();
  Q_INVOKABLE void BoxNumbering();
  Q_INVOKABLE int CreateLink();
  Q_INVOKABLE int CreateLinkTo();
  Q_INVOKABLE void PageLayout();
  Q_INVOKABLE void PageSetup();
  Q_INVOKABLE void PrintDiagram();
  Q_INVOKABLE void PrintDiagramAllLayers();
  Q_INVOKABLE int EditObjectText();
  Q_INVOKABLE int SetBoxShape(int shapeId);
  Q_INVOKABLE int SetFillColor(int colorId);
  Q_INVOKABLE int SetPenColor(int colorId);
  Q_INVOKABLE int SelectUnfitedTextBoxes();
  Q_INVOKABLE void SnapToGrid(int onOff);
  Q_INVOKABLE int FitTextToBox(int how);
  Q_INVOKABLE int GrowBoxToText(int how);
  Q_INVOKABLE void BringToFront();
  Q_INVOKABLE void SendToBack();
  Q_INVOKABLE void DiagramPagination(int onOff);
  Q_INVOKABLE void AlignBoxes(int how);
  Q_INVOKABLE void ClasterLayoutDlg();
  Q_INVOKABLE void ShowDiagramExtrasDlg();
  Q_INVOKABLE int AddAttachment(const QString& attachment, const QString& params, const QString& description);
  Q_INVOKABLE int GetAttachmentCount();
  Q_INVOKABLE int RemoveAttachment(int id);
  // Reached by name only.
  Q_INVOKABLE QString GetAttachmentParam(short id);
  Q_INVOKABLE QString GetAttachmentDescription(short id);
  Q_INVOKABLE QString GetAttachment(short id, int field);
  Q_INVOKABLE int CreateCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE int SetCustomProperty(const QString& name, const QString& value);
  Q_INVOKABLE int DeleteCustomProperty(const QString& name);
  Q_INVOKABLE QString GetCustomPropertyName(int index);
  Q_INVOKABLE int GetCustomPropertyCount();
  Q_INVOKABLE QString GetCustomPropertyValue(const QString& name);

  // Fit in Window as the programs have it, held within 1 to 200 percent:
  // the zoom that fits the current layer's pages into the view, which it
  // returns; the zoom stays without a layer or pages.
  static int FitInWindow(DiagramView& view);

 private:
  // The live view with the error cleared; null (and -1 for the caller)
  // once the view is gone.
  DiagramView* Begin();
  // The view's own command, else the control's routing of it.
  void RunViewCommand(CommandId id);
  // Like the view's command when a box is current (else 6798, or 6794
  // without a current object).
  int RunBoxCommand(CommandId id);
  int Fit(int how, int lowest, int highest);
  void Zoom(int step);
  AutomationSteps Steps(DiagramView& view);
  void Repaint(DiagramView& view);
};

}  // namespace vorrel

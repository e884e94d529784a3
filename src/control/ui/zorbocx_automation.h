#pragma once

// What a container calls on the control, by dispatch id or by name
// (zorbocx_dispatch_table.h): layers, views, the tool bar and split, the
// engine's dialogs, process-information fields and the last error. A
// method that fails sets the control's last-error code to a string id and,
// where it answers a number, answers -1; GetLastError hands the text out
// once. Arguments come from outside: no value of any argument, and no
// call before the control's window exists, makes a member crash.

#include "engine/platform/automation_object.h"

#include <QPointer>
#include <QString>

#include <functional>

class QDialog;

namespace vorrel {

class AAnalizerView;
class ADataView;
class ADiagramView;
class AScriptView;
class Archive;
class CZorbocxCtrl;
class DiagramModel;

// The last-error codes the control's own members set, string ids with
// their texts; the views' objects set "Invalid View" and "Invalid Text"
// too.
enum ZorbocxError : int {
  kZorbocxErrorInvalidView = 42210,
  kZorbocxErrorInvalidText = 42211,
  kZorbocxErrorWrongToolBarPosition = 42212,
  kZorbocxErrorOnlyLayer = 42213,
  kZorbocxErrorInvalidLayerId = 42214,
  kZorbocxErrorNoWindow = 42215,
};

class ZorbocxAutomation : public AutomationObject {
  Q_OBJECT

 public:
  explicit ZorbocxAutomation(CZorbocxCtrl* control);
  ~ZorbocxAutomation() override;

  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }

  // How the members' modal dialogs run; tests answer them without showing
  // them. The default shows the dialog and waits.
  using DialogRunner = std::function<int(QDialog& dialog)>;
  static void SetDialogRunner(DialogRunner runner);
  // A modal dialog of a member, the views' objects' too, through the runner.
  static int RunDialog(QDialog& dialog);

  // The views' automation objects, made on the first call and kept with
  // this object; null before the control's window exists.
  Q_INVOKABLE QObject* GetDiagramView();
  Q_INVOKABLE QObject* GetScriptView();
  Q_INVOKABLE QObject* GetDataView();
  Q_INVOKABLE QObject* GetAnalizerView();
  Q_INVOKABLE int BuildDiagramFromText(const QString& text);
  Q_INVOKABLE void ShowToolBar(int how);
  Q_INVOKABLE void ShowRezirodaro();
  Q_INVOKABLE int SwitchView(int viewId);
  Q_INVOKABLE QString GetLastError();
  Q_INVOKABLE void SplitWindow(int how);
  Q_INVOKABLE int GetLayersCount();
  Q_INVOKABLE int CreateNewLayer();
  Q_INVOKABLE int RemoveLayer();
  Q_INVOKABLE int SetActiveLayer(int id);
  Q_INVOKABLE QString GetLayerName();
  Q_INVOKABLE int SetLayerName(const QString& name);
  Q_INVOKABLE QString GetLayerNotes();
  Q_INVOKABLE int SetLayerNotes(const QString& notes);
  Q_INVOKABLE void ShowLayerProperty();
  Q_INVOKABLE void Preferences();
  Q_INVOKABLE void DefaultBoxShapes();
  Q_INVOKABLE void DefaultBoxProperties();
  Q_INVOKABLE void DefaultLineProperties();
  Q_INVOKABLE void DefaultClusterLayout();
  Q_INVOKABLE void DefaultDiagramProperties();
  Q_INVOKABLE void DefaultFreeBoxProperties();
  Q_INVOKABLE void DefaultFreeLineProperties();
  Q_INVOKABLE void DefaultFreePolygonProperties();
  Q_INVOKABLE void DefaultDeploymentProperties();
  Q_INVOKABLE int PickColor();
  Q_INVOKABLE int ClearAll();
  Q_INVOKABLE void SetReadOnly(int flag);
  Q_INVOKABLE void EnablePopupMenu(int flag);
  Q_INVOKABLE int SetRootURL(const QString& url);
  Q_INVOKABLE int AddProcessInfoField(const QString& field);
  Q_INVOKABLE int GetProcessInfoFieldId(const QString& fieldName);
  Q_INVOKABLE int SetValueProcessInfoField(int boxId, const QString& fieldName, const QString& fieldValue);
  Q_INVOKABLE QString GetValueProcessInfoField(int boxId, const QString& fieldName);
  Q_INVOKABLE int GetBoxCount();
  Q_INVOKABLE int SetCustomProcessType(const QString& processType);

  // --- Diagrams in and out (zorbocx_automation_documents.cpp). A blob is
  // the handle of a memory block (GlobalMemory) that the library exports.
  Q_INVOKABLE int ReadFromFile(const QString& fileName);
  Q_INVOKABLE int ReadVorrelDocument(const QString& fileName);
  Q_INVOKABLE int SaveToFile(const QString& fileName);
  Q_INVOKABLE int SaveToBlob();
  Q_INVOKABLE int ReadFromBlob(int blob);
  // An archive of the calling program, at the place of the stream; only a
  // C++ caller can pass one: by dispatch any value is a type mismatch.
  Q_INVOKABLE int WriteToArchive(vorrel::Archive* archive);
  Q_INVOKABLE int ReadArchive(vorrel::Archive* archive);
  Q_INVOKABLE int GetDefaultSettings();
  Q_INVOKABLE int SetDefaultSettings(int blob);
  Q_INVOKABLE void ExportToXML(const QString& fileName);
  Q_INVOKABLE QString GetXML();
  Q_INVOKABLE int URLDownload(const QString& url);
  Q_INVOKABLE int URLDownloadToLocation(const QString& url, const QString& fileName);
  Q_INVOKABLE int ExportToGraphics(const QString& fileName, int outputPerPage);

 private:
  // The control with its windows, else null with the no-window error set.
  CZorbocxCtrl* Ready();
  DiagramModel* Model() const;
  void Fail(int code);
  void ClearError();
  void RunDefaultDialog(unsigned command);

  QPointer<CZorbocxCtrl> m_control;
  AutomationDispatcher m_dispatcher;
  ADiagramView* m_diagramObject = nullptr;
  AScriptView* m_scriptObject = nullptr;
  ADataView* m_dataObject = nullptr;
  AAnalizerView* m_analyzerObject = nullptr;
};

}  // namespace vorrel

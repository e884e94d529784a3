#pragma once

// The document object of the previous major version, "zorb.YarbDocument",
// kept for the clients written against it. Making one runs File New and
// remembers the document that is active afterwards. Of its members only
// SetBoxSize, Close and ExitApp act; the others take their arguments and
// answer a fixed value, so every call succeeds. The remembered document is
// watched: once it has closed, SetBoxSize leaves it alone.

#include "engine/platform/automation_object.h"

#include <QPointer>
#include <QString>

#include <span>

namespace vorrel {

class CChildFrame;
class CZorbDoc;

class YarbDocument : public AutomationObject {
  Q_OBJECT

 public:
  static constexpr const char* kProgId = "zorb.YarbDocument";
  static constexpr const char* kClassId = "{4C1D7A90-3E52-4B8F-9A61-2D07C5B3E814}";
  static constexpr const char* kInterfaceId = "{8F2B6E14-71C3-4A0D-B5E9-6C4F1A2D9037}";

  Q_INVOKABLE YarbDocument();
  ~YarbDocument() override;

  static std::span<const DispatchEntry> GetDispatchTable();
  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }
  // The document remembered at creation; null when none was active or it
  // has closed since.
  CZorbDoc* GetDocument() const;

  // SetBoxSize resizes the remembered document's selected box and answers
  // false whatever happened; Close and ExitApp post the close request to
  // the main window and return at once; GetBoxPosX and GetBoxPosY leave
  // the caller's value as it was.
  Q_INVOKABLE void SetVisible(bool);
  Q_INVOKABLE bool RebuildDiagram();
  Q_INVOKABLE bool ChangeArtist(short);
  Q_INVOKABLE bool LoadDocument(const QString&);
  Q_INVOKABLE short CreateFlowHead();
  Q_INVOKABLE short CreateTreeHead();
  Q_INVOKABLE short CreateNewItem();
  Q_INVOKABLE bool CreateIF();
  Q_INVOKABLE bool CreateTree();
  Q_INVOKABLE bool CreateCase();
  Q_INVOKABLE int Import(const QString&);
  Q_INVOKABLE void PrintOutline();
  Q_INVOKABLE void PrintDiagram(bool);
  Q_INVOKABLE bool SaveAsHTML(const QString&, bool, bool, bool, short, short);
  Q_INVOKABLE bool SaveAsGraphics(const QString&, bool);
  Q_INVOKABLE bool SetOrientUP();
  Q_INVOKABLE bool SetOrientDOWN();
  Q_INVOKABLE bool SetOrientLEFT();
  Q_INVOKABLE bool SetOrientRIGHT();
  Q_INVOKABLE bool SetPagination(bool);
  Q_INVOKABLE bool Expand();
  Q_INVOKABLE bool ExpandAll();
  Q_INVOKABLE bool Collapse();
  Q_INVOKABLE bool SelectBoxByID(short);
  Q_INVOKABLE short GetBoxID();
  Q_INVOKABLE bool SelectAllBoxes();
  Q_INVOKABLE bool SelectNextSibling();
  Q_INVOKABLE bool SelectPrevSibling();
  Q_INVOKABLE bool SelectFirstChild();
  Q_INVOKABLE bool SelectParent();
  Q_INVOKABLE bool SelectTopHead();
  Q_INVOKABLE bool SelectLine(short, short);
  Q_INVOKABLE void UnselectAll();
  Q_INVOKABLE bool AssignShapeToBox(short);
  Q_INVOKABLE bool SetColor(int);
  Q_INVOKABLE bool SetBoxSize(short width, short height);
  Q_INVOKABLE bool GetBoxPosX(int&);
  Q_INVOKABLE bool GetBoxPosY(int&);
  Q_INVOKABLE bool SetFontColor(int);
  Q_INVOKABLE QString GetText();
  Q_INVOKABLE QString GetBoxTextByID(short);
  Q_INVOKABLE bool SetText(const QString&);
  Q_INVOKABLE bool SetDiagramTitle(const QString&);
  Q_INVOKABLE bool SetLineStyle(short);
  Q_INVOKABLE bool SetLineType(short);
  Q_INVOKABLE bool CutSelection();
  Q_INVOKABLE bool CopySelection();
  Q_INVOKABLE bool PasteSelection();
  Q_INVOKABLE bool ConnectBoxes(short, short);
  Q_INVOKABLE bool ClearAll();
  Q_INVOKABLE void Close();
  Q_INVOKABLE void ExitApp();

 private:
  AutomationDispatcher m_dispatcher;
  // The window of the remembered document, which owns it.
  QPointer<CChildFrame> m_frame;
};

}  // namespace vorrel

#pragma once

// The diagram view of the main program's document: the left pane of each
// document window. It adds what only the full editor has to the diagram
// view base: the context menu of each kind of object, the fill and line
// colour buttons, the deployment-table property dialogs, the shape-library
// commands, text areas of shapes, links across layers and the data-field
// and process-information dialogs. Embedded objects cannot be created or
// activated here; those read from documents are selected, moved and drawn
// like any object.

#include "windows/dialogs/create_linkto_dialog.h"
#include "windows/view/dview_base.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace vorrel {

class CS_OLECLT_ITEM;
class DataFieldList;
class DeploymentTable;

class DiagramView : public DviewBase {
  Q_OBJECT

 public:
  enum Command : CommandId {
    kCmdEscape = 32768,
    kCmdInPlaceEscape = 32769,
    kCmdInsertObject = 57856,
    kCmdOleEdit = 33089,
    kCmdHeaderProperties = 32957,
    kCmdHeaderMenuProperties = 33237,
    kCmdTableProperties = 32958,
    kCmdSuperHeaderMenuProperties = 33236,
    kCmdFillColor = 33213,
    kCmdLineColor = 33214,
    kCmdAddShape = 32980,
    kCmdRemoveAllShapes = 32982,
    kCmdInternalUse = 32977,
    kCmdAddAsTextArea = 33001,
    kCmdCreateLinkTo = 33148,
    kCmdCreateLink = 33149,
    kCmdLinkTo = 33240,
    kCmdFirstLinkItem = 32925,
    kCmdLastLinkItem = 32930,
    kCmdFirstLinkToItem = 32931,
    kCmdLastLinkToItem = 32946,
    kCmdEditDataFields = 32924,
    kCmdEditProcessInfo = 33453,
  };
  // The status bar text shown when the view becomes active.
  static constexpr int kActivationStatusText = 6089;

  // Without embedded (a run for embedding or automation), the undo
  // manager's snapshot file is made at once.
  explicit DiagramView(QWidget* parent = nullptr, bool embedded = false);
  ~DiagramView() override;

  int EditObjectText(DiagramObject* object, TextContent& content) override;
  int IsInPlaceActive() const override { return 0; }
  // The status bar names the view when it becomes active.
  void OnActivateView(bool activate);
  // The embedded object that is the current object, else null.
  CS_OLECLT_ITEM* GetSelectedOleItem() const { return m_selectedOleItem; }
  bool IsSelected(const CS_OLECLT_ITEM* item);

  // --- The commands of the document's view (diagram_view_commands.cpp).
  static bool IsDocumentViewCommand(CommandId id);
  bool IsDocumentViewCommandEnabled(CommandId id) const;
  // False when the command is not one of these or is disabled.
  bool RunDocumentViewCommand(CommandId id);
  // Escape: the Navigator pick ends, else the mouse tracker is reset.
  void OnEscape();
  void OnColorButton(CommandId id);
  void OnAddShape();
  void OnAddAsTextArea();
  void OnEditDataFields();
  void OnTableProperties(CommandId id);
  bool RunTablePropertiesDialog(CommandId id, DeploymentTable& table);

  // --- Links (diagram_view_links.cpp).
  // Create Link and Create LinkTo: a LINK or LINKTO statement for the
  // current box through the Editor, then the layer is rebuilt.
  void OnCreateLink(CommandId id);
  // Link To...: a LINKTO from the current box and, unless an existing link
  // was picked, a LINK on the chosen box, switching to its layer.
  void OnLinkTo();
  // A link menu item: the box's n-th link (or link-to) entry is followed to
  // its partner, on whichever layer that is.
  void OnLinkItem(CommandId id);

  // --- The context menu of the current object (its menu resource id) and
  // the menu itself; the caller owns it.
  int GetContextMenuId() const;
  std::unique_ptr<QMenu> BuildContextMenu();

  // What tests answer in place of the user. Each returns nothing for
  // Cancel.
  struct LinkAnswer {
    QString label;
    QString layerReference;
  };
  using CreateLinkQuestion =
      std::function<std::optional<LinkAnswer>(const QStringList& existing, const QString& title)>;
  static void SetCreateLinkQuestion(CreateLinkQuestion question);
  using LinkToQuestion = std::function<std::optional<LinkToChoice>(const QStringList& existing)>;
  static void SetLinkToQuestion(LinkToQuestion question);
  // The "More..." list: the chosen row.
  using MoreListQuestion = std::function<std::optional<int>(const QStringList& labels)>;
  static void SetMoreListQuestion(MoreListQuestion question);
  // The Edit Data Fields dialog over a copy of the list: true for OK with
  // a change.
  using DataFieldsEditor = std::function<bool(DataFieldList& copy)>;
  static void SetDataFieldsEditor(DataFieldsEditor editor);
  // The deployment property dialogs: true for any answer but Cancel.
  using TablePropertiesQuestion = std::function<bool(CommandId id, DeploymentTable& table)>;
  static void SetTablePropertiesQuestion(TablePropertiesQuestion question);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void RefreshSelectedOleItem();

  CS_OLECLT_ITEM* m_selectedOleItem = nullptr;
};

}  // namespace vorrel

#pragma once

// The frame around a diagram edited inside another program's window. While
// it has its control bars it stands in for the main frame: GetMainFrame
// returns it, so the active-document question and the selection broadcast
// reach it. Its tool bar lives in the container's frame. On this desktop no
// program embeds zorb's diagrams, so the frame is never shown; it keeps its
// contract for the code paths that address the main frame.

#include "engine/platform/message_target.h"

#include <QPointer>
#include <QWidget>

class QMainWindow;
class QSizeGrip;
class QToolBar;

namespace vorrel {

class CZorbDoc;

class CInPlaceFrame : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  // The tool bar's table and control id, and the resize bar's id.
  static constexpr int kToolBarResourceId = 4;
  static constexpr int kToolBarId = 59392;
  static constexpr int kResizeBarId = 59395;

  explicit CInPlaceFrame(QWidget* parent = nullptr);
  ~CInPlaceFrame() override;

  // The resize bar and the drop target; -1 when either cannot be made.
  int OnCreate();
  // The application's in-place frame becomes this one; the tool bar goes
  // into the container's frame, docked at the top. False when the bar
  // cannot be made or its table is missing.
  bool OnCreateControlBars(QMainWindow* containerFrame, QWidget* containerDocumentFrame);

  // The embedded document, which the frame answers as the active one.
  void SetDocument(CZorbDoc* document) { m_document = document; }
  QToolBar* GetToolBar() const { return m_toolBar; }
  QSizeGrip* GetResizeBar() const { return m_resizeBar; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  QPointer<QToolBar> m_toolBar;
  QSizeGrip* m_resizeBar = nullptr;
  CZorbDoc* m_document = nullptr;
};

}  // namespace vorrel

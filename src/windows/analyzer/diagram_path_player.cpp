/*
 * Shows a playing path on the diagram by driving the controller's layer, selection and view.
 * BeginPlay wipes the old marks and selection; ShowStep or ShowTurn then lights the lines of one
 * step and tells the analyzer view; EndPlay drops the selection but leaves the lit lines. Pause
 * runs the Qt event loop, so clicks and repaints are handled while a step shows.
 */
#include "windows/analyzer/diagram_path_player.h"

#include "engine/model/box.h"
#include "engine/model/selection.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace vorrel {

DiagramPathPlayer::DiagramPathPlayer(ViewController& controller, MessageTarget* analyzer)
    : m_controller(controller), m_analyzer(analyzer) {}

void DiagramPathPlayer::BeginPlay() {
  LetEventsRun();
  m_controller.ClearPathMarks();
  if (ViewWindow* view = m_controller.GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
  m_controller.GetSelection().SelectObject(nullptr, 0);
  m_controller.NotifyPanels();
}

void DiagramPathPlayer::ShowLayerOf(Box* box) {
  // A box without a model leaves the current layer as it is, and a box already on the current
  // layer causes no switch.
  if (box->GetModel() && box->GetModel() != m_controller.GetModel()) m_controller.SwitchToLayerObject(box->GetModel());
}

void DiagramPathPlayer::ShowStep(Box* box, Box* previous) {
  ShowLayerOf(box);
  // The view is fetched after the layer switch, so the scroll and the line mark go to the view
  // that shows the box.
  ViewWindow* view = m_controller.GetViewWnd();
  SendMessage(dynamic_cast<MessageTarget*>(view), kMsgScrollBoxIntoView, 0, reinterpret_cast<LPARAM>(box));
  if (previous) previous->MarkLineTo(view, box);
  m_controller.GetSelection().SelectObject(box, 0);
  m_controller.NotifyPanels();
  SendMessage(m_analyzer, kMsgPathRecordingEnded);
}

void DiagramPathPlayer::ShowTurn(const BoxArray& previous, const BoxArray& active) {
  if (active.empty()) return;
  ShowLayerOf(active.back());
  ViewWindow* view = m_controller.GetViewWnd();
  // Every previous box is paired with every active one: two previous and three active boxes give
  // six MarkLineTo calls.
  for (Box* from : previous)
    for (Box* to : active) from->MarkLineTo(view, to);
  if (view) view->InvalidateRect(kWholeViewRect, true);
  m_controller.NotifyPanels();
  SendMessage(m_analyzer, kMsgPathRecordingEnded);
  SendMessage(dynamic_cast<MessageTarget*>(view), kMsgScrollBoxIntoView, 0, reinterpret_cast<LPARAM>(active.back()));
}

void DiagramPathPlayer::EndPlay(Box*) {
  m_controller.GetSelection().SelectObject(nullptr, 0);
  m_controller.NotifyPanels();
}

void DiagramPathPlayer::LetEventsRun() { QCoreApplication::processEvents(); }

void DiagramPathPlayer::Pause(int milliseconds) {
  // The windows keep working while the step shows, and Stop is heard.
  const QDeadlineTimer deadline(milliseconds);
  // The test comes last, so even a pause of 0 handles one round of events.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (!deadline.hasExpired());
}

void DiagramPathPlayer::Beep() { MessageBeep(); }

}  // namespace vorrel

#pragma once

// Plays a path on the document's diagram: each step's layer becomes
// current, the box is scrolled into view, selected and the line to it lit,
// and the windows are kept alive between the steps so that Stop is heard.

#include "engine/analyzer/path_player.h"

namespace vorrel {

class MessageTarget;
class ViewController;

class DiagramPathPlayer : public PathPlayer {
 public:
  // The analyzer view hears of every step shown.
  DiagramPathPlayer(ViewController& controller, MessageTarget* analyzer);

  void BeginPlay() override;
  void ShowStep(Box* box, Box* previous) override;
  void ShowTurn(const BoxArray& previous, const BoxArray& active) override;
  void EndPlay(Box* last) override;
  void LetEventsRun() override;
  void Pause(int milliseconds) override;
  void Beep() override;

 private:
  void ShowLayerOf(Box* box);

  ViewController& m_controller;
  MessageTarget* m_analyzer;
};

}  // namespace vorrel

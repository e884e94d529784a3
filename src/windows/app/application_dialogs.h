#pragma once

// The windows the application's own commands open that belong to other
// parts of the program, each as one call: the commands run the same with
// the real windows and with the stand-ins of a test. Every member has a
// default that shows the real window.

#include "engine/platform/command_ids.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace vorrel {

class DiagramModel;
struct BreakCharacterFlags;
class UserNotice;

struct ApplicationDialogs {
  // Runs one of the program's own modal dialogs (Preferences, About, the
  // default-property dialogs); the QDialog result.
  std::function<int(QDialog& dialog)> runModal;
  // A default-property dialog by its command, over its global record; true
  // unless cancelled.
  std::function<bool(CommandId command, QWidget* parent)> defaultProperties;
  // Diagram Properties on a layer; true when the diagram must be laid out
  // again, false for a repaint.
  std::function<bool(DiagramModel& layer, QWidget* parent)> diagramProperties;
  // Show Diagram Extras over a record; true unless cancelled.
  std::function<bool(BreakCharacterFlags& record, bool defaultMode, QWidget* parent)> showExtras;
  // "Default Cluster Layout"; true unless cancelled.
  std::function<bool(QWidget* parent)> defaultClusterLayouts;
  // The analysis and simulation settings in settings mode.
  std::function<bool(QWidget* parent)> analysisSettings;
  // The instant-chart window; null when it cannot be created.
  std::function<QWidget*(QWidget* parent)> instantChart;
  // The HTML Output Wizard for a document; false when cancelled.
  std::function<bool(const QString& path, QWidget* parent, UserNotice& notice)> htmlWizard;
  // The report of a publication that wrote every file: the log, Preview,
  // Print Report and Upload.
  std::function<void(QWidget* parent, UserNotice& notice)> htmlCompleted;
  // The page setup of the printer; true for OK.
  std::function<bool(QPrinter& printer, QWidget* parent)> printSetup;

  // The real windows.
  static ApplicationDialogs Defaults();
};

}  // namespace vorrel

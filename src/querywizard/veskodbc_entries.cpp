// The library's entries: one extern "C" function per ordinal, named by the
// platform layer's ordinal names, and the reader of hidden passwords.
// Everything else stays hidden, so the library's state is its own. No
// exception leaves an entry, and a wizard handle is used only when it is
// one this library gave out and has not freed.

#include "engine/platform/string_table.h"
#include "querywizard/hidden_passwords.h"
#include "querywizard/prompt_macro.h"
#include "querywizard/prompt_parser.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/prompt_dialogs.h"
#include "querywizard/vesk_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <set>

namespace vorrel {
namespace {

constexpr int kStatusSuccess = 0;
constexpr int kStatusNoPrompts = 1;
// Failures are negative, so the entries that return a byte length can report them through the same
// value.
constexpr int kStatusCancelled = -2;
constexpr int kStatusBadHandle = -3;
constexpr int kStatusNoMemory = -4;
constexpr int kStatusBadText = -7;
constexpr int kStatusPromptsFailed = -8;

constexpr int kEntryCaptionText = 3144;
constexpr int kEntryExecuteText = 3155;
constexpr int kEntryPasswordWarningText = 3167;
constexpr int kEntryUnknownFailureText = 3169;

// Addresses enter this set when a wizard is created or loaded and leave it in FreeWizard. A wizard
// handed to the host without being entered here would be refused by the other entries.
std::set<const void*>& LiveWizards() {
  static std::set<const void*> live;
  return live;
}

// The wizard behind a handle, tested without reading through it.
CDatabaseOpen* CheckedWizard(void* handle) {
  // Only the address is compared, so a freed handle is turned down without touching its memory.
  // The cast is exact because the set was filled from CDatabaseOpen pointers.
  return handle && LiveWizards().count(handle) ? static_cast<CDatabaseOpen*>(handle) : nullptr;
}

CDatabaseOpen* NewWizard(QWidget* parent, int startPage) {
  auto* wizard = new CDatabaseOpen(kEntryCaptionText, parent, startPage);
  LiveWizards().insert(wizard);
  return wizard;
}

// A host window, taken only when it is a live window of this process.
QWidget* CheckedParent(void* parent) {
  if (!parent) return nullptr;
  // The host must pass the QWidget pointer itself, since only addresses are compared. An unknown
  // window is no error: the wizard then runs without a parent.
  for (QWidget* widget : QApplication::allWidgets())
    if (widget == parent) return widget;
  return nullptr;
}

char* CopyText(const QByteArray& text, qsizetype extra) {
  // The memory comes from malloc, so the receiver releases it with free and not delete. extra must
  // be at least 1 for the terminating zero: "ab" with extra 1 takes 3 bytes, the zero at index 2.
  auto* copy = static_cast<char*>(std::malloc(size_t(text.size() + extra)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.constData(), size_t(text.size()));
  copy[text.size()] = '\0';
  return copy;
}

// Expands the macros; a macro that cannot be parsed counts as cancelled.
int ExpandText(const QString& text, bool interactive, QString& result) {
  try {
    // Other exceptions pass through to the catch of the calling entry.
    return ExpandPromptMacros(text, interactive, result);
  } catch (const CPromptParserException&) {
    return kStatusCancelled;
  }
}

void ShowUnknownFailure(QWidget* parent) {
  QMessageBox::warning(parent, TheVeskApp().GetAppName(), LoadResourceString(kEntryUnknownFailureText));
}

}  // namespace
}  // namespace vorrel

using namespace vorrel;

#define VESKODBC_EXPORT extern "C" __attribute__((visibility("default")))

// RunWizard
VESKODBC_EXPORT void* vorrel_ordinal_2(void* handle, void* parentWindow, char** textOut, int* modeOut,
                                       int* statusOut, const char* applicationName) {
  int status = kStatusSuccess;
  // A refused handle goes back to the host unchanged; a null handle is replaced by the new
  // wizard's, which the host keeps for later calls and frees through FreeWizard.
  void* result = handle;
  QWidget* parent = CheckedParent(parentWindow);
  try {
    if (applicationName) TheVeskApp().SetAppName(applicationName);
    CDatabaseOpen* wizard = handle ? CheckedWizard(handle) : NewWizard(parent, 0);
    if (!wizard) {
      status = kStatusBadHandle;
    } else {
      result = wizard;
      // The old parent can be destroyed while the dialog runs; the QPointer then turns null
      // instead of dangling.
      QPointer<QWidget> oldParent = wizard->parentWidget();
      // The window flags are passed along because setParent without them would make the dialog an
      // embedded child of the parent.
      wizard->setParent(parent, wizard->windowFlags());
      const int answer = wizard->exec();
      wizard->setParent(oldParent, wizard->windowFlags());
      if (answer != QDialog::Accepted) {
        status = kStatusCancelled;
        if (textOut) *textOut = nullptr;
        // A cancelled wizard is cleared but stays alive, so its handle can be run again.
        wizard->ResetWizard();
      } else {
        QString command;
        wizard->GetCommandText(command);
        QString expanded;
        const ScopedPromptDialogs prompts(parent);
        const int expansion = ExpandText(command, true, expanded);
        // Either result means usable text: macros were replaced, or there were none. Anything else
        // gives the host a null text and a failure status.
        if (expansion != kPromptsReplaced && expansion != kPromptsNone) {
          status = kStatusPromptsFailed;
          if (textOut) *textOut = nullptr;
        } else {
          const bool plain = wizard->GetOutputMode();
          if (modeOut) *modeOut = plain ? 1 : 0;
          // Text that is not plain gets a warning in front and an execute text behind. The
          // variable labels follow on a new line in both modes.
          if (!plain)
            expanded = LoadResourceString(kEntryPasswordWarningText) + expanded + LoadResourceString(kEntryExecuteText);
          expanded += u'\n' + wizard->GetVariableLabels();
          const QByteArray bytes = expanded.toUtf8();
          // The buffer is more than twice the text: 100 bytes of text get 201, with the zero at
          // index 100.
          char* copy = CopyText(bytes, bytes.size() + 1);
          if (!copy) status = kStatusNoMemory;
          // The host owns the copy once it is stored; without a place to store it, it is freed
          // here.
          if (textOut) *textOut = copy;
          else std::free(copy);
        }
        // The reset comes last, since the command, output mode and labels are read from the
        // wizard's present state.
        wizard->ResetWizard();
      }
    }
  } catch (...) {
    ShowUnknownFailure(parent);
  }
  if (statusOut) *statusOut = status;
  return result;
}

// FreeWizard
VESKODBC_EXPORT int vorrel_ordinal_3(void* handle) {
  CDatabaseOpen* wizard = CheckedWizard(handle);
  if (!wizard) return kStatusBadHandle;
  // The handle leaves the set before the wizard is destroyed, so a second call with it gets the
  // bad handle status and not a double delete.
  LiveWizards().erase(handle);
  delete wizard;
  return kStatusSuccess;
}

// LoadQueryFile
VESKODBC_EXPORT void* vorrel_ordinal_4(const char* path, int* statusOut) {
  if (!path) {
    if (statusOut) *statusOut = kStatusBadText;
    return nullptr;
  }
  try {
    CDatabaseOpen* wizard = CDatabaseOpen::LoadQueryFile(QString::fromUtf8(path), nullptr);
    // Only a wizard that was really loaded is entered; it has no parent until RunWizard lends it
    // one.
    if (wizard) LiveWizards().insert(wizard);
    return wizard;
  } catch (...) {
    return nullptr;
  }
}

// SaveQueryFile
VESKODBC_EXPORT int vorrel_ordinal_5(void* handle, const char* path) {
  CDatabaseOpen* wizard = CheckedWizard(handle);
  if (!wizard || !path) return kStatusSuccess;
  try {
    return wizard->SaveQueryFile(QString::fromUtf8(path));
  } catch (...) {
    return kStatusSuccess;
  }
}

// ExpandPrompts
VESKODBC_EXPORT int vorrel_ordinal_6(const char* text, char** textOut, int interactive) {
  if (!text) return kStatusBadText;
  try {
    QString expanded;
    const ScopedPromptDialogs prompts(nullptr);
    const int result = ExpandText(QString::fromUtf8(text), interactive != 0, expanded);
    if (result != kPromptsReplaced && result != kPromptsNone) return kStatusCancelled;
    // An empty expansion leaves *textOut untouched, so the host finds its own earlier value there.
    if (!expanded.isEmpty() && textOut) {
      const QByteArray bytes = expanded.toUtf8();
      // One byte is for the terminating zero, the other ten are spare room behind the text.
      char* copy = CopyText(bytes, 10 + 1);
      if (!copy) return kStatusNoMemory;
      *textOut = copy;
    }
    return result;
  } catch (...) {
    return kStatusCancelled;
  }
}

// SyntaxLength
VESKODBC_EXPORT int vorrel_ordinal_7(void* handle) {
  CDatabaseOpen* wizard = CheckedWizard(handle);
  if (!wizard) return kStatusBadHandle;
  try {
    QString command;
    wizard->GetCommandText(command);
    // Counts UTF-8 bytes without a terminating zero, so "é" counts as 2. The macros are unexpanded
    // and the labels are not included, so GetSyntax can return a different length.
    return int(command.toUtf8().size());
  } catch (...) {
    return kStatusPromptsFailed;
  }
}

// GetSyntax
VESKODBC_EXPORT int vorrel_ordinal_8(void* handle, char** textOut) {
  CDatabaseOpen* wizard = CheckedWizard(handle);
  if (!wizard) return kStatusBadHandle;
  try {
    QString command;
    wizard->GetCommandText(command);
    QString expanded;
    const ScopedPromptDialogs prompts(wizard->parentWidget());
    const int expansion = ExpandText(command, true, expanded);
    if (expansion != kPromptsReplaced && expansion != kPromptsNone) return kStatusPromptsFailed;
    expanded += u'\n' + wizard->GetVariableLabels();
    const QByteArray bytes = expanded.toUtf8();
    char* copy = CopyText(bytes, 1);
    if (!copy) return kStatusPromptsFailed;
    if (textOut) *textOut = copy;
    else std::free(copy);
    // The length leaves out the terminating zero: "abc" returns 3 though 4 bytes were allocated.
    return int(bytes.size());
  } catch (...) {
    return kStatusPromptsFailed;
  }
}

// SetWizardFlag
VESKODBC_EXPORT int vorrel_ordinal_9(void* handle, int) {
  CDatabaseOpen* wizard = CheckedWizard(handle);
  if (!wizard) return kStatusBadHandle;
  // The second argument is not read; a call with any value sets the flag.
  wizard->SetConnectTextFlag();
  return kStatusSuccess;
}

// SetAppName
VESKODBC_EXPORT void vorrel_ordinal_10(const char* name) { TheVeskApp().SetAppName(name); }

// The password kept under a number that a returned text shows as "#n",
// for the host to connect with while the library is loaded; null for a
// number not kept. The caller frees the text.
VESKODBC_EXPORT char* vorrel_hidden_password(int number) {
  const QString password = HiddenPasswordText(number);
  // An empty text counts as nothing kept, so the host never receives an empty password.
  if (password.isEmpty()) return nullptr;
  const QByteArray bytes = password.toUtf8();
  return CopyText(bytes, 1);
}

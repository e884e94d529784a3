#pragma once

// The four switches the file dialogs' option panels show and set. They are
// on at every start and never stored; the diagram export, the batch
// processor and the import of old release files read them.

namespace vorrel {

struct FileDialogSettings {
  int outputFilePerPage = 1;
  int drillDown = 1;
  int keepDocumentsOpened = 1;
  int convertOptionBoxesToLineText = 1;
};

// The program's one set.
FileDialogSettings& GetFileDialogSettings();

}  // namespace vorrel

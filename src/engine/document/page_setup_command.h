#pragma once

// Page Setup of the current layer (33379) or of every layer (33378): the
// printer's page setup dialog over the document's page layout, after which
// the page tiles of the layers take the body the paper and margins leave.
// The program's document and the embeddable control share it.

namespace vorrel {

class DocumentDialogs;
class UserNotice;
class ViewController;

inline constexpr int kPageSetupCurrentLayerCommand = 33379;
inline constexpr int kPageSetupAllLayersCommand = 33378;

// True when the layers' pages changed (they are laid out again). Margins
// that leave no body are refused with a message and change nothing; a
// cancelled dialog puts the printer's defaults back.
bool RunPageSetupCommand(ViewController& controller, DocumentDialogs& dialogs, UserNotice* notice, int command);

}  // namespace vorrel

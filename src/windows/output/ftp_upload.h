#pragma once

// The upload of published files: the server settings are asked for (with
// the password, for this upload only), then the files go one after another,
// each in its own transfer window, until one of them does not.

#include <QStringList>

class QWidget;

namespace vorrel {

class UserNotice;

// Nothing happens for an empty list. The notice shows the closing message
// and the transfers' messages; null shows message boxes.
void UploadFilesByFtp(const QStringList& files, QWidget* parent, UserNotice* notice = nullptr);

}  // namespace vorrel

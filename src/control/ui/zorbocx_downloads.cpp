/*
 * Fetches documents from an address into memory and writes them to disk. URLDownload puts the body
 * in a work file, notes it in m_downloadedFile and posts kMsgDownloadFinished; OnDownloadFinished
 * later reads that file into the control and deletes it. URLDownloadToLocation shares Fetch, but
 * leaves the file at the caller's path and posts nothing.
 */
#include "control/ui/zorbocx_downloads.h"

#include "control/ui/download_progress_dlg.h"
#include "control/ui/download_status_callback.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/ui/zorbocx_document_io.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/whole_file_write.h"
#include "engine/platform/work_files.h"

#include <QFile>
#include <QUrl>

namespace vorrel {

bool ZorbocxDownloads::Fetch(const QString& url, QByteArray& body) {
  CDownloadProgressDlg progress(&m_control);
  progress.show();
  DownloadStatusCallback callback;
  callback.SetProgressListener(
      [&progress](qint64 received, qint64 total) { progress.SetProgress(received, total); });
  return callback.Download(QUrl(url), body);
}

int ZorbocxDownloads::URLDownload(const QString& url) {
  // The kind of document is taken from the address's ending.
  const QString ending = url.right(4).toUpper();
  // An address ending in "plan.xml" gives ".XML" and passes; "plan.xml?v=2" gives "?V=2" and is
  // refused before any window shows.
  QString extension;
  if (ending == QStringLiteral(".XML"))
    extension = QStringLiteral("XML");
  else if (ending == QStringLiteral(".VRD"))
    extension = QStringLiteral("VRD");
  else
    return -1;
  QByteArray body;
  if (!Fetch(url, body)) return -1;
  const QString path = MakeTempFileName(extension);
  if (path.isEmpty()) return -1;
  if (!WriteWholeFile(path, body).Written()) {
    QFile::remove(path);
    return -1;
  }
  // A document fetched before and not read yet goes.
  if (!m_downloadedFile.isEmpty()) QFile::remove(m_downloadedFile);
  m_downloadedFile = path;
  PostMessage(&m_control, kMsgDownloadFinished);
  return 1;
}

int ZorbocxDownloads::URLDownloadToLocation(const QString& url, const QString& path) {
  if (path.isEmpty()) return -1;
  QByteArray body;
  if (!Fetch(url, body)) return -1;
  return WriteWholeFile(path, body).Written() ? 1 : -1;
}

void ZorbocxDownloads::OnDownloadFinished() {
  // Two downloads before the queue is reached post two messages but leave one file: the first
  // message reads the newer document, the second finds the name empty and stops here.
  if (m_downloadedFile.isEmpty()) return;
  const QString path = m_downloadedFile;
  m_downloadedFile.clear();
  m_control.GetDocumentIO().ReadVorrelDocument(path);
  QFile::remove(path);
}

}  // namespace vorrel

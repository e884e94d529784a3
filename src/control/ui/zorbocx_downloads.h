#pragma once

// Documents the control fetches from an address: a main document or an XML
// document downloaded into a private work file and read once the download
// has ended (posted to the control), the work file then removed; or any
// file downloaded to a place the caller names, replacing what was there
// only when the whole file arrived.

#include <QString>

namespace vorrel {

class CZorbocxCtrl;

class ZorbocxDownloads {
 public:
  explicit ZorbocxDownloads(CZorbocxCtrl& control) : m_control(control) {}

  // 1 once the document was downloaded (it is read when the control's
  // queue reaches the posted message), else -1; an address not ending in
  // ".xml" or ".vrd" fails at once and shows nothing.
  int URLDownload(const QString& url);
  // 1 when the file was written, else -1; the file is not opened.
  int URLDownloadToLocation(const QString& url, const QString& path);
  // The posted message: the downloaded document is read and removed.
  void OnDownloadFinished();
  const QString& GetDownloadedFile() const { return m_downloadedFile; }

 private:
  // The body of the address, with the progress window shown meanwhile.
  bool Fetch(const QString& url, QByteArray& body);

  CZorbocxCtrl& m_control;
  QString m_downloadedFile;
};

}  // namespace vorrel

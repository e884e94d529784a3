/*
 * Builds the box-information table of a layer as one HTML string and saves it in a single call.
 * The flags choose the optional columns, for the heading row here and for the data rows that
 * BuildBoxInformationRows delivers. Texts pass through EscapeHtmlText before they enter the
 * markup.
 */
#include "engine/output/html_box_info_page.h"

#include "engine/output/box_information_text.h"
#include "engine/output/html_page_generator.h"
#include "engine/output/html_page_templates.h"
#include "engine/platform/string_table.h"

namespace vorrel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kNumberHeading = 94200;
constexpr int kTextHeading = 94201;
constexpr int kNotesHeading = 94202;
constexpr int kDataHeading = 94203;

// Tag and text go into one arg call, which replaces both places in a single pass. With two chained
// calls, a "%1" or "%2" inside a box's text could be taken for a placeholder.
QString Cell(const QString& tag, const QString& text) {
  // An empty cell keeps its border.
  return QStringLiteral("<%1>%2</%1>").arg(tag, text.isEmpty() ? QStringLiteral("&nbsp;") : EscapeHtmlText(text));
}

}  // namespace

bool WriteBoxInformationPage(const DiagramModel& model, const QString& title, int flags, const QString& path) {
  const QString heading = LoadResourceString(kBoxInformationTitleId) + u' ' + title;
  QString page = QStringLiteral("<HTML>") + kCrLf;
  page += QStringLiteral("<head><title>%1</title></head>").arg(EscapeHtmlText(heading)) + kCrLf;
  page += QStringLiteral("<body bgcolor=\"#C0C0C0\" vlink=\"#000080\">") + kCrLf;
  page += QStringLiteral("<p><strong><font face=\"Arial\">%1</font></strong></p>").arg(EscapeHtmlText(heading)) + kCrLf;
  page += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">") + kCrLf;
  page += QStringLiteral("<tr>") + Cell(QStringLiteral("th"), LoadResourceString(kNumberHeading)) +
          Cell(QStringLiteral("th"), LoadResourceString(kTextHeading));
  // The heading cells must follow the same flags and order as the cells in the rows, or the
  // columns shift against their titles.
  if (flags & kBoxInformationNotes) page += Cell(QStringLiteral("th"), LoadResourceString(kNotesHeading));
  if (flags & kBoxInformationValues) page += Cell(QStringLiteral("th"), LoadResourceString(kDataHeading));
  page += QStringLiteral("</tr>") + kCrLf;
  // Attachments are not part of the page: the image map links them.
  for (const QStringList& row : BuildBoxInformationRows(model, flags & ~kBoxInformationAttachments)) {
    page += QStringLiteral("<tr>");
    for (const QString& text : row) page += Cell(QStringLiteral("td"), text);
    page += QStringLiteral("</tr>") + kCrLf;
  }
  page += QStringLiteral("</table>") + kCrLf + QStringLiteral("</BODY></HTML>") + kCrLf;
  // The result of the save is the only failure reported.
  return HtmlPageGenerator::SaveText(path, page);
}

}  // namespace vorrel

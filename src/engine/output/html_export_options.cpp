/*
 * Holds the program's single option set, created on first use.
 */
#include "engine/output/html_export_options.h"

namespace vorrel {

HtmlExportOptions& GetHtmlExportOptions() {
  static HtmlExportOptions options;
  return options;
}

}  // namespace vorrel

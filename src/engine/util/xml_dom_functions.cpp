/*
 * Finds and creates XML elements by name and converts formatted text runs to and from their
 * element form. Writing goes from each run through XmlRunFieldText into one child element per
 * field. Reading first gathers the fields into an XmlRunFields array and then builds the run from
 * it, so a reader with another tree can share the second step. Both directions follow the order of
 * kXmlRunFieldIds, which the array's positions depend on.
 */
#include "engine/util/xml_dom_functions.h"

#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"
#include "engine/util/number_text.h"
#include "engine/util/string_tokenizer.h"

#include <array>

namespace vorrel {

namespace {

// Run sizes below this many points read as the default size.
constexpr int kMinRunPointSize = 8;
constexpr int kNormalWeight = 400;

int TextToInt(const QString& text) { return ReadLeadingInt(text); }

}  // namespace

std::optional<qint64> XmlRunFieldNumber(const TextRun& run, int id) {
  switch (id) {
    case kXmlRunText:
    case kXmlRunFontName:
    case kXmlRunColour:
      return std::nullopt;
    case kXmlRunFontId:
      return run.fontId;
    case kXmlRunSize:
      return run.size;
    case kXmlRunBold:
      return run.bold;
    case kXmlRunItalic:
      return run.italic;
    case kXmlRunUnderlined:
      return run.underline;
    // Any id not listed above reads as the alignment, so a new numeric field needs its own case.
    default:
      return run.alignment;
  }
}

QString XmlRunFieldText(const TextRun& run, int id) {
  // Numeric fields are done here, so the switch below only meets the three texts and its default
  // stands for the colour.
  if (const std::optional<qint64> number = XmlRunFieldNumber(run, id)) return QString::number(*number);
  switch (id) {
    case kXmlRunText:
      return run.text;
    case kXmlRunFontName:
      return run.fontName;
    default:
      return run.colour;
  }
}

QDomElement XmlCreateElement(QDomDocument& document, const QString& name) { return document.createElement(name); }

QDomElement XmlCreateElementById(int stringId, QDomDocument& document) {
  return XmlCreateElement(document, LoadResourceString(stringId));
}

namespace {
// The last child of that name: the first one met from the end.
QDomNode LastChildNamed(const QDomNode& parent, const QString& name) {
  for (QDomNode child = parent.lastChild(); !child.isNull(); child = child.previousSibling()) {
    // Case folding keeps the length: a name of another length never matches.
    const QString childName = child.nodeName();
    if (childName.size() == name.size() && childName.compare(name, Qt::CaseInsensitive) == 0) return child;
  }
  return {};
}
}  // namespace

QDomNode XmlSelectNode(const QDomNode& parent, const QString& path) {
  if (parent.isNull()) return {};
  // Most look-ups name one child: nothing to split.
  if (!path.contains(QLatin1Char('/'))) return path.isEmpty() ? parent : LastChildNamed(parent, path);
  QStringList parts;
  SplitByDelimiters(QStringLiteral("/"), path, parts);
  QDomNode current = parent;
  // There is no going back: for "a/b" with two children named a, only the last is searched for b,
  // even if just the first has one.
  for (const QString& part : parts) {
    current = LastChildNamed(current, part);
    if (current.isNull()) return {};
  }
  return current;
}

QDomNode XmlFindChild(const QDomNode& parent, int stringId) {
  return XmlSelectNode(parent, LoadResourceString(stringId));
}

// A look-up with an empty name returns the parent itself, which must not pass for a found child.
bool XmlNodeExists(const QDomNode& parent, const QDomNode& node) { return !node.isNull() && node != parent; }

void XmlWriteTextRuns(QDomNode& parent, const TextRunArray& runs) {
  // New elements must come from the document that owns parent; QDomDocument is a handle, so this
  // copy refers to the same tree.
  QDomDocument document = parent.ownerDocument();
  for (int i = 0; i < runs.GetSize(); ++i) {
    QDomElement element = XmlCreateElementById(kXmlRunElement, document);
    element.setAttribute(LoadResourceString(kXmlRunIdAttribute), i);
    for (int id : kXmlRunFieldIds) {
      QDomElement field = XmlCreateElementById(id, document);
      field.appendChild(document.createTextNode(XmlRunFieldText(runs[i], id)));
      element.appendChild(field);
    }
    parent.appendChild(element);
  }
}

XmlRunField XmlRunFieldOfText(int fieldId, const QString& text) {
  XmlRunField field;
  field.present = true;
  if (XmlRunFieldIsNumeric(fieldId)) {
    // Kept apart from the number, because an empty text asks for the default font's value while a
    // written 0 is a real value.
    field.empty = text.isEmpty();
    field.number = TextToInt(text);
  } else {
    field.text = text;
  }
  return field;
}

TextRun XmlRunFromFields(const XmlRunFields& fields, const LogFont& defaultFont) {
  // Turns a font height in pixels at 96 per inch into points; the height is negative for character
  // height, so -16 gives 12.
  const int defaultPoints = -MulDiv(defaultFont.height, 72, 96);
  TextRun run;
  run.Reset();
  // Calls fn with the field when the run has it.
  std::size_t at = 0;
  // Each call takes the next array element, present or not, so the calls below must keep the order
  // of kXmlRunFieldIds. The id serves only the assertion; in a build without assertions a wrong
  // order would silently mix up fields.
  auto field = [&fields, &at](int id, auto fn) {
    Q_ASSERT(kXmlRunFieldIds[at] == id);
    Q_UNUSED(id);
    if (const XmlRunField& found = fields[at++]; found.present) fn(found);
  };
  field(kXmlRunText, [&](const XmlRunField& f) { run.text = f.text; });
  field(kXmlRunFontName,
        [&](const XmlRunField& f) { run.fontName = f.text.isEmpty() ? defaultFont.faceName : f.text; });
  field(kXmlRunFontId, [&](const XmlRunField& f) { run.fontId = f.number; });
  // An empty size and one below 8 both end at the default: with a default of 12 points, 7 becomes
  // 12 while 8 stays.
  field(kXmlRunSize, [&](const XmlRunField& f) {
    run.size = f.empty ? defaultPoints : f.number;
    if (run.size < kMinRunPointSize) run.size = defaultPoints;
  });
  field(kXmlRunColour, [&](const XmlRunField& f) { run.colour = f.text; });
  // An empty field follows the default font's weight: 400 gives 0 and 700 gives 1.
  field(kXmlRunBold, [&](const XmlRunField& f) {
    run.bold = f.empty ? (defaultFont.weight == kNormalWeight ? 0 : 1) : f.number;
  });
  field(kXmlRunItalic, [&](const XmlRunField& f) { run.italic = f.empty ? defaultFont.italic : f.number; });
  field(kXmlRunUnderlined, [&](const XmlRunField& f) { run.underline = f.empty ? defaultFont.underline : f.number; });
  // Alignment, like the font id, takes the number as read even for an empty text, since no value
  // of the default font is used for it.
  field(kXmlRunAlignment, [&](const XmlRunField& f) { run.alignment = f.number; });
  return run;
}

TextRun XmlReadRun(const QDomElement& element, const LogFont& defaultFont) {
  XmlRunFields fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const QDomNode node = XmlFindChild(element, kXmlRunFieldIds[i]);
    // A child that is not found leaves its field not present, so the run keeps its reset value
    // there.
    if (XmlNodeExists(element, node)) fields[i] = XmlRunFieldOfText(kXmlRunFieldIds[i], node.toElement().text());
  }
  return XmlRunFromFields(fields, defaultFont);
}

void XmlReadRichText(TextRunArray& runs, const QDomNode& parent, const LogFont& defaultFont) {
  if (parent.isNull()) return;
  // White space and comments between the runs are not runs.
  for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    TextRun run = XmlReadRun(child, defaultFont);
    // The text must be appended before the run is moved into the array, as the move may empty it.
    runs.AppendText(run.text);
    runs.Add(std::move(run));
  }
}

void SplitByDelimiters(const QString& delimiters, const QString& text, QStringList& parts) {
  StringTokenizer tokenizer;
  // An empty token is the tokenizer's end signal, so a text of delimiters alone adds nothing.
  for (QString token = tokenizer.FirstToken(text, delimiters); !token.isEmpty(); token = tokenizer.NextToken())
    parts.append(token);
}

}  // namespace vorrel

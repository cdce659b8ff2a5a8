// The pull reader over libxml2's xmlTextReader, which keeps only the element it stands on and
// frees each one that it has passed.
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "map/xml_pull_reader.h"

namespace quorvane {

namespace {

// No network, whatever a document names; no DTD loaded, no entity substituted, no validation:
// none of XML_PARSE_DTDLOAD, XML_PARSE_NOENT or XML_PARSE_DTDVALID.
constexpr int kOptions = XML_PARSE_NONET;

// xmlTextReader's node types (xmlReaderTypes) that the map readers see.
constexpr int kElement = XML_READER_TYPE_ELEMENT;
constexpr int kEndElement = XML_READER_TYPE_END_ELEMENT;

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// libxml2 tells of some failures, a broken encoding among them, on its generic error channel,
// which prints to standard error; the reader's own handler already has the failure, so that the
// user sees one line naming the file. Held for as long as the reader runs, then given back.
class QuietGenericErrors {
 public:
  QuietGenericErrors() : function_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &Ignore);
  }
  ~QuietGenericErrors() { xmlSetGenericErrorFunc(context_, function_); }
  QuietGenericErrors(const QuietGenericErrors&) = delete;
  QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

 private:
  static void Ignore(void* /*context*/, const char* /*format*/, ...) {}
  xmlGenericErrorFunc function_;
  void* context_;
};

}  // namespace

struct XmlPullReader::Parser {
  Parser(std::string_view document, Current& current) : rest(document), current(current) {}
  ~Parser() {
    if (reader) xmlFreeTextReader(reader);
  }
  struct FreeDocument {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
  };
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // libxml2 asks for the document in pieces, so that it holds no copy of the whole of it.
  static int Read(void* context, char* buffer, int length) {
    auto* parser = static_cast<Parser*>(context);
    const std::size_t taken = std::min(parser->rest.size(), static_cast<std::size_t>(length));
    std::memcpy(buffer, parser->rest.data(), taken);
    parser->rest.remove_prefix(taken);
    return static_cast<int>(taken);
  }
  static int Close(void* /*context*/) { return 0; }

  // The first fatal error is the one that stopped the document; other errors (an undeclared
  // namespace prefix) leave it readable, as they do for every other GPX and KML reader.
  static void Error(void* context, xmlErrorPtr error) {
    auto* parser = static_cast<Parser*>(context);
    if (!error || error->level != XML_ERR_FATAL || parser->fatal) return;
    parser->fatal = true;
    parser->current.failure.line = error->line;
    parser->code = error->code;
    // The first line of the message: some go on with the bytes they stopped at.
    std::string_view message = error->message ? error->message : "";
    message = message.substr(0, message.find('\n'));
    while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
    parser->current.failure.reason = std::string(message);
  }

  XmlEvent Fail() {
    XmlFailure& failure = current.failure;
    if (!fatal && failure.reason.empty()) failure.reason = "the parser stopped";
    // A document cut short ends with elements still open, which the reader calls content after
    // the end of the document.
    if (code == XML_ERR_DOCUMENT_END && open_elements > 0) {
      failure.reason = "the document ends before its elements are closed";
    }
    // libxml2 parses a little ahead of the node it gives, so a DOCTYPE whose entities the first
    // elements use can stop it (an entity loop, a billion laughs) before its node is given:
    // then the document being built tells that it had one, and it is refused as such.
    if (reader) {
      if (xmlDocPtr document = xmlTextReaderCurrentDoc(reader)) {
        failure.doctype = document->intSubset || document->extSubset;
        // Taken from the reader by that call, it is freed here.
        kept_document.reset(document);
      }
    }
    current.done = XmlEvent::Failed;
    return XmlEvent::Failed;
  }

  QuietGenericErrors quiet;  // first made, last given back
  std::string_view rest;
  Current& current;
  xmlTextReaderPtr reader = nullptr;
  bool fatal = false;
  int code = 0;           // libxml2's xmlParserErrors of the first fatal error
  int open_elements = 0;  // started and not yet ended
  // Freed after the reader that built it (the destructor frees the reader first).
  std::unique_ptr<xmlDoc, FreeDocument> kept_document;
};

XmlPullReader::XmlPullReader(std::string_view text)
    : parser_(std::make_unique<Parser>(text, current_)) {
  parser_->reader =
      xmlReaderForIO(&Parser::Read, &Parser::Close, parser_.get(), nullptr, nullptr, kOptions);
  if (parser_->reader) {
    xmlTextReaderSetStructuredErrorHandler(parser_->reader, &Parser::Error, parser_.get());
  }
}

XmlPullReader::~XmlPullReader() = default;

XmlEvent XmlPullReader::ReadNext() {
  Parser& p = *parser_;
  if (!p.reader) {
    current_.failure.reason = "no parser could be made";
    return p.Fail();
  }
  while (true) {
    const int status = xmlTextReaderRead(p.reader);
    if (status < 0 || p.fatal) return p.Fail();
    if (status == 0) {
      current_.done = XmlEvent::End;
      return XmlEvent::End;
    }
    switch (xmlTextReaderNodeType(p.reader)) {
      case kElement:
        current_.name = View(xmlTextReaderConstLocalName(p.reader));
        current_.end_pending = xmlTextReaderIsEmptyElement(p.reader) == 1;
        if (!current_.end_pending) ++p.open_elements;
        return XmlEvent::StartElement;
      case kEndElement:
        current_.name = View(xmlTextReaderConstLocalName(p.reader));
        --p.open_elements;
        return XmlEvent::EndElement;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        current_.text = View(xmlTextReaderConstValue(p.reader));
        return XmlEvent::Text;
      case XML_READER_TYPE_DOCUMENT_TYPE:
        current_.failure.doctype = true;
        current_.done = XmlEvent::Failed;
        return XmlEvent::Failed;
      default:  // comments, processing instructions, the XML declaration
        break;
    }
  }
}

std::optional<std::string> XmlPullReader::Attribute(std::string_view local_name) {
  Parser& p = *parser_;
  if (!p.reader || current_.done || xmlTextReaderNodeType(p.reader) != kElement)
    return std::nullopt;
  std::optional<std::string> value;
  for (int more = xmlTextReaderMoveToFirstAttribute(p.reader); more == 1;
       more = xmlTextReaderMoveToNextAttribute(p.reader)) {
    if (xmlTextReaderIsNamespaceDecl(p.reader) == 1) continue;
    if (View(xmlTextReaderConstLocalName(p.reader)) == local_name) {
      value = std::string(View(xmlTextReaderConstValue(p.reader)));
      break;
    }
  }
  xmlTextReaderMoveToElement(p.reader);
  return value;
}

}  // namespace quorvane

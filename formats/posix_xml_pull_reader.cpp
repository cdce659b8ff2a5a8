// The pull reader over Expat, a push parser: the document is given to it in pieces, and the
// events of each piece wait in a queue until the map reader asks for them, so that neither the
// parser nor the queue ever holds more than a piece's worth of the document. Expat needs no
// other library (no ICU, no compression), so a program that reads no XML starts without it.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/expat_functions.h"
#include "formats/xml_pull_reader.h"

namespace quorvane {

namespace {

std::string_view LocalPart(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A namespace declaration (xmlns, xmlns:gpx) is no attribute of the element.
bool IsNamespaceDeclaration(std::string_view name) {
  return name == "xmlns" || name.starts_with("xmlns:");
}

// Expat's code of a fault, in the terms that the readers' words know.
XmlFault FaultOf(XML_Error code) {
  switch (code) {
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
    case XML_ERROR_PARTIAL_CHAR:
      return XmlFault::EndsEarly;
    case XML_ERROR_NO_ELEMENTS:
      return XmlFault::NoRootElement;
    case XML_ERROR_SYNTAX:
    case XML_ERROR_INVALID_TOKEN:
    case XML_ERROR_MISPLACED_XML_PI:
    case XML_ERROR_XML_DECL:
      return XmlFault::InvalidToken;
    case XML_ERROR_TAG_MISMATCH:
      return XmlFault::TagMismatch;
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      return XmlFault::DuplicateAttribute;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      return XmlFault::AfterRootElement;
    case XML_ERROR_UNDEFINED_ENTITY:
      return XmlFault::UndeclaredEntity;
    case XML_ERROR_BAD_CHAR_REF:
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
      return XmlFault::BadCharacter;
    default:
      return XmlFault::Unspecified;
  }
}

// An encoding that Expat does not know itself (it knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII),
// such as Shift_JIS or windows-1252, through the C library's iconv: any encoding whose characters
// are one byte, or two bytes after a lead byte.
class IconvEncoding {
 public:
  explicit IconvEncoding(const char* name) : descriptor_(iconv_open("UTF-32LE", name)) {}
  ~IconvEncoding() {
    if (Usable()) iconv_close(descriptor_);
  }
  IconvEncoding(const IconvEncoding&) = delete;
  IconvEncoding& operator=(const IconvEncoding&) = delete;

  [[nodiscard]] bool Usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Expat's description of the encoding: each byte's character, or the length of the sequence
  // it starts; -1 for a byte that starts none.
  void Describe(XML_Encoding& info) {
    for (int byte = 0; byte < 256; ++byte) {
      const char first = static_cast<char>(byte);
      const Decoded one = Decode(std::string_view(&first, 1));
      if (one.scalar >= 0) {
        info.map[byte] = one.scalar;
        continue;
      }
      info.map[byte] = -1;
      if (!one.incomplete) continue;
      for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {first, static_cast<char>(trail)};
        if (Decode(std::string_view(pair, 2)).scalar >= 0) {
          info.map[byte] = -2;
          break;
        }
      }
    }
    info.data = this;
    info.convert = &Convert;
    info.release = &Release;
  }

 private:
  struct Decoded {
    int scalar = -1;          // the character, or -1
    bool incomplete = false;  // the bytes start a longer sequence
  };

  Decoded Decode(std::string_view bytes) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    std::array<unsigned char, 8> out{};
    char* out_next = reinterpret_cast<char*>(out.data());
    std::size_t out_left = out.size();
    const std::size_t done = iconv(descriptor_, &in, &in_left, &out_next, &out_left);
    if (done == static_cast<std::size_t>(-1)) return {.incomplete = errno == EINVAL};
    if (in_left != 0 || out.size() - out_left != 4) return {};
    return {.scalar = static_cast<int>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24)};
  }

  static int XMLCALL Convert(void* data, const char* bytes) {
    return static_cast<IconvEncoding*>(data)->Decode(std::string_view(bytes, 2)).scalar;
  }
  static void XMLCALL Release(void* data) {
    const std::unique_ptr<IconvEncoding> owned(static_cast<IconvEncoding*>(data));
  }

  iconv_t descriptor_;
};

int XMLCALL UnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
  auto encoding = std::make_unique<IconvEncoding>(name);
  if (!encoding->Usable()) return XML_STATUS_ERROR;
  encoding->Describe(*info);
  encoding.release();  // Expat gives it back through Release
  return XML_STATUS_OK;
}

struct FreeParser {
  decltype(&::XML_ParserFree) free = nullptr;
  void operator()(XML_Parser parser) const { free(parser); }
};

// One event as the parser gave it, kept until the map reader takes it.
struct QueuedEvent {
  XmlEvent event = XmlEvent::Text;
  std::string text;  // the local name of an element, or the character data
  std::vector<std::pair<std::string, std::string>> attributes;  // by local name
};

}  // namespace

struct XmlPullReader::Parser {
  Parser(ByteSource document, Current& current)
      : source(std::move(document)),
        piece(kSourcePiece),
        current(current),
        expat(Expat()),
        parser(nullptr, FreeParser{}) {
    if (expat == nullptr) return;
    parser = std::unique_ptr<XML_ParserStruct, FreeParser>(expat->parser_create(nullptr),
                                                           FreeParser{expat->parser_free});
    if (!parser) return;
    expat->set_user_data(parser.get(), this);
    expat->set_element_handler(parser.get(), &StartElement, &EndElement);
    expat->set_character_data_handler(parser.get(), &CharacterData);
    expat->set_start_doctype_decl_handler(parser.get(), &Doctype);
    expat->set_unknown_encoding_handler(parser.get(), &UnknownEncoding, nullptr);
  }

  static Parser& Of(void* data) { return *static_cast<Parser*>(data); }

  static void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    Parser& parser = Of(data);
    ++parser.open_elements;
    QueuedEvent& queued = parser.Queue(XmlEvent::StartElement, LocalPart(name));
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
      if (IsNamespaceDeclaration(attribute[0])) continue;
      queued.attributes.emplace_back(LocalPart(attribute[0]), attribute[1]);
    }
  }
  static void XMLCALL EndElement(void* data, const XML_Char* name) {
    Parser& parser = Of(data);
    --parser.open_elements;
    parser.Queue(XmlEvent::EndElement, LocalPart(name));
  }
  static void XMLCALL CharacterData(void* data, const XML_Char* text, int length) {
    Parser& parser = Of(data);
    const std::string_view part(text, static_cast<std::size_t>(length));
    // Expat gives a run of text in many small parts (each line, each reference): those that
    // come together are one event.
    if (!parser.queue.empty() && parser.queue.back().event == XmlEvent::Text) {
      parser.queue.back().text += part;
    } else {
      parser.Queue(XmlEvent::Text, part);
    }
  }
  // A DOCTYPE stops the document where it starts, before anything it declares is read.
  static void XMLCALL Doctype(void* data, const XML_Char* /*name*/, const XML_Char* /*system*/,
                              const XML_Char* /*public_id*/, int /*has_internal_subset*/) {
    Parser& parser = Of(data);
    parser.doctype = true;
    parser.expat->stop_parser(parser.parser.get(), XML_FALSE);
  }

  QueuedEvent& Queue(XmlEvent event, std::string_view text) {
    QueuedEvent& queued = queue.emplace_back();
    queued.event = event;
    queued.text = text;
    return queued;
  }

  // Gives the parser the next piece, or tells it that the document has ended; false when the
  // document stops there, complete or not.
  bool Feed() {
    const std::size_t size = source(piece);
    const bool last = size == 0;
    const XML_Status status = expat->parse(parser.get(), piece.data(), static_cast<int>(size),
                                           last ? XML_TRUE : XML_FALSE);
    if (status == XML_STATUS_ERROR) {
      Stop();
      return false;
    }
    if (last) {
      ended = XmlEvent::End;
      return false;
    }
    return true;
  }

  // The failure, told once the events before it have been taken.
  void Stop() {
    XmlFailure& failure = current.failure;
    ended = XmlEvent::Failed;
    if (doctype) {
      failure.doctype = true;
      return;
    }
    failure.line = static_cast<int>(expat->get_current_line_number(parser.get()));
    const XML_Error code = expat->get_error_code(parser.get());
    failure.code = code;
    failure.fault = FaultOf(code);
    // Expat says "no element found" also of a document whose elements are still open at its end.
    if (code == XML_ERROR_NO_ELEMENTS && open_elements > 0) failure.fault = XmlFault::EndsEarly;
  }

  ByteSource source;
  std::vector<char> piece;  // what the source gave last
  Current& current;
  const ExpatFunctions* expat;  // none when the library cannot be loaded
  std::unique_ptr<XML_ParserStruct, FreeParser> parser;
  std::deque<QueuedEvent> queue;
  QueuedEvent taken;              // the event last given, which the reader's views point into
  std::optional<XmlEvent> ended;  // End or Failed, once the parser has reached it
  bool doctype = false;
  int open_elements = 0;  // as far as the parser has read: started and not yet ended
};

XmlPullReader::XmlPullReader(ByteSource source)
    : parser_(std::make_unique<Parser>(std::move(source), current_)) {}

XmlPullReader::~XmlPullReader() = default;

XmlEvent XmlPullReader::ReadNext() {
  Parser& p = *parser_;
  if (!p.parser) {
    current_.failure.fault = XmlFault::NoParser;
    if (p.expat == nullptr) current_.failure.library = std::string(kExpatLibrary);
    current_.done = XmlEvent::Failed;
    return XmlEvent::Failed;
  }
  while (p.queue.empty() && !p.ended) {
    if (!p.Feed()) break;
  }
  if (p.queue.empty()) {
    current_.done = p.ended.value_or(XmlEvent::Failed);
    return *current_.done;
  }
  p.taken = std::move(p.queue.front());
  p.queue.pop_front();
  switch (p.taken.event) {
    case XmlEvent::StartElement:
    case XmlEvent::EndElement:
      current_.name = p.taken.text;
      break;
    default:
      current_.text = p.taken.text;
      break;
  }
  return p.taken.event;
}

std::optional<std::string> XmlPullReader::Attribute(std::string_view local_name) {
  const Parser& p = *parser_;
  if (current_.done || p.taken.event != XmlEvent::StartElement) return std::nullopt;
  for (const auto& [name, value] : p.taken.attributes) {
    if (name == local_name) return value;
  }
  return std::nullopt;
}

}  // namespace quorvane

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/byte_source.h"
#include "messages/diagnostic.h"

// The one XML parser of the map floor, a pull reader over a document that comes in pieces: the
// readers of GPX and KML walk it one event at a time, so that a document of any size is read in
// memory that grows with its points, neither with its elements nor with its bytes. Each platform
// has its own behind this header: Expat on Linux (posix_xml_pull_reader.cpp), XmlLite on Windows
// (windows_xml_pull_reader.cpp). Neither ever loads anything from the network or a file,
// and a DOCTYPE is refused whatever it declares: no entity of a document is ever expanded.
namespace quorvane {

enum class XmlEvent {
  StartElement,  // LocalName() and Attribute(); an empty element (<a/>) has its EndElement too
  EndElement,    // LocalName()
  Text,          // character data, CDATA and white space: Text(); one run may come in parts
  End,           // the document is complete and well-formed
  Failed,        // Failure() tells why; End and Failed repeat once reached
};

struct XmlFailure {
  bool doctype = false;  // a DOCTYPE declaration, refused whatever it declares
  int line = 0;          // the line where the document stops being well-formed; 0 when unknown
  XmlFault fault = XmlFault::Unspecified;
  std::int64_t code = 0;  // the parser's own code of the fault
  std::string library{};  // NoParser: the library that could not be loaded, when one could not
};

class XmlPullReader {
 public:
  // The document from `source`, in any encoding that it declares or that its first bytes show
  // (UTF-8 when neither says).
  explicit XmlPullReader(ByteSource source);
  // The whole document in memory; it must outlive the reader.
  explicit XmlPullReader(std::string_view text) : XmlPullReader(SourceOf(text)) {}
  ~XmlPullReader();
  XmlPullReader(const XmlPullReader&) = delete;
  XmlPullReader& operator=(const XmlPullReader&) = delete;

  [[nodiscard]] XmlEvent Next();

  // The element's name without its namespace prefix ("kml:Placemark" is a Placemark), UTF-8;
  // valid until the next call of Next().
  [[nodiscard]] std::string_view LocalName() const;
  // The value of the current start element's attribute of that local name, UTF-8, with its
  // entity and character references resolved; none when the element has no such attribute.
  [[nodiscard]] std::optional<std::string> Attribute(std::string_view local_name);
  // The text of a Text event, UTF-8; valid until the next call of Next().
  [[nodiscard]] std::string_view Text() const;
  // Why the document could not be read, once Next() has returned Failed; otherwise null.
  [[nodiscard]] const XmlFailure* Failure() const;

 private:
  // What the last event gave and whether the document has ended: the same on every platform,
  // kept by the platform's parser, read by the calls above.
  struct Current {
    std::optional<XmlEvent> done;  // End or Failed, which repeat once reached
    bool end_pending = false;      // an empty element's EndElement is still to come
    std::string_view name;         // of the last StartElement or EndElement
    std::string_view text;         // of the last Text event
    XmlFailure failure;
  };
  struct Parser;  // the platform's parser and what it holds

  // The platform's next event, once Next() has answered what Current already tells.
  [[nodiscard]] XmlEvent ReadNext();

  Current current_;
  std::unique_ptr<Parser> parser_;
};

// A failure as a reader reports it.
[[nodiscard]] Diagnostic XmlReadFailure(const XmlFailure& failure);

// `source`, noting in `seen` whether it gave anything but blanks: a document of nothing else is
// empty, not broken.
[[nodiscard]] ByteSource NotingText(ByteSource source, bool& seen);

// Whether the reader has reached the end of the document, complete or not: nothing follows.
[[nodiscard]] bool Finished(XmlEvent event);

// Passes over the rest of the element whose start was the last event, to its end.
void SkipElement(XmlPullReader& xml);

}  // namespace quorvane

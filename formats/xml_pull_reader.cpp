/*
 * Answers what Current already settles (a repeated End or Failed, an empty element's pending
 * EndElement) before asking the platform's ReadNext for more. It also reads names, text and
 * failures back from Current, and its free helpers report a failure, note non-blank input and skip
 * an element.
 */
#include "formats/xml_pull_reader.h"

#include "text/ascii_text.h"

namespace quorvane {

XmlEvent XmlPullReader::Next() {
  // Once End or Failed is reached, the platform parser is never called again.
  if (current_.done) return *current_.done;
  if (current_.end_pending) {
    current_.end_pending = false;
    return XmlEvent::EndElement;
  }
  return ReadNext();
}

std::string_view XmlPullReader::LocalName() const {
  return current_.name;
}

std::string_view XmlPullReader::Text() const {
  return current_.text;
}

const XmlFailure* XmlPullReader::Failure() const {
  return current_.done == XmlEvent::Failed ? &current_.failure : nullptr;
}

Diagnostic XmlReadFailure(const XmlFailure& failure) {
  if (failure.doctype) return {.code = ReadProblem::Doctype};
  return {.code = ReadProblem::MalformedXml,
          .line = failure.line,
          .number = failure.code,
          .subject = failure.library,
          .xml = failure.fault};
}

ByteSource NotingText(ByteSource source, bool& seen) {
  return [source = std::move(source), &seen](std::span<char> buffer) {
    const std::size_t size = source(buffer);
    if (!seen) {
      seen = std::string_view(buffer.data(), size).find_first_not_of(kWhiteSpace) !=
             std::string_view::npos;
    }
    return size;
  };
}

bool Finished(XmlEvent event) {
  return event == XmlEvent::End || event == XmlEvent::Failed;
}

void SkipElement(XmlPullReader& xml) {
  // Depth 1 is the element just started, and it reaches 0 at the matching end; the loop also stops
  // at End or Failed.
  for (int depth = 1; depth > 0;) {
    const XmlEvent event = xml.Next();
    if (Finished(event)) return;
    if (event == XmlEvent::StartElement) ++depth;
    if (event == XmlEvent::EndElement) --depth;
  }
}

}  // namespace quorvane

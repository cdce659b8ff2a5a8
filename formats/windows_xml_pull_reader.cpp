// The pull reader over XmlLite, the XML reader that is part of Windows. mingw-w64 has its header
// but no import library, so xmllite.dll is loaded from the system folder by its full name.
#include <windows.h>
// Before xmllite.h, which uses IStream and IMalloc.
#include <objidl.h>
#include <xmllite.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "formats/xml_pull_reader.h"
#include "platform/wide_text.h"

namespace quorvane {

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

struct ReleaseInterface {
  void operator()(IUnknown* object) const { object->Release(); }
};
struct FreeModule {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};

// The system's own copy, never one that lies beside the program or in the current folder.
HMODULE LoadXmlLite() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\xmllite.dll";
  return LoadLibraryW(path.c_str());
}

std::string Utf8(const wchar_t* text, UINT length) {
  return WideToUtf8(std::wstring_view(text, length)).value_or(std::string());
}

// XmlLite's code of a fault, in the terms that the readers' words know.
XmlFault FaultOf(HRESULT code) {
  switch (static_cast<unsigned long>(code)) {
    case MX_E_INPUTEND:
      return XmlFault::EndsEarly;
    case MX_E_ENCODING:
    case MX_E_ENCODINGSWITCH:
    case MX_E_ENCODINGSIGNATURE:
    case WC_E_XMLCHARACTER:
      return XmlFault::BadCharacter;
    case WC_E_ELEMENTMATCH:
      return XmlFault::TagMismatch;
    case WC_E_ENTITYCONTENT:
    case WC_E_UNDECLAREDENTITY:
      return XmlFault::UndeclaredEntity;
    case WC_E_ROOTELEMENT:
      return XmlFault::AfterRootElement;
    case WC_E_UNIQUEATTRIBUTE:
      return XmlFault::DuplicateAttribute;
    case WC_E_WHITESPACE:
    case WC_E_SEMICOLON:
    case WC_E_GREATERTHAN:
    case WC_E_QUOTE:
    case WC_E_EQUAL:
    case WC_E_LESSTHAN:
    case WC_E_NAMECHARACTER:
    case WC_E_SYNTAX:
    case WC_E_NAME:
    case NC_E_QNAMECHARACTER:
    case NC_E_QNAMECOLON:
    case NC_E_NAMECOLON:
      return XmlFault::InvalidToken;
    default:
      return XmlFault::Unspecified;
  }
}

// Whether the document's text ends with the end of its root element: "</kml>", "</kml:kml >",
// or "<kml/>" when the root is empty, then white space. Wine's XmlLite closes the elements of a
// document cut short as if their end tags were there, so the end of the text is looked at. The
// root's name is ASCII in every document read here; a zero byte (UTF-16) is passed over, and a
// comment or a processing instruction after the root is taken as XmlLite read it.
bool EndsWithRoot(std::string_view document, std::string_view root, bool root_empty) {
  std::string tail;
  for (const char c : document.substr(document.size() > 512 ? document.size() - 512 : 0)) {
    if (c != '\0') tail += c;
  }
  const auto trim = [&] {
    while (!tail.empty() && std::string_view(" \t\r\n").find(tail.back()) != std::string::npos) {
      tail.pop_back();
    }
  };
  trim();
  if (tail.ends_with("-->") || tail.ends_with("?>")) return true;
  if (!tail.ends_with('>')) return false;
  tail.pop_back();
  if (root_empty) return tail.ends_with('/');
  trim();
  if (!tail.ends_with(root)) return false;
  tail.resize(tail.size() - root.size());
  if (tail.ends_with(':')) {
    tail.pop_back();
    while (!tail.empty() && tail.back() != '/' && tail.back() != '<' && tail.back() != '>') {
      tail.pop_back();
    }
  }
  return tail.ends_with("</");
}

// The document as the stream that XmlLite reads it from, in pieces, as its source gives them. A
// piece that is not the last ends after an ASCII byte in a document that is no UTF-16: Wine's
// XmlLite decodes a piece that ends inside or right after a UTF-8 sequence of several bytes
// wrongly (U+FFFD in its place), and XmlLite on Windows takes pieces of any length.
class DocumentStream final : public ISequentialStream {
 public:
  explicit DocumentStream(ByteSource source) : source_(std::move(source)) {
    Fill(4);
    const std::string_view start(pending_);
    utf16_ = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
             start.substr(0, 4).find('\0') != std::string_view::npos;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(ISequentialStream)) {
      *object = static_cast<ISequentialStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The reader that holds it is released before it goes: the count is kept, never acted on.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
    Fill(size);
    std::size_t length = std::min<std::size_t>(size, pending_.size());
    const bool more = length < pending_.size() || !ended_;
    if (!utf16_ && more) {
      std::size_t piece = length;
      while (piece > 0 && static_cast<unsigned char>(pending_[piece - 1]) >= 0x80) --piece;
      if (piece > 0) length = piece;
    }
    std::memcpy(buffer, pending_.data(), length);
    const std::size_t kept = std::min(length, kTailSize);
    tail_.append(pending_, length - kept, kept);
    if (tail_.size() > kTailSize) tail_.erase(0, tail_.size() - kTailSize);
    pending_.erase(0, length);
    drained_ = drained_ || length == 0;
    if (read) *read = static_cast<ULONG>(length);
    return S_OK;
  }
  // Whether the reader has asked for more than the whole document.
  [[nodiscard]] bool Drained() const { return drained_; }
  // The last bytes of the document, those the reader has not asked for read to the end.
  [[nodiscard]] std::string End() {
    std::string end = tail_ + pending_;
    std::array<char, kSourcePiece> piece;
    while (!ended_) {
      const std::size_t size = source_(piece);
      end.append(piece.data(), size);
      if (end.size() > kTailSize) end.erase(0, end.size() - kTailSize);
      ended_ = size == 0;
    }
    if (end.size() > kTailSize) end.erase(0, end.size() - kTailSize);
    return end;
  }

  HRESULT STDMETHODCALLTYPE Write(const void* /*data*/, ULONG /*size*/,
                                  ULONG* /*written*/) override {
    return STG_E_ACCESSDENIED;
  }

 private:
  static constexpr std::size_t kTailSize = 512;

  // Takes pieces from the source until `wanted` bytes wait or the document has ended.
  void Fill(std::size_t wanted) {
    std::array<char, kSourcePiece> piece;
    while (pending_.size() < wanted && !ended_) {
      const std::size_t size = source_(piece);
      pending_.append(piece.data(), size);
      ended_ = size == 0;
    }
  }

  ByteSource source_;
  std::string pending_;  // taken from the source, not yet given to the reader
  std::string tail_;
  bool ended_ = false;
  bool utf16_ = false;
  bool drained_ = false;
  ULONG references_ = 0;
};

}  // namespace

struct XmlPullReader::Parser {
  explicit Parser(Current& current) : current(current) {}

  Current& current;
  std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule> library;
  std::unique_ptr<DocumentStream> stream;
  std::unique_ptr<IXmlReader, ReleaseInterface> reader;
  int open_elements = 0;  // started and not yet ended
  std::string root;       // the local name of the root element, once it has started
  bool root_empty = false;
  UINT line = 0, position = 0;  // where the last node stood
  // What current.name and current.text view: XmlLite's UTF-16 as UTF-8.
  std::string name;
  std::string text;

  XmlEvent Fail(HRESULT code) {
    XmlFailure& failure = current.failure;
    UINT at_line = 0;
    if (reader && SUCCEEDED(reader->GetLineNumber(&at_line))) {
      failure.line = static_cast<int>(at_line);
    }
    failure.doctype = static_cast<unsigned long>(code) == WC_E_DTDPROHIBITED;
    failure.code = static_cast<unsigned long>(code);
    failure.fault = FaultOf(code);
    // XmlLite finds a name or a token cut by the end of the input wrong in itself; it is the
    // document that ended, once the reader had asked for more than all of it.
    if ((failure.fault == XmlFault::InvalidToken || failure.fault == XmlFault::Unspecified) &&
        stream && stream->Drained()) {
      failure.fault = XmlFault::EndsEarly;
    }
    current.done = XmlEvent::Failed;
    return XmlEvent::Failed;
  }

  // The reader over the document; none when Windows lacks any part of it.
  HRESULT Open(ByteSource source) {
    library.reset(LoadXmlLite());
    if (!library) return HRESULT_FROM_WIN32(GetLastError());
    // GetProcAddress gives every function as one type; through void (*)() to the real one.
    const auto create = reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library.get(), "CreateXmlReader")));
    if (!create) return HRESULT_FROM_WIN32(GetLastError());
    stream = std::make_unique<DocumentStream>(std::move(source));
    void* made = nullptr;
    HRESULT status = create(__uuidof(IXmlReader), &made, nullptr);
    if (FAILED(status)) return status;
    reader.reset(static_cast<IXmlReader*>(made));
    // A DOCTYPE is an error of the document, before anything that it declares is read.
    status = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (FAILED(status)) return status;
    return reader->SetInput(stream.get());
  }
};

XmlPullReader::XmlPullReader(ByteSource source) : parser_(std::make_unique<Parser>(current_)) {
  if (const HRESULT status = parser_->Open(std::move(source)); FAILED(status)) {
    parser_->reader.reset();
    parser_->Fail(status);
    current_.failure.fault = XmlFault::NoParser;
  }
}

XmlPullReader::~XmlPullReader() = default;

XmlEvent XmlPullReader::ReadNext() {
  Parser& p = *parser_;
  while (true) {
    XmlNodeType type = XmlNodeType_None;
    const HRESULT status = p.reader->Read(&type);
    if (FAILED(status)) return p.Fail(status);
    // Each node of a document stands at a place of its own. Wine's XmlLite gives a comment, a
    // CDATA section or text that the document's end cuts short again and again at the same place,
    // once it has read the whole document: that is a document cut short.
    UINT node_line = 0, node_position = 0;
    if (status == S_OK && SUCCEEDED(p.reader->GetLineNumber(&node_line)) &&
        SUCCEEDED(p.reader->GetLinePosition(&node_position))) {
      if (p.stream->Drained() && node_line == p.line && node_position == p.position) {
        return p.Fail(MX_E_INPUTEND);
      }
      p.line = node_line;
      p.position = node_position;
    }
    // A document that ends inside an element is cut short, whether XmlLite says so or not.
    if (status == S_FALSE &&
        (p.open_elements > 0 ||
         (!p.root.empty() && !EndsWithRoot(p.stream->End(), p.root, p.root_empty)))) {
      return p.Fail(MX_E_INPUTEND);
    }
    if (status == S_FALSE) {
      current_.done = XmlEvent::End;
      return XmlEvent::End;
    }
    const wchar_t* value = nullptr;
    UINT length = 0;
    switch (type) {
      case XmlNodeType_Element:
      case XmlNodeType_EndElement:
        if (FAILED(p.reader->GetLocalName(&value, &length))) return p.Fail(E_FAIL);
        p.name = Utf8(value, length);
        current_.name = p.name;
        if (type == XmlNodeType_EndElement) {
          --p.open_elements;
          return XmlEvent::EndElement;
        }
        current_.end_pending = p.reader->IsEmptyElement();
        if (p.root.empty()) {
          p.root = p.name;
          p.root_empty = current_.end_pending;
        }
        if (!current_.end_pending) ++p.open_elements;
        return XmlEvent::StartElement;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
      case XmlNodeType_Whitespace:
        if (FAILED(p.reader->GetValue(&value, &length))) return p.Fail(E_FAIL);
        p.text = Utf8(value, length);
        current_.text = p.text;
        return XmlEvent::Text;
      case XmlNodeType_DocumentType:
        return p.Fail(static_cast<HRESULT>(WC_E_DTDPROHIBITED));
      default:  // comments, processing instructions, the XML declaration
        break;
    }
  }
}

std::optional<std::string> XmlPullReader::Attribute(std::string_view local_name) {
  Parser& p = *parser_;
  if (current_.done) return std::nullopt;
  std::optional<std::string> found;
  for (HRESULT more = p.reader->MoveToFirstAttribute(); more == S_OK;
       more = p.reader->MoveToNextAttribute()) {
    const wchar_t* text = nullptr;
    UINT length = 0;
    // Namespace declarations (xmlns, xmlns:gpx) are no attributes of the element.
    if (FAILED(p.reader->GetNamespaceUri(&text, &length)) ||
        std::wstring_view(text, length) == L"http://www.w3.org/2000/xmlns/") {
      continue;
    }
    if (FAILED(p.reader->GetLocalName(&text, &length)) || Utf8(text, length) != local_name) {
      continue;
    }
    if (SUCCEEDED(p.reader->GetValue(&text, &length))) found = Utf8(text, length);
    break;
  }
  p.reader->MoveToElement();
  return found;
}

}  // namespace quorvane

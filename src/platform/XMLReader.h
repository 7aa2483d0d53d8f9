#pragma once

#include "platform/FileStream.h"
#include "platform/XMLAttributeList.h"

namespace velmor {

/// Handles what stands in an XML element. The arguments are valid only during the call.
class CP_M_XMLHandler {
public:
    virtual ~CP_M_XMLHandler() = default;

    /// Gives the handler of the new element's content and end tag, or null to have all that skipped.
    virtual CP_M_XMLHandler* OnStartElement(std::string_view name, const XMLAttributeList& attributes) = 0;
    /// True when this handler is done with the element.
    virtual bool OnEndElement(std::string_view name) = 0;

    virtual void OnCharacters(const char* data, int16_t length) = 0;
    virtual void OnStartCDATA() = 0;
    virtual void OnEndCDATA() = 0;
    virtual void OnProcessingInstruction(std::string_view target, std::string_view data) = 0;
    virtual void OnComment(std::string_view text) = 0;
};

/// Ignores everything.
class CP_XML_NullHandler : public CP_M_XMLHandler {
public:
    CP_M_XMLHandler* OnStartElement(std::string_view, const XMLAttributeList&) override { return nullptr; }
    bool OnEndElement(std::string_view) override { return true; }
    void OnCharacters(const char*, int16_t) override {}
    void OnStartCDATA() override {}
    void OnEndCDATA() override {}
    void OnProcessingInstruction(std::string_view, std::string_view) override {}
    void OnComment(std::string_view) override {}
};

/// Feeds an XML document to a stack of handlers. It never loads an external entity.
class CP_XMLReader {
public:
    CP_XMLReader(CP_M_XMLHandler& root, CP_FileInStream& stream, size_t chunkSize)
        : fRoot(root), fStream(stream), fChunkSize(chunkSize) {}

    /// A syntax error, a document that is cut off included, shows an alert and ends the parse without an exception.
    /// An empty stream is no error. A handler's exception ends the parse and passes out unchanged.
    void Parse();

private:
    CP_M_XMLHandler& fRoot;
    CP_FileInStream& fStream;
    size_t fChunkSize;
};

}  // namespace velmor

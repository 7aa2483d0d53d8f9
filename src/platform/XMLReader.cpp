#include "platform/XMLReader.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/Alert.h"

namespace velmor {
namespace {

// expat expands entities by recursion, and a long enough chain of them overflows the stack.
constexpr int kMaxEntities = 1000;

// One parse of one document.
class Parser {
public:
    explicit Parser(CP_M_XMLHandler& root) : fHandlers{&root} {
        if (!fExpat) {
            throw std::bad_alloc();
        }
        XML_Parser expat = fExpat.get();
        XML_SetUserData(expat, this);
        XML_SetElementHandler(expat, Call<&Parser::OnStart>, Call<&Parser::OnEnd>);
        XML_SetCharacterDataHandler(expat, Call<&Parser::OnCharacters>);
        XML_SetCdataSectionHandler(expat, Call<&Parser::OnStartCDATA>, Call<&Parser::OnEndCDATA>);
        XML_SetProcessingInstructionHandler(expat, Call<&Parser::OnProcessingInstruction>);
        XML_SetCommentHandler(expat, Call<&Parser::OnComment>);
        XML_SetEntityDeclHandler(expat, [](void* self, auto...) { Call<&Parser::OnEntityDeclared>(self); });
    }

    // An empty chunk ends the document. False after a syntax error.
    bool Feed(std::string_view chunk) {
        const XML_Status status = XML_Parse(fExpat.get(), chunk.data(), static_cast<int>(chunk.size()), chunk.empty());
        if (fFailure) {
            std::rethrow_exception(fFailure);
        }
        if (status != XML_STATUS_OK) {
            const char* reason = XML_ErrorString(XML_GetErrorCode(fExpat.get()));
            ShowAlert("An XML parse error occurred at:\n     Line: " +
                      std::to_string(XML_GetCurrentLineNumber(fExpat.get())) +
                      "\n     Reason: " + (reason != nullptr ? reason : ""));
        }
        return status == XML_STATUS_OK;
    }

private:
    // An exception must not unwind through expat's C frames, so it is kept until expat has returned. A parser that has
    // been stopped may still call back, which is ignored.
    template <auto kMethod, typename... Arguments>
    static void Call(void* userData, Arguments... arguments) noexcept {
        Parser& self = *static_cast<Parser*>(userData);
        if (self.fFailure) {
            return;
        }
        try {
            (self.*kMethod)(arguments...);
        } catch (...) {
            self.fFailure = std::current_exception();
            XML_StopParser(self.fExpat.get(), XML_FALSE);
        }
    }

    CP_M_XMLHandler& Top() { return *fHandlers.back(); }

    void OnStart(const char* name, const char** attributes) {
        CP_M_XMLHandler* next = Top().OnStartElement(name, XMLAttributeList(attributes));
        fHandlers.push_back(next != nullptr ? next : &fNullHandler);
    }

    void OnEnd(const char* name) {
        if (fHandlers.size() > 1 && Top().OnEndElement(name)) {
            fHandlers.pop_back();
        }
    }

    void OnCharacters(const char* data, int length) {
        for (int done = 0; done < length; done += INT16_MAX) {
            Top().OnCharacters(data + done, static_cast<int16_t>(std::min(length - done, INT16_MAX)));
        }
    }

    void OnStartCDATA() { Top().OnStartCDATA(); }
    void OnEndCDATA() { Top().OnEndCDATA(); }
    void OnProcessingInstruction(const char* target, const char* data) { Top().OnProcessingInstruction(target, data); }
    void OnComment(const char* text) { Top().OnComment(text); }

    void OnEntityDeclared() {
        if (++fEntities > kMaxEntities) {
            XML_StopParser(fExpat.get(), XML_FALSE);
        }
    }

    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> fExpat{XML_ParserCreate(nullptr), XML_ParserFree};
    CP_XML_NullHandler fNullHandler;
    std::vector<CP_M_XMLHandler*> fHandlers;
    std::exception_ptr fFailure;
    int fEntities = 0;
};

}  // namespace

void CP_XMLReader::Parse() {
    std::string_view chunk = fStream.ReadChunk(fChunkSize);
    if (chunk.empty()) {
        return;
    }
    Parser parser(fRoot);
    while (parser.Feed(chunk) && !chunk.empty()) {
        chunk = fStream.ReadChunk(fChunkSize);
    }
}

}  // namespace velmor

#include "platform/XMLReader.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

// Writes down what it is told. It skips "skip" elements and throws at "throw" ones.
struct Recorder : CP_M_XMLHandler {
    CP_M_XMLHandler* OnStartElement(std::string_view name, const XMLAttributeList&) override {
        fSeen.append("<").append(name);
        if (name == "throw") {
            throw 42;
        }
        return name == "skip" ? nullptr : this;
    }
    bool OnEndElement(std::string_view) override {
        fSeen += ">";
        return true;
    }
    void OnCharacters(const char* data, int16_t length) override { fSeen.append(data, length); }
    void OnStartCDATA() override { fSeen += "["; }
    void OnEndCDATA() override { fSeen += "]"; }
    void OnProcessingInstruction(std::string_view target, std::string_view) override {
        fSeen.append("?").append(target);
    }
    void OnComment(std::string_view text) override { fSeen.append("!").append(text); }

    std::string fSeen;
};

class XMLReader : public testing::Test {
protected:
    void Parse(const std::string& document) {
        WriteFile("document.xml", document);
        CP_File file({"document.xml"});
        CP_FileInStream stream(file);
        fRecorder.fSeen.clear();
        CP_XMLReader(fRecorder, stream, 8192).Parse();
    }

    std::string AlertFor(const std::string& document) {
        testing::internal::CaptureStderr();
        Parse(document);
        return testing::internal::GetCapturedStderr();
    }

    Recorder fRecorder;
};

TEST_F(XMLReader, DeliversEverythingButWhatIsInASkippedElement) {
    const std::string text(40'000, 'x');
    EXPECT_EQ(AlertFor("<!DOCTYPE a [<!ENTITY long '" + text +
                       "'>]>"
                       "<a><skip>no<b/></skip><c><![CDATA[d]]></c><?e f?><!--g-->&long;</a>"),
              "");
    EXPECT_EQ(fRecorder.fSeen, "<a<skip<c[d]>?e!g" + text + ">");
}

TEST_F(XMLReader, AlertsToASyntaxErrorOrACutOffFileAndKeepsWhatCameBefore) {
    EXPECT_EQ(AlertFor("<a><b/>\n</c><d/>"),
              "An XML parse error occurred at:\n     Line: 2\n     Reason: mismatched tag\n");
    EXPECT_EQ(fRecorder.fSeen, "<a<b>\n");
    EXPECT_THAT(AlertFor("<a><b/>"), HasSubstr("Reason: no element found"));
    EXPECT_THAT(AlertFor("<a>" + std::string(8192 - 3, ' ')), HasSubstr("Reason: no element found"));
    EXPECT_EQ(AlertFor(""), "");
}

TEST_F(XMLReader, AHandlersExceptionEndsTheParseAndComesOutUnchanged) {
    EXPECT_THROW(Parse("<a><throw/><b/></a>"), int);
    EXPECT_EQ(fRecorder.fSeen, "<a<throw");
}

TEST_F(XMLReader, LoadsNoExternalEntityAndSurvivesHostileInternalOnes) {
    WriteFile("outside.xml", "<outside/>");
    Parse("<!DOCTYPE a [<!ENTITY x SYSTEM 'outside.xml'>]><a>&x;</a>");
    EXPECT_EQ(fRecorder.fSeen, "<a>");

    // A very long chain, and a short one that doubles at every link.
    for (const auto& [links, uses] : {std::pair(100'000, 1), {50, 2}}) {
        std::string document = "<!DOCTYPE a [<!ENTITY e0 '" + std::string(100, 'x') + "'>";
        for (int link = 1; link <= links; ++link) {
            const std::string use = "&e" + std::to_string(link - 1) + ";";
            document += "<!ENTITY e" + std::to_string(link) + " '" + use + (uses > 1 ? use : "") + "'>";
        }
        EXPECT_THAT(AlertFor(document + "]><a>&e" + std::to_string(links) + ";</a>"), HasSubstr("An XML parse error"));
    }
}

TEST(XMLAttributeList, ReadsNumbersClampedTo32Bits) {
    const std::tuple<const char*, int32_t, uint32_t> cases[] = {
        {"", 0, 0},
        {"0x1fZ", 31, 31},
        {"0X1F", 0, 0},
        {" 0x1F", 0, 0},
        {"0x-1", 0, 0},
        {"031", 31, 31},
        {" +42abc", 42, 42},
        {"-5", -5, 4294967291},
        {"0xFFFFFFFF", INT32_MAX, UINT32_MAX},
        {"0x80000000", INT32_MAX, 0x80000000},
        {"4294967297", INT32_MAX, UINT32_MAX},
        {"-99999999999999999999999", INT32_MIN, UINT32_MAX},
    };
    for (const auto& [text, asSigned, asUnsigned] : cases) {
        const char* pairs[] = {"a", text, nullptr};
        EXPECT_EQ(XMLAttributeList(pairs).GetLongAttribute("a"), asSigned) << text;
        EXPECT_EQ(XMLAttributeList(pairs).GetULongAttribute("a"), asUnsigned) << text;
    }
}

TEST(XMLAttributeList, ReadsTextsAndFlagsExactly) {
    const char* pairs[] = {"text", "\xC2\xB0\xC3\xA9\n", "yes", "true", "no", "True", "empty", "", nullptr};
    const XMLAttributeList attributes(pairs);
    EXPECT_EQ(attributes.GetStringAttribute("text"), "\xB0\xC3\xA9\r");
    EXPECT_EQ(attributes.GetCharAttribute("text"), '\xC2');
    EXPECT_EQ(attributes.GetCharAttribute("empty"), 0);
    EXPECT_TRUE(attributes.GetBooleanAttribute("yes"));
    EXPECT_FALSE(attributes.GetBooleanAttribute("no"));
    EXPECT_TRUE(attributes.HasAttribute("empty"));
    EXPECT_FALSE(attributes.HasAttribute("Empty"));
    EXPECT_FALSE(attributes.HasAttribute("true"));
}

}  // namespace
}  // namespace velmor

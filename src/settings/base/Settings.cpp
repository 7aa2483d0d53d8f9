#include "settings/base/Settings.h"

#include "settings/base/ImageFile.h"

namespace velmor {

void ApplicationSettings::Load(const char* path) {
    constexpr size_t kChunkSize = 8192;
    CP_File file(CP_FileSpec{path});
    CP_FileInStream stream(file);
    const ImageFile::Sharing sharing;
    CP_XMLReader(*this, stream, kChunkSize).Parse();
}

CP_M_XMLHandler* ElementSettings::OnStartElement(std::string_view name, const XMLAttributeList& attributes) {
    if (name != fElementName) {
        return OnChildStart(name, attributes);
    }
    OnOwnStart(attributes);
    return this;
}

bool ElementSettings::OnEndElement(std::string_view name) {
    if (name == fElementName) {
        OnOwnEnd();
    }
    return true;
}

}  // namespace velmor

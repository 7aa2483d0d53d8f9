#pragma once

#include <filesystem>

#include "settings/BuildSettings.h"

namespace velmor {

/// Makes the example settings and their images appear in the working directory.
inline void UseExamples() {
    for (const char* name : {"VelmorSettings.xml", "images"}) {
        std::filesystem::create_symlink(std::filesystem::path(VELMOR_EXAMPLES) / name, name);
    }
}

/// Throws when the build has another operation there.
template <typename Class>
const Class& OperationAt(const BuildSettings& build, size_t index) {
    return dynamic_cast<const Class&>(*build.GetOperationList().GetOperations().at(index));
}

}  // namespace velmor

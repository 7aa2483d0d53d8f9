#pragma once

#include <map>

#include "settings/base/Attributes.h"

namespace velmor {

/// The whole content of an image file, or no image. It is read while the settings are loaded, so that a missing file
/// stops the station at start-up and every device gets the same bytes.
class ImageFile {
    struct Content;

public:
    /// While one exists, a file that several elements name is read once and held once.
    class Sharing {
    public:
        Sharing();
        Sharing(const Sharing&) = delete;
        Sharing& operator=(const Sharing&) = delete;
        ~Sharing();

    private:
        friend ImageFile;
        std::map<std::filesystem::path, std::weak_ptr<Content>> fFiles;
    };

    ImageFile() = default;

    /// Refuses, naming the path, a file that cannot be read or is empty.
    ImageFile(const std::string& path, const Refusal& refusal);

    /// Null, and 0, for no image.
    const uint8_t* GetBytes() const;
    int32_t GetLength() const;

    /// The Adler-32 checksum, computed once. For no image it is that of no bytes, 1.
    uint32_t GetChecksum();

private:
    std::shared_ptr<Content> fContent;
};

}  // namespace velmor

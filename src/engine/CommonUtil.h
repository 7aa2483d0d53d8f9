#pragma once

#include <cstdint>

namespace velmor {

/// 0 when the image begins with a 24-byte section header of type "WENK" whose body fits in the image, else -1.
/// Logs what it finds.
int TestSquashImage(const uint8_t* image, int32_t size);

/// Throws a ProgrammerException for an image that fails TestSquashImage.
void VerifySquashImage(const uint8_t* image, int32_t size);

}  // namespace velmor

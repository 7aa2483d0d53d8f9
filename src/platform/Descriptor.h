#pragma once

#include <unistd.h>

#include <utility>

namespace velmor {

/// Owns a file descriptor; -1 stands for none.
class Descriptor {
public:
    explicit Descriptor(int value) : fValue(value) {}
    Descriptor(Descriptor&& other) noexcept : fValue(std::exchange(other.fValue, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fValue >= 0) {
            close(fValue);
        }
    }

    int Get() const { return fValue; }

private:
    int fValue;
};

}  // namespace velmor

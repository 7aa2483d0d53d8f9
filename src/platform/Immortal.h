#pragma once

namespace velmor {

/// Holds a process-wide object that is never destroyed, so that other threads and the destructors of other static
/// objects can go on using it while the process exits.
template <typename T>
class Immortal {
public:
    Immortal() : fValue() {}
    ~Immortal() {}

    T& operator*() { return fValue; }

private:
    union {
        T fValue;
    };
};

}  // namespace velmor

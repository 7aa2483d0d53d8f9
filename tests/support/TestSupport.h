#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ProgrammerException.h"

namespace velmor {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using namespace std::chrono_literals;

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Bytes without a pattern, the same on every run.
Bytes RandomBytes(size_t size);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view content);

/// Everything logged so far, each line without its time.
std::string LogText();

/// Starts the log afresh.
void ClearLog();

size_t CountOf(std::string_view text, std::string_view piece);

/// Waits for a condition that another thread or process brings about. False if it never came.
bool Eventually(const std::function<bool()>& condition);

/// For lower bounds only: how much longer than it must an action takes is up to the machine.
inline std::chrono::milliseconds DurationOf(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

/// "ClassName: message" of the ProgrammerException that the action throws, or "no exception".
std::string FailureOf(const std::function<void()>& action);

/// Names the cases of a parameterised test after their `fName`.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.fName); };

}  // namespace velmor

#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace velmor {

Bytes RandomBytes(size_t size) {
    std::minstd_rand random(size + 1);
    Bytes bytes(size);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<uint8_t>(random() >> 8); });
    return bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string LogText() {
    std::error_code noLogYet;
    const std::set<std::filesystem::path> files(std::filesystem::directory_iterator("Logs", noLogYet), {});
    std::string text;
    for (const auto& file : files) {
        std::istringstream lines(ReadFile(file));
        for (std::string line; std::getline(lines, line);) {
            const size_t timeEnd = line.find_first_not_of("0123456789:-");
            const bool hasTime = timeEnd != 0 && timeEnd != std::string::npos && line.substr(timeEnd, 2) == "  ";
            text += line.substr(hasTime ? timeEnd + 2 : 0) + '\n';
        }
    }
    return text;
}

void ClearLog() {
    CloseLogFile();
    std::filesystem::remove_all("Logs");
}

size_t CountOf(std::string_view text, std::string_view piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgrammerException& exception) {
        return std::string(exception.ClassName()) + ": " + exception.what();
    }
    return "no exception";
}

}  // namespace velmor

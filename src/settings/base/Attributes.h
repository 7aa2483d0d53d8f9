#pragma once

#include <algorithm>

#include "settings/base/Settings.h"
#include "settings/base/SettingsKeys.h"

// Reading attributes that must be there, or must be one of a few words.

namespace velmor {

/// How a settings file is refused: a line for the log, and a SettingsException from the place that spells them out.
class Refusal {
public:
    /// The line and the exception have the same text. Implicit, so that a plain text can stand for a refusal.
    Refusal(const char* text, SourceLocation where = SourceLocation::Here()) : Refusal(text, text, where) {}

    /// A null `line` logs nothing.
    Refusal(const char* line, const char* message, SourceLocation where = SourceLocation::Here())
        : fLine(line), fMessage(message), fWhere(where) {}

    [[noreturn]] void Raise() const;

    /// Logs the offending value behind the line and a colon.
    [[noreturn]] void RaiseFor(std::string_view value) const;

private:
    const char* fLine;
    const char* fMessage;
    SourceLocation fWhere;
};

// Refused when the attribute is absent.
std::string RequireString(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal);
bool RequireBoolean(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal);
int32_t RequireLong(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal);
uint32_t RequireULong(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal);

/// Refused when the attribute is absent or empty.
std::string RequireText(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal);

/// A row of a table of words. The functions below take any row that has these two members.
template <typename Code>
struct Word {
    std::string_view fWord;
    Code fCode;
};

/// Null when the table lacks the word.
template <typename Row, size_t kRows>
const Row* FindWord(const Row (&table)[kRows], std::string_view word) {
    const Row* row = std::find_if(table, table + kRows, [&](const Row& candidate) { return candidate.fWord == word; });
    return row != table + kRows ? row : nullptr;
}

/// Null when the table lacks the code.
template <typename Row, size_t kRows>
const Row* FindCode(const Row (&table)[kRows], decltype(Row::fCode) code) {
    const Row* row = std::find_if(table, table + kRows, [&](const Row& candidate) { return candidate.fCode == code; });
    return row != table + kRows ? row : nullptr;
}

/// Empty when the table lacks the code.
template <typename Row, size_t kRows>
std::string WordOf(const Row (&table)[kRows], decltype(Row::fCode) code) {
    const Row* row = FindCode(table, code);
    return row != nullptr ? std::string(row->fWord) : std::string();
}

/// Refuses a word that the table lacks, and names it in the log.
template <typename Row, size_t kRows>
const Row& MatchWord(const Row (&table)[kRows], std::string_view word, const Refusal& refusal) {
    if (const Row* row = FindWord(table, word)) {
        return *row;
    }
    refusal.RaiseFor(word);
}

/// Refuses an attribute that is none of the table's words, as if it were absent.
template <typename Row, size_t kRows>
const Row& RequireWord(const XMLAttributeList& attributes, std::string_view name, const Row (&table)[kRows],
                       const Refusal& refusal) {
    if (const Row* row = FindWord(table, attributes.GetStringAttribute(name))) {
        return *row;
    }
    refusal.Raise();
}

}  // namespace velmor

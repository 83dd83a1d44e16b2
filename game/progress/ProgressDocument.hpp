// The progress document: every level record as one XML text, shared by the preference and the file store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Player.hpp"

namespace progress {

// What a document gave: the record of level L at index L - 1 (records past the last level follow as they
// were), or why nothing could be read.
struct ProgressRead {
    std::optional<std::vector<Player>> maps;
    std::string error;
    std::vector<std::string> losses;  // each value or record that could not be read
    std::vector<int> missing;         // levels within the list whose record was lost; they read as closed
    bool damaged() const { return !losses.empty() || !missing.empty(); }
    static ProgressRead unreadable(std::string why) { return {std::nullopt, std::move(why), {}, {}}; }
};

// storeTag and storeText make the root's second child, which names the store the document came from.
std::string writeProgressDocument(const std::vector<Player>& maps, const std::string& storeTag,
                                  const std::string& storeText);
// Every value is checked as it is read: a bad one is lost (it reads as zero, a level number as its place)
// and the rest of its record kept. A text that is not XML gives the records that can still be told apart.
ProgressRead readProgressDocument(std::string_view text);

}  // namespace progress

// The progress document: every level record as one XML text, shared by the preference and the file store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Player.hpp"

namespace progress {

// The records of a document in document order, or why it could not be read.
struct ProgressRead {
    std::optional<std::vector<Player>> maps;
    std::string error;
};

// storeTag and storeText make the root's second child, which names the store the document came from.
std::string writeProgressDocument(const std::vector<Player>& maps, const std::string& storeTag,
                                  const std::string& storeText);
ProgressRead readProgressDocument(std::string_view text);

}  // namespace progress

// Writes and reads the progress document with pugixml; a bad attribute value rejects the whole document.
#include "progress/ProgressDocument.hpp"

#include <pugixml.hpp>

#include <sstream>

#include "progress/decimal.hpp"

namespace progress {
namespace {

template <class Int>
bool parseWhole(std::string_view text, Int& out) {
    const auto value = parseDecimal<Int>(text);
    if (value) out = *value;
    return value.has_value();
}

bool parseBoolean(std::string_view text, bool& out) {
    const std::string_view s = trimBlanks(text);
    if (s == "true" || s == "1") {
        out = true;
    } else if (s == "false" || s == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Fills the record from the attributes it knows; an empty result means every value read.
std::string readRecord(const pugi::xml_node& node, Player& record) {
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string_view name = a.name(), value = a.value();
        bool ok = true;
        if (name == "Level") {
            ok = parseWhole(value, record.Level);
        } else if (name == "Name") {
            record.Name = value;
        } else if (name == "Locked") {
            ok = parseBoolean(value, record.UnLocked);
        } else if (name == "Stars") {
            ok = parseWhole(value, record.Stars);
        } else if (name == "HightScore") {
            ok = parseWhole(value, record.HightScore);
        }
        if (!ok) return std::string(name) + " '" + std::string(value) + "' is not a valid value";
    }
    return {};
}

}  // namespace

std::string writeProgressDocument(const std::vector<Player>& maps, const std::string& storeTag,
                                  const std::string& storeText) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("WorldMap");
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    auto list = root.append_child("Maps");
    for (const Player& p : maps) {
        auto map = list.append_child("Map");
        map.append_attribute("Level") = p.Level;
        if (!p.Name.empty()) map.append_attribute("Name") = p.Name.c_str();
        // The attribute carries the open flag despite its name; stored documents depend on it.
        map.append_attribute("Locked") = p.UnLocked ? "true" : "false";
        map.append_attribute("Stars") = p.Stars;
        map.append_attribute("HightScore") = std::to_string(p.HightScore).c_str();
    }
    root.append_child(storeTag.c_str()).text() = storeText.c_str();
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

ProgressRead readProgressDocument(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        return {std::nullopt, std::string("not XML: ") + parsed.description() + " at offset " +
                                  std::to_string(parsed.offset)};
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "WorldMap")
        return {std::nullopt, "the root element is not WorldMap"};
    const pugi::xml_node list = root.child("Maps");
    if (!list) return {std::nullopt, "WorldMap has no Maps element"};
    std::vector<Player> maps;
    for (const pugi::xml_node& node : list.children("Map")) {
        Player record;
        if (const std::string why = readRecord(node, record); !why.empty()) {
            return {std::nullopt, "Map " + std::to_string(maps.size() + 1) + ": " + why};
        }
        maps.push_back(record);
    }
    return {std::move(maps), {}};
}

}  // namespace progress

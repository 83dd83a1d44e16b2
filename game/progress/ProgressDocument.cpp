// Writes and reads the progress document with pugixml; reading keeps every value and record it can tell.
#include "progress/ProgressDocument.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <limits>
#include <sstream>

#include "progress/decimal.hpp"

namespace progress {
namespace {

// Turns level records into a WorldMap XML text and back, giving up as little as it can when the
// text is damaged. Text that parses is walked as a tree and text that does not is searched for Map
// tags; both ways go through readRecord, which checks the attributes, and then place, which orders
// the records by level. One list of losses is passed along this path, so the caller gets a single
// report. Positions count from 1 in document order and include unreadable records, because a
// position decides both a record's limits and its fallback level.
template <class Int>
bool parseWithin(std::string_view text, Int least, Int most, Int& out) {
    const auto value = parseDecimal<Int>(text);
    if (!value || *value < least || *value > most) return false;
    out = *value;
    return true;
}

// Only these four spellings count once the blanks are trimmed: " 1 " is true, while "True" is
// refused. A refused text leaves out as it was.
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

// A stored value as a log line shows it: short, and only printable characters.
std::string quoted(std::string_view value) {
    std::string shown;
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks and the cut falls
    // after 24 bytes, not characters.
    for (const char c : value.substr(0, 24)) shown += (c >= ' ' && c <= '~') ? c : '?';
    return "'" + shown + (value.size() > 24 ? "..." : "") + "'";
}

// Lists hold these as optionals: an empty entry is a record that was seen but could not be read,
// and it still uses up its position.
struct Record {
    Player player;
    bool hasLevel = false;  // its Level read as a level of the list
};

// The record at `position` (1-based) from the attributes it knows; a bad value stays zero and is noted.
Record readRecord(const pugi::xml_node& node, int position, std::vector<std::string>& losses) {
    Record r;
    const std::string where = "Map " + std::to_string(position) + ": ";
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string_view name = a.name(), value = a.value();
        bool ok = true;
        if (name == "Level") {
            // Past the last level, records are carried for whoever wrote them and their numbers with them.
            const int most = position > kLevels ? std::numeric_limits<int>::max() : kLevels;
            const int least = position > kLevels ? std::numeric_limits<int>::min() : 1;
            // Sets both flags at once: a refused Level is noted as a loss and also leaves the
            // record without a claim to a place.
            ok = r.hasLevel = parseWithin(value, least, most, r.player.Level);
        } else if (name == "Name") {
            r.player.Name = value;
        } else if (name == "Locked") {
            ok = parseBoolean(value, r.player.UnLocked);
        } else if (name == "Stars") {
            ok = parseWithin(value, 0, kMostStars, r.player.Stars);
        } else if (name == "HightScore") {
            // The zero is spelled as std::int64_t because parseWithin deduces a single Int from
            // both limits and the target; a plain 0 would not compile.
            ok = parseWithin(value, std::int64_t{0}, kMostScore, r.player.HightScore);
        }
        // An attribute with an unknown name leaves ok true, so it is skipped without counting as a
        // loss.
        if (!ok) losses.push_back(where + std::string(name) + " " + quoted(value) + " is not a valid value");
    }
    return r;
}

// Puts each record at its level's place; one without a level of its own, or with one given twice, takes
// the place of its position when that is free. Places nobody took are the missing levels.
ProgressRead place(const std::vector<std::optional<Record>>& records, std::vector<std::string> losses) {
    // Only the first kLevels records compete for places; the rest are appended untouched at the
    // end.
    const int listed = std::min(static_cast<int>(records.size()), kLevels);
    int size = listed;
    // A level number can exceed the count of records when some were lost. Two records with levels
    // 1 and 5 give a size of 5, so that 2, 3 and 4 come out as missing instead of the list ending
    // early.
    for (int i = 0; i < listed; ++i) {
        if (records[i] && records[i]->hasLevel) size = std::max(size, records[i]->player.Level);
    }
    std::vector<std::optional<Player>> places(static_cast<std::size_t>(size));
    std::vector<int> homeless;
    for (int i = 0; i < listed; ++i) {
        if (!records[i]) continue;
        auto& slot = places[static_cast<std::size_t>(records[i]->player.Level - 1)];
        if (records[i]->hasLevel && !slot) {
            slot = records[i]->player;
        } else {
            if (records[i]->hasLevel) {
                losses.push_back("Map " + std::to_string(i + 1) + ": level " +
                                 std::to_string(records[i]->player.Level) + " is given twice");
            }
            homeless.push_back(i);
        }
    }
    // Runs only after every record with a valid level has had its turn, so a stray never takes a
    // place that a later record rightly claims. With levels 1 and 1, the second record is noted as
    // given twice, finds place 2 free and becomes level 2; had a third record claimed level 2, the
    // stray would be dropped with a second note.
    for (const int i : homeless) {
        auto& slot = places[static_cast<std::size_t>(i)];
        if (slot) {
            losses.push_back("Map " + std::to_string(i + 1) + ": its record has no place of its own");
            continue;
        }
        slot = records[i]->player;
        slot->Level = i + 1;
    }
    ProgressRead read{std::vector<Player>{}, {}, std::move(losses), {}};
    for (int level = 1; level <= size; ++level) {
        auto& slot = places[static_cast<std::size_t>(level - 1)];
        if (!slot) read.missing.push_back(level);
        // A missing level still gets a closed, empty record, because callers find level L at index
        // L - 1.
        read.maps->push_back(slot.value_or(Player{level, "", false, 0, 0}));
    }
    // Reached only when the document has more than kLevels records. The size is then exactly
    // kLevels, so these follow the last level in document order.
    for (std::size_t i = static_cast<std::size_t>(listed); i < records.size(); ++i) {
        if (records[i]) read.maps->push_back(records[i]->player);
    }
    return read;
}

// The Map elements of a text that is not XML, one by one: damage to one costs that record alone.
std::vector<std::optional<Record>> salvage(std::string_view text, std::vector<std::string>& losses) {
    std::vector<std::optional<Record>> records;
    for (std::size_t at = text.find("<Map"); at != std::string_view::npos; at = text.find("<Map", at + 1)) {
        const std::size_t after = at + 4;
        if (after < text.size() && text[after] != ' ' && text[after] != '\t' && text[after] != '\n' &&
            text[after] != '\r' && text[after] != '/') {
            continue;  // "<Maps"
        }
        const int position = static_cast<int>(records.size()) + 1;
        // Whichever bracket comes first decides. A '<' before any '>' means the tag was never
        // closed, and this record is given up; the outer search resumes just after the current
        // match, so a Map tag starting at that '<' is still found.
        const std::size_t end = text.find_first_of("<>", after);
        pugi::xml_document element;
        const bool closed = end != std::string_view::npos && text[end] == '>';
        std::string fragment(text.substr(at, closed ? end - at : 0));
        // Dropping the slash lets an opening tag and a self-closing one end alike: both <Map
        // Level="3"> and <Map Level="3"/> are parsed as <Map Level="3"/>.
        if (!fragment.empty() && fragment.back() == '/') fragment.pop_back();
        if (closed && element.load_string((fragment + "/>").c_str())) {
            records.push_back(readRecord(element.first_child(), position, losses));
        } else {
            // The empty entry keeps the count right, so the records after it hold the positions
            // they had in the document.
            records.push_back(std::nullopt);
            losses.push_back("Map " + std::to_string(position) + ": the record cannot be read");
        }
    }
    return records;
}

}  // namespace

std::string writeProgressDocument(const std::vector<Player>& maps, const std::string& storeTag,
                                  const std::string& storeText) {
    pugi::xml_document doc;
    // Added by hand because the declaration pugixml writes by default names no encoding.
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
        // An empty name is left out; on reading, an absent attribute leaves the name at its
        // default.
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
    std::vector<std::string> losses;
    if (!parsed) {
        const std::string notXml =
            std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        auto records = salvage(text, losses);
        // Text without a single Map tag is the only damage that gives up here. If tags exist but
        // none can be read, the result is still a list, with its levels reported as missing.
        if (records.empty()) return ProgressRead::unreadable(notXml);
        // Goes in front so that the report opens with the cause, ahead of the losses salvage has
        // already noted for single records.
        losses.insert(losses.begin(), notXml + "; the records that can be told apart are kept");
        return place(records, std::move(losses));
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "WorldMap")
        return ProgressRead::unreadable("the root element is not WorldMap");
    const pugi::xml_node list = root.child("Maps");
    if (!list) return ProgressRead::unreadable("WorldMap has no Maps element");
    std::vector<std::optional<Record>> records;
    for (const pugi::xml_node& node : list.children("Map")) {
        // The position is taken before the push, hence the + 1: the first Map element is 1.
        records.push_back(readRecord(node, static_cast<int>(records.size()) + 1, losses));
    }
    return place(records, std::move(losses));
}

}  // namespace progress

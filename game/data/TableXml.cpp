/*
 * Turns table text into numbers and checks the outer shape of a table document. The typed parsers
 * trim the text, drop a plus sign and accept it only if the whole of it is a number in range,
 * writing their output on success alone. OpenDocument() runs before any record is read and hands
 * the record list to Parse().
 */
#include "game/data/TableXml.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// A leading '+' is accepted as XML number types accept it; from_chars does not, so it is dropped.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" stay as they are and fail in from_chars.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Parses into a wide type first, then applies the caller's bounds: "256" is a valid number but
// fails for a range of 0 to 255.
bool ParseInteger(std::string_view text, long long min, long long max, long long& out) {
    text = DropPlus(TrimXmlSpace(text));
    // An empty numeric element is an error, unlike an absent one, which leaves the field at zero.
    if (text.empty()) return false;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Stopping before the end means trailing characters, so "12a" and "1.5" are refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

bool TableXml::ParseInt32(std::string_view text, std::int32_t& out) {
    long long value = 0;
    if (!ParseInteger(text, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), value))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool TableXml::ParseUInt8(std::string_view text, std::uint8_t& out) {
    long long value = 0;
    if (!ParseInteger(text, 0, 255, value)) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool TableXml::ParseFloat(std::string_view text, float& out) {
    text = DropPlus(TrimXmlSpace(text));
    if (text.empty()) return false;
    float value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so the finite check is needed to refuse them.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TableXml::OpenDocument(std::string_view text, pugi::xml_document& doc, pugi::xml_node& datas,
                            std::string& error) {
    // encoding_auto takes a UTF-8 byte-order mark (or UTF-16) into account; parse_default folds CRLF.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        error = fmt::format("XML error at offset {}: {}", result.offset, result.description());
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "root") {
        error = fmt::format("document element is <{}>, expected <root>", root.name());
        return false;
    }
    if (root.attribute("xmlns")) {
        error = fmt::format("document element is in namespace '{}'", root.attribute("xmlns").value());
        return false;
    }
    // With no Datas element this is a null node without children, so Parse() finds no records and
    // still succeeds.
    datas = root.child("Datas");
    return true;
}

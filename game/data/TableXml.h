#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "game/data/TableField.h"

// Reads the document shape shared by the four data tables:
//   <root><Datas><Data><field>value</field>...</Data>...</Datas></root>
// Fields may come in any order, unknown elements are ignored, missing ones stay zero. A value that
// does not fit its field fails the whole document.
class TableXml {
public:
    // Decimal integers with optional sign and surrounding XML whitespace; false when the text is not
    // such a number or the number does not fit.
    static bool ParseInt32(std::string_view text, std::int32_t& out);
    static bool ParseUInt8(std::string_view text, std::uint8_t& out);
    // Decimal number with "." as separator (never the device's locale); finite and within float range.
    static bool ParseFloat(std::string_view text, float& out);

    // Parses the document into records in document order. On failure returns false with the reason in
    // error and leaves out unchanged.
    template <class R>
    static bool Parse(std::string_view text, std::span<const TableField<R>> fields,
                      std::vector<std::shared_ptr<R>>& out, std::string& error) {
        pugi::xml_document doc;
        pugi::xml_node datas;
        if (!OpenDocument(text, doc, datas, error)) return false;

        std::vector<std::shared_ptr<R>> records;
        int index = 0;
        for (pugi::xml_node data : datas.children("Data")) {
            ++index;
            auto record = std::make_shared<R>();
            for (pugi::xml_node element : data.children()) {
                if (element.type() != pugi::node_element) continue;
                const TableField<R>* field = FindField(fields, element.name());
                if (!field) continue;
                if (!Assign(*record, *field, element.text().get())) {
                    error = fmt::format("Data #{}: value '{}' of <{}> does not fit the field", index,
                                        element.text().get(), element.name());
                    return false;
                }
            }
            records.push_back(std::move(record));
        }
        out = std::move(records);
        return true;
    }

private:
    // Checks the document element and finds the record list; a missing list is an empty table.
    static bool OpenDocument(std::string_view text, pugi::xml_document& doc, pugi::xml_node& datas,
                             std::string& error);

    template <class R>
    static const TableField<R>* FindField(std::span<const TableField<R>> fields, std::string_view name) {
        for (const TableField<R>& field : fields)
            if (name == field.element) return &field;
        return nullptr;
    }

    template <class R>
    static bool Assign(R& record, const TableField<R>& field, std::string_view text) {
        return std::visit(
            [&](auto member) -> bool {
                using T = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    return ParseInt32(text, record.*member);
                else if constexpr (std::is_same_v<T, std::uint8_t>)
                    return ParseUInt8(text, record.*member);
                else if constexpr (std::is_same_v<T, float>)
                    return ParseFloat(text, record.*member);
                else {
                    record.*member = std::string(text);
                    return true;
                }
            },
            field.target);
    }
};

// The table loader from XML text to records, for each of the four tables, on the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TData_Object.h"
#include "game/data/TData_Object_Enchant.h"
#include "game/data/TData_Shop.h"
#include "game/data/TData_Text.h"
#include "game/data/TableXml.h"

namespace {

template <class R>
void Load(std::string_view text) {
    std::vector<std::shared_ptr<R>> records;
    std::string error;
    TableXml::Parse<R>(text, R::Fields(), records, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Load<TData_Text>(text);
    Load<TData_Object>(text);
    Load<TData_Object_Enchant>(text);
    Load<TData_Shop>(text);
    return 0;
}

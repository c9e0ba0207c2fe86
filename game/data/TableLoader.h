#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/data/TableXml.h"
#include "game/run/GLog.h"

// Reads one table's resource "DataTable/<name>" into records, logging "Load [name] Table Fail. reason"
// when the resource is missing, cannot be read or does not parse.
class TableLoader {
public:
    template <class R>
    static bool Read(const std::string& name, std::vector<std::shared_ptr<R>>& out) {
        std::string error;
        const std::optional<std::string> text = LoadResource(name, error);
        if (text && TableXml::Parse<R>(*text, R::Fields(), out, error)) return true;
        GLog::Log(fmt::format("Load [{0}] Table Fail. {1}", name, error));
        return false;
    }

private:
    // The resource's text, or nothing with the reason (missing, or the read error) in error.
    static std::optional<std::string> LoadResource(const std::string& name, std::string& error);
};

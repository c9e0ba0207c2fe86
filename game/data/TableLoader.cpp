/*
 * Prefixes the table name with its folder and loads that text resource.
 */
#include "game/data/TableLoader.h"

#include "engine/assets/Resources.h"

std::optional<std::string> TableLoader::LoadResource(const std::string& name, std::string& error) {
    return engine::Resources::LoadText("DataTable/" + name, &error);
}

/*
 * Forwards each message unchanged to the engine's debug log.
 */
#include "game/run/GLog.h"

#include "engine/core/Debug.h"

void GLog::Log(std::string_view message) {
    engine::Debug::Log(message);
}

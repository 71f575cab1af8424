#pragma once

#include <cstdlib>
#include <string>

namespace GAME::Test {

// The database shipped with the sources.
inline std::string SampleDatabase()
{
    const char* source = std::getenv("GAME_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data/database";
}

} // namespace GAME::Test

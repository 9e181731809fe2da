#pragma once
// Lines the pages show, shared with tarnel-cli so both say the same.
#include <cstdint>
#include <string>

namespace tarnel {

class GameSession;

// "12:GVAR_X=5": number, ":", name, "=", value from section 3; "700=5"
// for a variable the save holds beyond the variable list.
std::string GvarLine(const GameSession& session, uint32_t index);

}  // namespace tarnel

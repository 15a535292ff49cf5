#pragma once
// Draws one register window off screen, never shown, over a table opened on its own, so that
// the fonts, pictures and style parts that every register window uses are loaded while the
// start waits anyway, and the reader's first window opens as fast as the next ones.
#include <string>

namespace registers {

struct RegisterDefinition;

// `tablePath`: the table of the window's definition. Nothing of the shared tables is touched.
void warmUpRegisterWindow(const RegisterDefinition& definition, const std::string& tablePath);

} // namespace registers

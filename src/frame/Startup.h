#pragma once

namespace frame {

// The start-up program: settings, result table, splash, wait message, tables, main window, loop.
class Startup {
public:
    int run();
};

} // namespace frame

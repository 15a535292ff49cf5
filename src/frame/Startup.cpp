#include "frame/Startup.h"

namespace frame {
// Placeholder until the frame exists.
int Startup::run() { return 0; }
}

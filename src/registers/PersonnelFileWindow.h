#pragma once
#include "frame/AppContext.h"

namespace registers {
// The personnel-file window zpmirtak (window name "form1").
QWidget* createPersonnelFileWindow(frame::AppContext& context, const frame::ModuleArgs& args);
}

// The window state of the engine entry object; its factories and dispatch calls live with the
// platform layer, which knows the back ends and the run loop.

#include "KQRN.h"

int32_t KQRN::_renderer = -1;
int32_t KQRN::g_nGLESVersion = 1;
KWindow *KQRN::g_lpKWindow = nullptr;
bool KQRN::g_bTerminateBeforeWindow = false;

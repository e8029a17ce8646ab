#include "enemies/BlooperIdle.h"

// Nothing harms the still squid, not even a shell.
void BlooperIdle::Kill() {}

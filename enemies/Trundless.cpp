#include "enemies/Trundless.h"

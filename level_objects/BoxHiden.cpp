#include "level_objects/BoxHiden.h"

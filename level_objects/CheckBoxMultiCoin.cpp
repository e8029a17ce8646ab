#include "level_objects/CheckBoxMultiCoin.h"

#include "enemies/Tortans.h"

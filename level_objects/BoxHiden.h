#pragma once
#include "engine/Component.h"

// Marks the group of an invisible question block; no behaviour of its own.
class BoxHiden : public Component {};

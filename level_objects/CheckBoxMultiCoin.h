#pragma once
#include "engine/Component.h"

// Marks the group of a brick that pays several coins; no behaviour of its own.
class CheckBoxMultiCoin : public Component {};

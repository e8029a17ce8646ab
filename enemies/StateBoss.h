#pragma once

// The action of the boss's next AI step. Its loop only ever sets WalkUp and Jump; a boss set to
// Gun stands still for good.
enum class StateBoss { WalkUp = 0, Gun = 1, Jump = 2 };

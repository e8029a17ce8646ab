#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vec.h"

// Carries a flying enemy along its path: legs of MovingTime seconds between points given relative
// to BasePos, with a pause of WaitingTime at each point, then stop, loop or go back and forth.
class PathMoveTortansAir : public Component {
 public:
  enum class eMode { None = 0, Loop = 1, PingPong = 2 };

  std::vector<Vector2> Path;
  eMode WrapMode = eMode::None;
  float WaitingTime = 1;
  float MovingTime = 1;
  Vector3 BasePos;  // the position when created

  // The run along the path. The first step puts the mover straight onto the last point.
  float m_curMovTime = 1;  // MovingTime when created
  float m_waitingTime = 0;
  int m_pathIdx = -1;             // number of points - 1 when created
  bool m_pingPongForward = true;  // true runs towards lower indices
  Vector3 m_prevPos;


 protected:
  void Awake() override;
  void Step(float dt) override;
};

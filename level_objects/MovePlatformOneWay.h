#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class BoxCollider2D;

// A platform that travels a short route of points given as offsets from where it was created: in a
// loop, back and forth, or always one way with a jump back to the start (the endless lifts that only
// go up or only go down). Each leg takes MovingTime whatever its length. The one-way modes switch the
// standing box off for a second at every leg end, so the jump back never drags a rider along.
class MovePlatformOneWay : public Component {
 public:
  enum class eMode { None = 0, Loop = 1, PingPong = 2, OneWayUp = 3, OneWayDown = 4 };
  static constexpr float kBoxOffSeconds = 1.0f;

  std::vector<Vector2> Path;  // world units from BasePos
  eMode WrapMode = eMode::None;
  float WaitingTime = 1;  // pause at each reached point (not in OneWayDown)
  float MovingTime = 1;   // every leg
  Vector3 BasePos;        // where it was created

  float m_curMovTime = 0;  // exactly 0 marks the start of a leg
  float m_waitingTime = 0;
  int m_pathIdx = 0;              // the point the current leg goes to
  bool m_pingPongForward = true;  // true: the index goes down
  Vector3 m_prevPos{0, 0, 0};     // where the current leg began
  bool isDelay = false;           // holds still until StartRunMove
  float TimeDelay = 0;
  Ref<BoxCollider2D> box2dchildren;  // the solid box a rider stands on
  bool isOneWay = false;             // the current leg is played from its target back to m_prevPos

  void StartRunMove() { isDelay = false; }
  void Resetbox();

  BL_OPERATIONS(MovePlatformOneWay, BL_OP(MovePlatformOneWay, StartRunMove), BL_OP(MovePlatformOneWay, Resetbox))

 protected:
  void Awake() override;
  void Step(float dt) override;

 private:
  // The turn rule on the index before it moves; true keeps counting down.
  bool Turn(int count);
  void BoxOffForASecond();
};

#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/physics/Body2D.h"

class AudioClip;
class GameObject;

// A spring: a body that lands on its top presses it; ActivationTime later it throws that body along
// the spring's up direction. A character with its own movement record gets its velocity replaced; a
// plain body (the level hero included, whose body carries his falls) gets the throw as a force. The
// character is the practice run's runner hero, found by its PlatformCharacterController.
class SpringBoxJump : public Component {
 public:
  Ref<GameObject> Open;   // the spring at rest
  Ref<GameObject> Close;  // the pressed spring
  float Impulse = 10;
  ::ForceMode2D ForceMode2D = ::ForceMode2D::Impulse;
  float ActivationTime = 0.3f;
  bool m_isActivated = false;
  float m_activationTime = 0;
  Ref<Body2D> m_body2D;
  Ref<GameObject> m_platformCtrl;  // the character to throw, when a character pressed it
  const AudioClip* audioSpringDown = nullptr;
  const AudioClip* audioSpringJump = nullptr;

  void OnKitCollisionStay(const KitCollision& collision) override;
  void OnCollisionStay(const Collision2D& collision) override;

 protected:
  void Frame(float dt) override;
  void Step(float dt) override;

 private:
  // normalUp: how squarely the touch meets the top (the contact normal along the spring's up).
  void Press(GameObject* other, Body2D* body, Vector2 relativeVelocity, float normalUp);
  void PlayOneShot(const AudioClip* clip);
};

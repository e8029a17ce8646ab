#include "level_objects/SpringBoxJump.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Collision2D.h"
#include "player/PlatformCharacterController.h"

void SpringBoxJump::OnKitCollisionStay(const KitCollision& c) {
  // The normal is the spring's surface normal, towards the body.
  Press(c.gameObject, c.body, c.relativeVelocity, c.normal.Dot(transform().up()));
}

void SpringBoxJump::OnCollisionStay(const Collision2D& c) {
  // Plain bodies: the contact normal points out of the other body, towards the spring.
  if (c.contactCount == 0) return;
  // For a body resting on an upright spring the contact normal is (0, -1); negated, the dot
  // product with up is 1, matching the kit callback.
  Press(c.gameObject, c.body, c.relativeVelocity, -c.contacts[0].normal.Dot(transform().up()));
}

void SpringBoxJump::Press(GameObject* other, Body2D* body, Vector2 relativeVelocity, float normalUp) {
  if (m_isActivated || !other) return;
  const Vector2 up = transform().up();
  if (up.Dot(-relativeVelocity) <= 0) return;
  // Only a touch on the top presses it: a hero walking into its side drifts down under gravity too.
  if (normalUp <= KitRectCollider::SlopeThreshold) return;
  m_body2D = body;
  m_platformCtrl = other->GetComponent<PlatformCharacterController>() ? other : nullptr;
  m_isActivated = true;
  PlayOneShot(audioSpringDown);
  m_activationTime = ActivationTime;
}

void SpringBoxJump::Frame(float dt) {
  if (m_isActivated) m_activationTime -= dt;
  // Calls SetActive only when the picture's state has to change.
  if (GameObject* g = Open.get(); g && g->activeSelf() == m_isActivated) g->SetActive(!m_isActivated);
  if (GameObject* g = Close.get(); g && g->activeSelf() != m_isActivated) g->SetActive(m_isActivated);
}

void SpringBoxJump::Step(float) {
  if (!m_isActivated || m_activationTime > 0) return;
  m_isActivated = false;
  const Vector2 throwBy = transform().up() * Impulse;
  if (GameObject* character = m_platformCtrl.get()) {
    if (auto* c = character->GetComponent<PlatformCharacterController>())
      c->PlatformCharacterPhysics().Velocity(throwBy);
  } else if (Body2D* body = m_body2D.get()) {
    PlayOneShot(audioSpringJump);
    body->AddForce(throwBy, ForceMode2D);
  }
  m_body2D = nullptr;
}

void SpringBoxJump::PlayOneShot(const AudioClip* clip) {
  if (clip) world().Service<AudioMixer>().PlayOneShot(clip, ControlManager::GetVolumeSound(), "shared");
}

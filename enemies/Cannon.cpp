/*
 * Fires a pool of rockets in turn: Start clones them and leaves them switched off, Frame counts
 * down to each shot, and StartRocket launches the next in the list, so a shot reuses a clone.
 */
#include "enemies/Cannon.h"

#include "enemies/Enemy.h"
#include "enemies/Rocket.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

void Cannon::Start() {
  m_timer = 0.1f;
  for (int i = 0; i < kPool; ++i) CreateRocket();
  isGun = true;
}

Vector3 Cannon::Muzzle() const {
  // The offset is subtracted: (1, 0) on an unrotated, unscaled cannon at (5, 2) puts the muzzle at
  // (4, 2).
  return transform().position() - transform().TransformVector({RocketOffset.x, RocketOffset.y, 0});
}

void Cannon::CreateRocket() {
  const GameObject* original = RocketTemplate.get();
  if (!original) return;
  GameObject* g = world().Clone(*original, &transform());
  if (!g) return;
  Rocket* rocket = g->GetComponent<Rocket>();
  const Vector3 at = Muzzle();
  g->transform().setLocalScale({1, 1, 1});
  g->transform().setPosition(at);
  g->transform().setRotation(transform().rotation());
  if (rocket) {
    rocket->tranStart = at;
    ListRocket.emplace_back(rocket);
  }
  g->SetActive(false);
}

void Cannon::Frame(float dt) {
  // The countdown runs on while isGun is off, so once it has run out, the first frame with isGun
  // on fires.
  m_timer -= dt;
  if (m_timer > 0 || !isGun) return;
  m_timer = TimeBetweenRockets;
  StartRocket();
  Enemy::PlayClip(gameObject(), soundGun);
}

void Cannon::StartRocket() {
  if (ListRocket.empty()) return;
  countrocket %= static_cast<int>(ListRocket.size());
  if (Rocket* r = ListRocket[static_cast<size_t>(countrocket)].get()) r->StarRun();
  // Moves on even when the slot's rocket is gone, and wraps: in a list of 4, slot 3 is followed by
  // 0.
  countrocket = (countrocket + 1) % static_cast<int>(ListRocket.size());
}

void Cannon::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().CompareTag("BoxCheckHidenObj")) gameObject().SetActive(false);
}

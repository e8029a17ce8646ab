#include "player/BulletObj.h"

// First cut: the launch and contact bodies come next.
void BulletObj::StartBuillet(const Transform&) {}
void BulletObj::StartAnim() {}
void BulletObj::Showlbscore(int, Vector3) {}
void BulletObj::HidenObj() {}
void BulletObj::hidenbullet() {}
void BulletObj::OnTriggerEnter(Collider2D&) {}
void BulletObj::OnCollisionEnter(const Collision2D&) {}
void BulletObj::Awake() {}
void BulletObj::Bounce() {}
void BulletObj::ParentRule(const GameObject&) {}

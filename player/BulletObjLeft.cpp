#include "player/BulletObjLeft.h"

// First cut: the launch and contact bodies come next.
void BulletObjLeft::StartBuillet(const Transform&) {}
void BulletObjLeft::StartAnim() {}
void BulletObjLeft::Showlbscore(int, Vector3) {}
void BulletObjLeft::HidenObj() {}
void BulletObjLeft::hidenbullet() {}
void BulletObjLeft::OnTriggerEnter(Collider2D&) {}
void BulletObjLeft::OnCollisionEnter(const Collision2D&) {}
void BulletObjLeft::Awake() {}
void BulletObjLeft::Bounce() {}
void BulletObjLeft::ParentRule(const GameObject&) {}
void BulletObjLeft::BackToPool() {}

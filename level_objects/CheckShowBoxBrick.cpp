/*
 * Waits for one tagged touch, then switches on the three referenced objects and retires its own
 * trigger.
 */
#include "level_objects/CheckShowBoxBrick.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "level_objects/BlockBump.h"

void CheckShowBoxBrick::Awake() {
  boxcoll2d = gameObject().GetComponent<BoxCollider2D>();
  _animator = gameObject().GetComponent<Animator>();
  if (Animator* a = _animator.get()) a->setEnabled(false);
}

void CheckShowBoxBrick::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("CheckEnableFirst")) return;
  BlockBump::SetOn(sptopplane, true);
  BlockBump::SetOn(sptop, true);
  BlockBump::SetOn(bottom, true);
  // With its own box off, the activation area cannot set off the reveal a second time.
  if (BoxCollider2D* own = boxcoll2d.get()) own->setEnabled(false);
}

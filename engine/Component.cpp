/*
 * Keeps a component's Awake, OnEnable and OnDisable calls in step with its own enabled flag and
 * its object's active state, and passes timers and sequences on to the world. SyncLive is the
 * centre: it compares the wanted state with live_ and acts on a difference, so calling it again
 * without a change does nothing.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/World.h"

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::CloneFrom(const Component& original) {
  // Without a copier from AddComponent, CopyFrom does the whole job, the enabled flag included if
  // it is wanted.
  if (!copier_) return CopyFrom(original);
  copier_(*this, original);
  setEnabled(original.enabled_);
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  SyncLive();
}

void Component::SyncLive() {
  if (destroyed_ || !owner_) return;
  World& w = owner_->world();
  if (w.building()) {
    w.QueueSync(this);
    return;
  }
  // Awake runs once, as soon as the object is active, even if the component itself is disabled.
  if (!awakened_ && owner_->activeInHierarchy()) {
    awakened_ = true;
    Awake();
    // Awake may have destroyed this component; it must not be enabled after that.
    if (destroyed_) return;
  }
  bool should = awakened_ && enabled_ && owner_->activeInHierarchy();
  if (should && !live_) {
    // Set before the callbacks, so that a nested SyncLive does not enable it twice.
    live_ = true;
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      w.QueueStart(this);
    }
    OnEnable();
  } else if (!should && live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string_view operation, float delay) {
  // A delay below zero counts as none.
  world().scheduler().Invoke(*this, operation, world().time().time + (delay > 0 ? delay : 0), -1);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float interval) {
  world().scheduler().Invoke(*this, operation, world().time().time + (delay > 0 ? delay : 0),
                             interval > 0 ? interval : 0.0001f);
}

void Component::CancelInvoke(std::string_view operation) { world().scheduler().Cancel(*this, operation); }
void Component::CancelInvoke() { world().scheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view operation) const {
  return world().scheduler().IsInvoking(*this, operation);
}

uint64_t Component::StartSequence(Sequence sequence) {
  // A switched-off object cannot start sequences.
  if (!owner_->activeInHierarchy()) return 0;
  return world().sequences().Start(*this, std::move(sequence), world().time());
}
void Component::StopSequence(uint64_t id) { world().sequences().Stop(id); }
void Component::StopAllSequences() { world().sequences().StopAll(*this); }

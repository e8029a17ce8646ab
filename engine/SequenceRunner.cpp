#include "engine/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Log.h"

void Sequence::promise_type::unhandled_exception() { Log::Error("a sequence threw; ending it"); }

SequenceRunner::~SequenceRunner() { Clear(); }

void SequenceRunner::Destroy(Entry& e) {
  for (auto h : e.stack)
    if (h) h.destroy();  // a nested child is owned by the stack alone
  e.stack.clear();
  e.dead = true;
}

void SequenceRunner::Clear() {
  for (auto& e : entries_) Destroy(e);
  entries_.clear();
}

uint64_t SequenceRunner::Start(Component& owner, Sequence sequence, const GameTime& time) {
  Sequence::Handle h = sequence.Release();
  if (!h) return 0;
  Entry e{nextId_++, Ref<Component>(&owner), &owner, {h}, 0, Clock::Game, false, time.frameCount, false};
  // A sequence runs at once up to its first wait.
  if (!Advance(e, time) || e.dead) {
    Destroy(e);
    return e.id;
  }
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

bool SequenceRunner::Advance(Entry& e, const GameTime& time) {
  while (!e.stack.empty()) {
    Sequence::Handle h = e.stack.back();
    h.promise().wait = Sequence::WaitKind::None;
    running_.push_back(&e);
    h.resume();
    running_.pop_back();
    if (e.dead) return false;  // stopped from inside; the caller frees it
    if (h.done()) {
      h.destroy();
      e.stack.pop_back();
      continue;  // the outer one goes on at once
    }
    auto& p = h.promise();
    switch (p.wait) {
      case Sequence::WaitKind::Child: e.stack.push_back(std::exchange(p.child, {})); continue;
      case Sequence::WaitKind::Seconds:
        e.clock = p.clock;
        e.due = time.Now(p.clock) + p.seconds;
        e.nextFrame = false;
        return true;
      case Sequence::WaitKind::Frame:
      case Sequence::WaitKind::None:
        e.nextFrame = true;
        e.frameStarted = time.frameCount;
        return true;
    }
  }
  return false;
}

// A sequence that is running now is only marked: its frame cannot be freed until it suspends.
void SequenceRunner::Stop(uint64_t id) {
  for (Entry* r : running_)
    if (r->id == id) r->dead = true;
  for (auto& e : entries_)
    if (e.id == id && !e.dead) Destroy(e);
}

void SequenceRunner::StopAll(const Component& owner) {
  for (Entry* r : running_)
    if (r->ownerRaw == &owner) r->dead = true;
  for (auto& e : entries_)
    if (e.ownerRaw == &owner && !e.dead) Destroy(e);
}

void SequenceRunner::RunDue(const GameTime& time) {
  // Entries started during this pass wait for the next one.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead) continue;
    if (!entries_[i].owner) {
      Destroy(entries_[i]);
      continue;
    }
    Entry& probe = entries_[i];
    bool due = probe.nextFrame ? time.frameCount > probe.frameStarted : time.Now(probe.clock) >= probe.due - 1e-9;
    if (!due) continue;
    // Advance may start new sequences (push_back); work on a moved-out copy.
    Entry e = std::move(entries_[i]);
    entries_[i].dead = true;
    entries_[i].stack.clear();
    bool alive = Advance(e, time);
    if (alive && !e.dead) entries_[i] = std::move(e);
    else Destroy(e);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

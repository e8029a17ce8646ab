/*
 * Keeps delayed calls in one list: operations on a component, found by the hash of their name, and
 * free-standing actions. Invoke and After append to it, Cancel and CancelAll only mark entries
 * dead, and RunDue runs what has come due and then sweeps out the dead. Marking instead of erasing
 * lets a running call cancel others, or itself, without disturbing the pass.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

// `due` is a point in time on the game clock, not a delay. A negative interval runs the call once;
// zero or more repeats it.
void Scheduler::Invoke(Component& target, std::string_view operation, double due, float interval) {
  entries_.push_back(Entry{order_++,
                           Ref<Component>(&target),
                           &target,
                           OpHash(operation),
                           std::string(operation),
                           due,
                           interval,
                           Clock::Game,
                           {},
                           false});
}

void Scheduler::Cancel(const Component& target, std::string_view operation) {
  uint64_t op = OpHash(operation);
  for (auto& e : entries_)
    if (e.targetRaw == &target && e.op == op && !e.action) e.dead = true;
}

void Scheduler::CancelAll(const Component& target) {
  for (auto& e : entries_)
    if (e.targetRaw == &target && !e.action) e.dead = true;
}

// The memory of a destroyed component can be reused by a new one at the same address. Testing the
// Ref as well keeps the old entry from counting for the newcomer.
bool Scheduler::IsInvoking(const Component& target, std::string_view operation) const {
  uint64_t op = OpHash(operation);
  for (const auto& e : entries_)
    if (!e.dead && e.targetRaw == &target && e.op == op && !e.action && e.target) return true;
  return false;
}

void Scheduler::After(double due, Clock clock, std::function<void()> action) {
  entries_.push_back(Entry{order_++, {}, nullptr, 0, {}, due, -1, clock, std::move(action), false});
}

void Scheduler::RunDue(const GameTime& time) {
  // Due calls run in the order of their due times, ties in the order they were asked for.
  std::vector<size_t> due;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // The small slack lets a call run on time when rounding leaves the clock a hair short of it.
    if (!e.dead && time.Now(e.clock) >= e.due - 1e-9) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    const Entry &x = entries_[a], &y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  // Fixes the set of calls for this pass: an entry added by one of them waits for the next RunDue,
  // even if it is already due.
  std::vector<uint64_t> orders;
  for (size_t i : due) orders.push_back(entries_[i].order);
  for (uint64_t order : orders) {
    // Find again: a call may add entries and move the vector.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.order == order; });
    if (it == entries_.end() || it->dead) continue;
    if (it->action) {
      // Moved out and marked before it runs, since the action may add entries and leave `it`
      // invalid.
      auto action = std::move(it->action);
      it->dead = true;
      action();
      continue;
    }
    Component* target = it->target.get();
    if (!target) {
      it->dead = true;
      continue;
    }
    uint64_t op = it->op;
    std::string name = it->name;
    // Counts on from the due time, not from now, so repeats do not drift: due at 1.0 with interval
    // 0.5 and run at 1.1, the next is due at 1.5. The minimum step keeps an interval of 0 moving
    // forward. This comes before the call, after which `it` may be invalid.
    if (it->interval >= 0) it->due += std::max(it->interval, 0.0001f);
    else it->dead = true;
    if (!target->CallOperation(op)) Log::Error("no operation named " + name + " on " + target->gameObject().name);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.dead || (!e.action && !e.target); }),
                 entries_.end());
}

void Scheduler::Clear() { entries_.clear(); }

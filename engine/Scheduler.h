/*
 * Declares a list of pending calls in which each entry is either a named operation on a component
 * or a plain function, told apart by whether action is set. Nothing runs until RunDue is called.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameTime.h"
#include "engine/Ref.h"

class Component;
class GameObject;

// Delayed calls by operation name, and plain timed callbacks (delayed destruction, engine chores).
class Scheduler {
 public:
  void Invoke(Component& target, std::string_view operation, double due, float interval);
  void Cancel(const Component& target, std::string_view operation);
  void CancelAll(const Component& target);
  bool IsInvoking(const Component& target, std::string_view operation) const;
  void After(double due, Clock clock, std::function<void()> action);
  void RunDue(const GameTime& time);
  void Clear();

 private:
  struct Entry {
    // Unique per entry; RunDue uses it to find an entry again after the vector has moved.
    uint64_t order;
    Ref<Component> target;
    // Only compared as an address, never dereferenced.
    const Component* targetRaw;
    uint64_t op;
    std::string name;
    double due;
    float interval;  // < 0: once
    Clock clock;
    std::function<void()> action;
    bool dead;
  };
  std::vector<Entry> entries_;
  uint64_t order_ = 0;
};

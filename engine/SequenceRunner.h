#pragma once
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sequence.h"

class Component;
struct GameTime;

// Runs the world's sequences: each waits, acts, and waits again until it ends or its owner goes.
class SequenceRunner {
 public:
  ~SequenceRunner();
  uint64_t Start(Component& owner, Sequence sequence, const GameTime& time);
  void Stop(uint64_t id);
  void StopAll(const Component& owner);
  void RunDue(const GameTime& time);
  void Clear();
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerRaw;
    std::vector<Sequence::Handle> stack;  // innermost last
    double due;
    Clock clock;
    bool nextFrame;
    int64_t frameStarted;
    bool dead;
  };
  // Resumes until the entry waits again; false once it has ended.
  bool Advance(Entry& e, const GameTime& time);
  static void Destroy(Entry& e);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  std::vector<Entry*> running_;  // entries being resumed now, outermost first
};

#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventDispatcherExtension.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace {

class Listener : public Component {
 public:
  // The payload must hold exactly an int; any other type makes any_cast throw, and the exception
  // would leave through the post.
  void OnScore(const std::any& p) { got.push_back(name + ":" + std::to_string(std::any_cast<int>(p))); }
  void OnPing() { got.push_back(name + ":ping"); }
  std::string name;
  // A reference to the fixture's list, so both listeners write to one sequence and the order
  // between them is kept.
  std::vector<std::string>& got;
  Listener(std::string n, std::vector<std::string>& g) : name(std::move(n)), got(g) {}
};

class EventBus : public testing::Test {
 protected:
  World world_;
  std::vector<std::string> got_;
  // These initialisers use world_ and got_, so both must be declared above them.
  Listener* a_ = world_.CreateObject("a")->AddComponent<Listener>("a", got_);
  Listener* b_ = world_.CreateObject("b")->AddComponent<Listener>("b", got_);
  using Callback = EventDispatcher::Callback;
};

TEST_F(EventBus, PostCallsEveryRegistrationInOrder) {
  EventDispatcher* bus = EventDispatcher::Instance();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->gameObject().name, "Singleton - EventDispatcher");
  bus->RegisterListener(EventID::GameWin, Callback(a_, &Listener::OnScore));
  bus->RegisterListener(EventID::GameWin, Callback(b_, &Listener::OnScore));
  bus->RegisterListener(EventID::GameWin, Callback(a_, &Listener::OnScore));  // twice: called twice
  bus->RegisterListener(EventID::Shake_Camera, Callback(b_, &Listener::OnPing));
  bus->PostEvent(EventID::GameWin, 7);
  bus->PostEvent(EventID::Choose_Swap, 1);  // nobody listens: silent
  EXPECT_EQ(got_, (std::vector<std::string>{"a:7", "b:7", "a:7"}));

  // One removal takes one registration, the latest; another object's same member stays.
  got_.clear();
  // The list is a, b, a and the last one goes, leaving a, b. Taking the first instead would give
  // "b:8" before "a:8" in the check below.
  bus->RemoveListener(EventID::GameWin, Callback(a_, &Listener::OnScore));
  bus->RemoveListener(EventID::GameWin, Callback(a_, &Listener::OnPing));  // never registered
  bus->PostEvent(EventID::GameWin, 8);
  EXPECT_EQ(got_, (std::vector<std::string>{"a:8", "b:8"}));
  EXPECT_EQ(EventDispatcher::Instance(), bus);
}

TEST_F(EventBus, AnEmptiedEntryIsDroppedAtTheNextPost) {
  EventDispatcher* bus = EventDispatcher::Instance();
  int calls = 0;
  // The callback is kept in a variable because removal has to be given the same one again;
  // wrapping another lambda makes a different callback, as the next lines show.
  Callback counter = Callback::From([&](const std::any&) { ++calls; });
  // Adds 100 so that a call to the wrong function could not be mistaken for a call to the counter.
  Callback other = Callback::From([&](const std::any&) { calls += 100; });
  bus->RegisterListener(EventID::Finish_Scroll_Snap, counter);
  bus->RemoveListener(EventID::Finish_Scroll_Snap, other);  // a different function: nothing taken
  EXPECT_EQ(bus->ListenerCount(EventID::Finish_Scroll_Snap), 1u);
  bus->RemoveListener(EventID::Finish_Scroll_Snap, counter);
  bus->PostEvent(EventID::Finish_Scroll_Snap);
  // The first post meets the emptied entry and the second finds it gone; neither may call
  // anything.
  bus->PostEvent(EventID::Finish_Scroll_Snap);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(EventDispatcher::HasInstance());
}

TEST_F(EventBus, APostKeepsToTheChainItStartedWithAndStopsAtAFailure) {
  EventDispatcher* bus = EventDispatcher::Instance();
  std::vector<std::string> order;
  Callback late = Callback::From([&](const std::any&) { order.push_back("late"); });
  Callback adder = Callback::From([&](const std::any&) {
    order.push_back("adder");
    bus->RegisterListener(EventID::Disable_Swap, late);
  });
  bus->RegisterListener(EventID::Disable_Swap, adder);
  bus->PostEvent(EventID::Disable_Swap);
  EXPECT_EQ(order, (std::vector<std::string>{"adder"}));
  bus->RemoveListener(EventID::Disable_Swap, adder);
  bus->PostEvent(EventID::Disable_Swap);
  EXPECT_EQ(order, (std::vector<std::string>{"adder", "late"}));

  bus->ClearAllListener();
  bus->RegisterListener(EventID::Laser_Hit_Cosmic,
                        Callback::From([](const std::any&) { throw std::runtime_error("broken listener"); }));
  bus->RegisterListener(EventID::Laser_Hit_Cosmic, late);
  order.clear();
  EXPECT_THROW(bus->PostEvent(EventID::Laser_Hit_Cosmic), std::runtime_error);
  EXPECT_TRUE(order.empty());
}

TEST_F(EventBus, ASecondDispatcherRemovesItselfAndASceneChangeStartsEmpty) {
  EventDispatcher* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::GameWin, Callback(a_, &Listener::OnScore));
  GameObject* second = world_.CreateObject("another bus");
  second->AddComponent<EventDispatcher>();
  // The surplus dispatcher's object is looked for only after a tick, which gives the world a frame
  // to carry out the removal.
  world_.Tick(1.0f / 60);
  EXPECT_EQ(world_.Find("another bus", true), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), bus);
  bus->PostEvent(EventID::GameWin, 3);
  EXPECT_EQ(got_, (std::vector<std::string>{"a:3"}));

  SceneRegistry::RegisterScene("EventBusNext", 920, [](World&) { return true; });
  ASSERT_TRUE(world_.LoadSceneNow("EventBusNext"));
  // Has to come before the Instance call, which would create a dispatcher and hide whether the old
  // one was gone.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* fresh = EventDispatcher::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ListenerCount(EventID::GameWin), 0u);
}

TEST_F(EventBus, TheExtensionPostsToTheCurrentDispatcher) {
  EventDispatcherExtension::RegisterListener(*a_, EventID::Save_Item_For_Undo, Callback(a_, &Listener::OnScore));
  EventDispatcherExtension::RegisterListener(*b_, EventID::Shake_Camera, Callback(b_, &Listener::OnPing));
  // Posted through b_ but heard by a_: the object that posts does not limit who receives.
  EventDispatcherExtension::PostEvent(*b_, EventID::Save_Item_For_Undo, 12);
  EventDispatcherExtension::PostEvent(*a_, EventID::Shake_Camera);
  EXPECT_EQ(got_, (std::vector<std::string>{"a:12", "b:ping"}));
}

}  // namespace

#include "player/SmartPlatformController.h"

#include "player/EventPlayer.h"

// First cut: the handlers and the state names; movement comes next.
std::string_view SmartPlatformController::StateName(eState state) {
  static constexpr std::string_view names[] = {"Idle",         "Walking", "Jumping", "Falling", "Climbing",
                                               "ClimbingIdle", "Dying",   "Runing",  "SitDown"};
  return names[static_cast<int>(state)];
}

void SmartPlatformController::ToGunEnter() {}
void SmartPlatformController::SpeedUp() {}
void SmartPlatformController::ResetSpeed() {}
void SmartPlatformController::ResetSpeedPlayer() { WalkSpeed = SpeedWalkDefaul; }
void SmartPlatformController::SitDownEnter() {}
void SmartPlatformController::Kill() {}
void SmartPlatformController::StartClimbing() {}
void SmartPlatformController::StopClimbing() {}
Collider2D* SmartPlatformController::GetClimbingColliderBelow(float) { return nullptr; }
Collider2D* SmartPlatformController::GetClimbingColliderAbove() { return nullptr; }
void SmartPlatformController::EventFlag(GameObject*, int) {}
void SmartPlatformController::ReloadGamePlay() {}
void SmartPlatformController::HidenDefensePlayer() {}
void SmartPlatformController::CopyFrom(const Component&) {}
void SmartPlatformController::OnTriggerEnter(Collider2D&) {}
void SmartPlatformController::OnTriggerExit(Collider2D&) {}
void SmartPlatformController::OnKitSideCollision(const KitSideCollision&) {}
void SmartPlatformController::OnKitSmartCollision(const KitSmartCollision&) {}
void SmartPlatformController::Awake() {}
void SmartPlatformController::Frame(float) {}
void SmartPlatformController::Step(float) {}

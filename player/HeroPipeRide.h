#pragma once
#include <vector>

#include "engine/Vec.h"

class SmartPlatformController;

// The level hero's rides through pipes: down into one he stands on, or sideways into one he walks
// against, each a slide of its own while his controls and collisions rest; at the far end the
// level's lists of pipe exits place him and the camera. A ride down may take him to the water map,
// a ride out of the water back to land.
class HeroPipeRide {
 public:
  explicit HeroPipeRide(SmartPlatformController& hero) : hero_(hero) {}
  // Bound to one controller: a copy would work on the wrong one.
  HeroPipeRide(const HeroPipeRide&) = delete;
  // A cloned controller's part stays bound to its own controller: assigning copies nothing.
  HeroPipeRide& operator=(const HeroPipeRide&) { return *this; }

  // The down control (or the side pipe's walk) at a pipe marker starts the slide.
  void Enter();
  void ArriveDown();
  void ArriveSide();

 private:
  void PlaceAtExit(const std::vector<Vector3>& cameraList, const std::vector<Vector3>& heroList);
  void End();

  SmartPlatformController& hero_;
};

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

// The animation sets of the game by name, read from the JSON files of data/anim/ or added from code.
//
// A file holds one set:
//   { "name": "walker",                       (else the file's name without .json)
//     "triggers": ["Walk"], "bools": {"Flat": false},
//     "clips": { "walk": {"fps": 8, "loop": true, "frames": ["walker_0", "walker_1"]},
//                "flat": {"fps": 10, "loop": false, "frames": ["walker_flat"], "length": 10,
//                         "position": [[0, 0, 0], [4, 0, -0.02]], "scale": [[0, 1, 1]],
//                         "events": [[9, "DieObj"]]} },
//     "states": { "Walk": "walk", "Flat": {"clip": "flat", "speed": 1} },   (else one per clip)
//     "default": "Walk",
//     "transitions": [ {"from": "any", "to": "Walk", "when": ["Walk"]},
//                      {"from": "Walk", "to": "Flat", "when": ["Flat"], "atEnd": false, "toSelf": false} ] }
// Keys are [frame, x, y]; events [frame, operation]. A part that is wrong gets a log line naming the
// file and is left out; a file that is not such an object loads nothing.
class AnimationLibrary {
 public:
  // Loads every .json file of the folder, in name order; false when any file had a fault.
  static bool LoadDirectory(const std::string& folder);
  // Reads one set and adds it (replacing one of the same name); null when nothing could be read.
  static std::shared_ptr<const AnimatorController> LoadText(std::string_view json, const std::string& origin);
  // Reads one set without adding it; faults tell through ok.
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& origin,
                                                   std::string_view fallbackName, bool& ok);
  static void Add(std::shared_ptr<const AnimatorController> controller);
  static std::shared_ptr<const AnimatorController> Find(std::string_view name);
  static std::vector<std::string> Names();  // sorted
};

/*
 * Turns JSON text into AnimatorController objects and keeps them by name in one map shared by the
 * whole program. LoadDirectory and LoadText both go through Parse, which checks the text and hands
 * the JSON to a Reader; the Reader builds the controller piece by piece and logs the faults it
 * finds under the origin's name. Many faults cost only the faulty piece, so a set can come back
 * usable while ok is false, and both loaders still add it. Find gives null for a name that has not
 * been added yet.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"

namespace {

using Json = nlohmann::json;

// The function-local static is built on first use, so other static objects may add sets during
// start-up. std::less<> lets Find look up a string_view without making a string, and the map's
// order is what makes Names sorted.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Sets() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> sets;
  return sets;
}

// Holds the state of reading one set. ok only goes from true to false, so one fault anywhere marks
// the whole read, however much is read correctly after it.
struct Reader {
  const std::string& origin;
  bool ok = true;

  // Returns false so that a caller can log and leave in one statement, as Keys does.
  bool Fault(const std::string& why) {
    Log::Error(origin + ": " + why);
    ok = false;
    return false;
  }

  // A malformed key is logged and skipped while the others are kept, and the result is still true;
  // only a value that is not a list gives false. Clip ignores the result, because Fault has
  // already recorded the problem in ok.
  bool Keys(const Json& j, const std::string& what, std::vector<ClipKey>& out) {
    if (!j.is_array()) return Fault(what + " must be a list of [frame, x, y]");
    for (const Json& k : j) {
      if (!k.is_array() || k.size() != 3 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number()) {
        Fault(what + ": a key is [frame, x, y], not " + k.dump());
        continue;
      }
      out.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}});
    }
    return true;
  }

  // Starts from AnimationClip's defaults and overwrites what the JSON gives. Each test checks name
  // and type together, so a known field of the wrong type, such as "fps": "8", falls through to
  // the last branch, is logged there and leaves the default of 10. The clip is added even then.
  void Clip(const std::string& name, const Json& j, AnimatorController& set) {
    std::string what = "clip " + name;
    if (!j.is_object()) {
      Fault(what + " must be an object");
      return;
    }
    AnimationClip clip;
    clip.name = name;
    for (const auto& [key, value] : j.items()) {
      if (key == "fps" && value.is_number()) {
        clip.frameRate = value.get<float>();
      } else if (key == "loop" && value.is_boolean()) {
        clip.loop = value.get<bool>();
      } else if (key == "length" && value.is_number_integer()) {
        clip.length = value.get<int>();
      } else if (key == "frames" && value.is_array()) {
        for (const Json& f : value) {
          if (f.is_string()) clip.sprites.push_back(f.get<std::string>());
          else Fault(what + ": a frame is a sprite name, not " + f.dump());
        }
      } else if (key == "position") {
        Keys(value, what + " position", clip.position);
      } else if (key == "scale") {
        Keys(value, what + " scale", clip.scale);
      } else if (key == "events" && value.is_array()) {
        for (const Json& e : value) {
          if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_string())
            clip.events.push_back({e[0].get<int>(), e[1].get<std::string>()});
          else Fault(what + ": an event is [frame, \"Operation\"], not " + e.dump());
        }
      } else {
        Fault(what + ": unknown or mistyped field '" + key + "'");
      }
    }
    if (set.AddClip(std::move(clip)) < 0) ok = false;
  }

  // Reads the parts in order of dependence: parameters and clips first, then states, which name
  // clips, then the default and the transitions, which name states and parameters. Null comes back
  // only when the JSON is no object, has no clips or ends up with no state.
  std::shared_ptr<AnimatorController> Set(const Json& j, std::string_view fallbackName) {
    if (!j.is_object()) {
      Fault("an animation set is a JSON object");
      return nullptr;
    }
    std::string name(fallbackName);
    if (auto n = j.find("name"); n != j.end()) {
      if (n->is_string() && !n->get<std::string>().empty()) name = n->get<std::string>();
      else Fault("'name' must be a text");
    }
    auto set = std::make_shared<AnimatorController>(name);
    for (const auto& [key, value] : j.items())
      if (key != "name" && key != "triggers" && key != "bools" && key != "clips" && key != "states" &&
          key != "default" && key != "transitions")
        Fault("unknown field '" + key + "'");

    if (auto t = j.find("triggers"); t != j.end()) {
      if (!t->is_array()) Fault("'triggers' must be a list of names");
      else
        for (const Json& n : *t) {
          // &= does not short-circuit, so AddParameter still runs after an earlier fault; writing
          // ok = ok && ... would silently drop every later name. The same holds for the other ok
          // &= lines.
          if (n.is_string()) ok &= set->AddParameter(n.get<std::string>(), ParameterType::Trigger) >= 0;
          else Fault("a trigger is a name, not " + n.dump());
        }
    }
    if (auto b = j.find("bools"); b != j.end()) {
      if (!b->is_object()) Fault("'bools' must map names to their starting value");
      else
        for (const auto& [n, v] : b->items()) {
          if (v.is_boolean()) ok &= set->AddParameter(n, ParameterType::Bool, v.get<bool>()) >= 0;
          else Fault("bool " + n + " must start true or false");
        }
    }
    auto clips = j.find("clips");
    if (clips == j.end() || !clips->is_object() || clips->empty()) {
      Fault("'clips' must name at least one clip");
      return nullptr;
    }
    for (const auto& [n, c] : clips->items()) Clip(n, c, *set);

    if (auto s = j.find("states"); s != j.end()) {
      if (!s->is_object()) Fault("'states' must map state names to clips");
      else
        for (const auto& [n, v] : s->items()) {
          if (v.is_string()) {
            ok &= set->AddState(n, v.get<std::string>()) >= 0;
          } else if (v.is_object() && v.contains("clip") && v["clip"].is_string()) {
            // A speed that is absent or not a number counts as 1, without a log line.
            float speed = v.contains("speed") && v["speed"].is_number() ? v["speed"].get<float>() : 1.0f;
            ok &= set->AddState(n, v["clip"].get<std::string>(), speed) >= 0;
          } else {
            Fault("state " + n + " needs a clip");
          }
        }
    } else {
      // Without "states" each clip that was accepted gets a state of its own name. Clips that Clip
      // turned away are not in clips() and so get none.
      for (const AnimationClip& c : set->clips()) ok &= set->AddState(c.name, c.name) >= 0;
    }
    // Reached when every clip or state entry was rejected. An Animator needs a state to enter, so
    // such a set is not handed out.
    if (set->states().empty()) {
      Fault("it has no state to play");
      return nullptr;
    }
    if (auto d = j.find("default"); d != j.end()) {
      if (!d->is_string()) Fault("'default' must be a state name");
      else ok &= set->SetDefaultState(d->get<std::string>());
    } else if (set->states().size() > 1) {
      // This marks the read as faulty but keeps the set. A set with a single state needs no
      // "default", since there is nothing to choose.
      Fault("'default' is missing; it starts in " + set->states()[0].name);
    }
    if (auto ts = j.find("transitions"); ts != j.end()) {
      if (!ts->is_array()) Fault("'transitions' must be a list");
      else
        for (const Json& t : *ts) Transition(t, *set);
    }
    return set;
  }

  // Transitions come from a JSON list, so they are added in file order. That order matters:
  // Animator takes the first one that fits, so a specific transition belongs before a general one.
  // A bad condition is logged and left out, and the transition is still added with the conditions
  // that remain.
  void Transition(const Json& t, AnimatorController& set) {
    if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string()) {
      Fault("a transition needs 'from' and 'to': " + t.dump());
      return;
    }
    std::vector<std::string> when;
    bool atEnd = false, toSelf = false;
    for (const auto& [key, value] : t.items()) {
      // Both were checked above; without this skip they would be reported as unknown fields.
      if (key == "from" || key == "to") continue;
      if (key == "when" && value.is_array()) {
        for (const Json& c : value) {
          if (c.is_string()) when.push_back(c.get<std::string>());
          else Fault("a condition is a parameter name, not " + c.dump());
        }
      } else if (key == "atEnd" && value.is_boolean()) {
        atEnd = value.get<bool>();
      } else if (key == "toSelf" && value.is_boolean()) {
        toSelf = value.get<bool>();
      } else {
        Fault("transition: unknown or mistyped field '" + key + "'");
      }
    }
    ok &= set.AddTransition(t["from"].get<std::string>(), t["to"].get<std::string>(), when, atEnd, toSelf);
  }
};

}  // namespace

// ok is overwritten, not combined, so a caller reading several sets must gather the results
// itself. Test the pointer to learn whether there is a set, and ok to learn whether it was read
// without fault.
std::shared_ptr<AnimatorController> AnimationLibrary::Parse(std::string_view json, const std::string& origin,
                                                            std::string_view fallbackName, bool& ok) {
  Reader reader{origin};
  std::string why;
  Json j = OutsideInput::ParseJson(json, Limits::kAnimBytes, why);
  if (j.is_discarded()) {
    reader.Fault("it " + why);
    ok = false;
    return nullptr;
  }
  auto set = reader.Set(j, fallbackName);
  ok = reader.ok && set != nullptr;
  return set;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadText(std::string_view json, const std::string& origin) {
  bool ok = true;
  // The origin doubles as a path for the fallback name: "data/anim/walker.json" gives "walker".
  std::string stem = std::filesystem::path(origin).stem().string();
  std::shared_ptr<const AnimatorController> set = Parse(json, origin, stem, ok);
  if (set) Add(set);
  return set;
}

bool AnimationLibrary::LoadDirectory(const std::string& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and ec is tested right after.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    Log::Error("cannot read the animation folder " + folder + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified. Sorting makes the outcome repeatable when two files carry the
  // same set name, as the later one replaces the earlier.
  std::sort(files.begin(), files.end());
  bool all = true;
  for (const auto& path : files) {
    std::string text, why;
    // The path check runs first and short-circuits, so a file that fails it is not read. Whichever
    // check fails supplies the reason in why.
    if (!OutsideInput::Inside(folder, path.string(), why) ||
        !OutsideInput::ReadFile(path.string(), Limits::kAnimBytes, text, why)) {
      Log::Error("cannot read " + path.string() + ": it " + why);
      all = false;
      continue;
    }
    bool ok = true;
    std::shared_ptr<const AnimatorController> set = Parse(text, path.string(), path.stem().string(), ok);
    if (set) Add(set);
    all = all && ok;
  }
  return all;
}

void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  // std::move is only a cast here; the pointer is emptied inside the assignment, after name() has
  // been read. Replacing a set does not disturb animators playing the old one, since they share
  // ownership of it.
  if (controller) Sets()[controller->name()] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Find(std::string_view name) {
  auto it = Sets().find(name);
  return it == Sets().end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, set] : Sets()) names.push_back(name);
  return names;
}

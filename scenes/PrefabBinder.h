#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "scenes/LevelMap.h"

// The table of kinds: one row for each type a map can place. A row says what the type stands for (a
// prefab of the game and the builder that makes it, or a marker the level builder makes itself), where
// the prefab's origin sits in the object's box, the component fields a map may set on it as custom
// properties (with their types; their defaults are what the builder gives), the letters the level
// drafts draw it with, and the test scene where it can be met. The level builder, the map check and
// the level tools all read these rows. Checking a map's objects before anything is built lets a level
// with an unknown type, field or value be refused whole, with a line naming the file, the object and
// the field.
//
// Rows are added at start-up, each family's in one place (its Register), all of them from
// LevelKinds::Register.
class PrefabBinder {
 public:
  enum class Anchor { Centre, Bottom, Top };  // the box's centre, or the middle of its bottom or top edge

  // Sets one field from a property value. With object null it only checks the value. False with the
  // reason in `why` ("expects a whole number").
  using Setter = std::function<bool(GameObject* object, const nlohmann::json& value, std::string& why)>;
  // Reads a field's value from a built prefab; unset for fields the level builder reads itself.
  using Getter = std::function<nlohmann::json(GameObject& object)>;
  struct Field {
    std::string name;
    std::string type;  // what Tiled should call it: int, float, bool, string or object (an id)
    Setter set;
    Getter get;
  };
  // One letter of a level draft's grid: it places the row's type with these properties, and the draft
  // shows it with this tile picture.
  struct DraftMark {
    char letter = 0;
    std::string icon;
    std::vector<std::pair<std::string, nlohmann::json>> properties;
  };
  // Work on a built prefab that needs more of the map than one value: a path drawn as a polyline, another
  // object named by its id. Runs once every object is built; `built` finds what a map object became. With
  // object null it only checks. False with the whole error line in `error`.
  using Built = std::function<GameObject*(int mapObjectId)>;
  using Finisher = std::function<bool(GameObject* object, const LevelMap& map, const LevelMap::Object& placed,
                                      const Built& built, std::string& error)>;
  struct Kind {
    std::string type;    // as maps write it
    std::string prefab;  // the registered prefab it builds; empty for the builder's own markers
    // Makes the prefab; Add registers it under `prefab`. Unset where the prefab is registered by
    // its family for other uses as well.
    SceneRegistry::PrefabBuilder build;
    Anchor anchor = Anchor::Centre;
    std::vector<Field> fields;
    Finisher finish;
    std::vector<DraftMark> draft;  // how level drafts draw it; none: only as an "object" line
    std::string stage;             // the test scene that shows it, if any
    bool sleeper = false;          // an enemy that a sleeping-enemy marker may keep switched off
    bool heldInIntro = false;      // stands still in the first view until the curtain opens
    bool inLevels = true;          // false: only the practice run places it; a level map may not
    const Field* FindField(std::string_view name) const;
    // The value each field has on a freshly built prefab (null for the builder's own fields).
    nlohmann::json Defaults(World& world) const;
  };

  // Properties every prefab object may carry besides its own fields.
  static constexpr const char* kCommonFields[] = {"active", "facing", "basement_input", "basement_out"};

  static void Add(Kind kind);  // replaces a kind of the same type; registers its builder
  // The same from its parts; blocks, coins and most enemies stand on a tile's centre.
  static void Add(std::string type, std::string prefab, std::vector<Field> fields, Finisher finish = {},
                  Anchor anchor = Anchor::Centre);
  static const Kind* Find(std::string_view type);
  static std::vector<std::string> Types();
  // The row that draws with this draft letter, and its mark; null when none does.
  static const Kind* FindDraftLetter(char letter, const DraftMark** mark);

  // Checks the object's properties against its kind (values only; nothing is built).
  static bool Check(const Kind& kind, const LevelMap::Object& object, const std::string& file, std::string& error);
  // Sets the kind's fields from the object's properties on a built prefab.
  static bool Apply(const Kind& kind, GameObject& built, const LevelMap::Object& object, const std::string& file,
                    std::string& error);

  // ---- Fields of a component somewhere in the prefab's tree (the first one found) ----

  template <class C, class T>
  static Field Member(std::string name, T C::*member) {
    Field f{std::move(name), TypeName<T>(), {}, {}};
    f.set = [member](GameObject* g, const nlohmann::json& v, std::string& why) {
      T value{};
      return Convert(v, value, why) && Store(g, member, value, why);
    };
    f.get = [member](GameObject& g) {
      const C* c = g.GetComponentInChildren<C>(true);
      return c ? nlohmann::json(c->*member) : nlohmann::json();
    };
    return f;
  }

  // An enumeration written by its value names (or its number).
  template <class C, class E>
  static Field Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    Field f{std::move(name), "string", {}, {}};
    f.get = [member, names](GameObject& g) {
      const C* c = g.GetComponentInChildren<C>(true);
      if (c)
        for (const auto& [n, e] : names)
          if (c->*member == e) return nlohmann::json(n);
      return nlohmann::json();
    };
    f.set = [member, names = std::move(names)](GameObject* g, const nlohmann::json& v, std::string& why) {
      E value{};
      return ConvertEnum(v, names, value, why) && Store(g, member, value, why);
    };
    return f;
  }

  // A field the level builder reads itself; only its value is checked here.
  static Field Marker(std::string name, std::string type);

  // A path drawn as a polyline of the map, named by its id in the field "path": its points become
  // offsets (world units) from where the prefab's Mover starts. Flying shells and path platforms
  // both follow one.
  template <class Mover>
  static bool FollowPath(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const Built&,
                         std::string& error) {
    std::vector<Vector2> path;
    if (!PathOf(map, o, g ? &g->transform() : nullptr, path, error)) return false;
    if (!g || path.empty()) return true;
    auto* mover = g->GetComponentInChildren<Mover>(true);
    if (!mover) {
      error = map.file + ": " + o.Describe() + ": property \"path\": the prefab has no path mover";
      return false;
    }
    mover->Path.clear();
    for (const Vector2& p : path) mover->Path.push_back({p.x, p.y});
    return true;
  }

  static bool Convert(const nlohmann::json& v, int& out, std::string& why);
  static bool Convert(const nlohmann::json& v, float& out, std::string& why);
  static bool Convert(const nlohmann::json& v, bool& out, std::string& why);
  static bool Convert(const nlohmann::json& v, std::string& out, std::string& why);

 private:
  // Sets a checked value on the first C of the prefab's tree; with no prefab (only checking) nothing.
  template <class C, class T>
  static bool Store(GameObject* g, T C::*member, const T& value, std::string& why) {
    if (!g) return true;
    C* c = g->GetComponentInChildren<C>(true);
    if (!c) {
      why = "the prefab has no component for it";
      return false;
    }
    c->*member = value;
    return true;
  }
  // The offsets of the object's "path" from `start` (none without the field); false with the error.
  static bool PathOf(const LevelMap& map, const LevelMap::Object& o, const Transform* start, std::vector<Vector2>& out,
                     std::string& error);
  template <class T>
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else return "string";
  }
  template <class E>
  static bool ConvertEnum(const nlohmann::json& v, const std::vector<std::pair<std::string, E>>& names, E& out,
                          std::string& why) {
    std::string list;
    for (const auto& [n, e] : names) {
      if ((v.is_string() && v.get<std::string>() == n) ||
          (v.is_number_integer() && v.get<long long>() == static_cast<long long>(e))) {
        out = e;
        return true;
      }
      list += (list.empty() ? "" : ", ") + n;
    }
    why = "expects one of " + list + ", not " + v.dump();
    return false;
  }
};

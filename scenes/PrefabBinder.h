#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "scenes/LevelMap.h"

// What a map object's type stands for: a prefab of the game (or a marker the level builder makes
// itself), where the prefab's origin sits in the object's box, and the component fields a map may set
// on it as custom properties. Checking a map's objects before anything is built lets a level with an
// unknown type, field or value be refused whole, with a line naming the file, the object and the field.
class PrefabBinder {
 public:
  enum class Anchor { Centre, Bottom, Top };  // the box's centre, or the middle of its bottom or top edge

  // Sets one field from a property value. With object null it only checks the value. False with the
  // reason in `why` ("expects a whole number").
  using Setter = std::function<bool(GameObject* object, const nlohmann::json& value, std::string& why)>;
  struct Field {
    std::string name;
    std::string type;  // what Tiled should call it: int, float, bool or string
    Setter set;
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
    Anchor anchor = Anchor::Centre;
    std::vector<Field> fields;
    Finisher finish;
    const Field* FindField(std::string_view name) const;
  };

  // Properties every prefab object may carry besides its own fields.
  static constexpr const char* kCommonFields[] = {"active", "facing", "basement_input", "basement_out"};

  static void Add(Kind kind);  // replaces a kind of the same type
  // The same from its parts; blocks, coins and most enemies stand on a tile's centre.
  static void Add(std::string type, std::string prefab, std::vector<Field> fields, Finisher finish = {},
                  Anchor anchor = Anchor::Centre);
  static const Kind* Find(std::string_view type);
  static std::vector<std::string> Types();

  // Checks the object's properties against its kind (values only; nothing is built).
  static bool Check(const Kind& kind, const LevelMap::Object& object, const std::string& file, std::string& error);
  // Sets the kind's fields from the object's properties on a built prefab.
  static bool Apply(const Kind& kind, GameObject& built, const LevelMap::Object& object, const std::string& file,
                    std::string& error);

  // ---- Fields of a component somewhere in the prefab's tree (the first one found) ----

  template <class C, class T>
  static Field Member(std::string name, T C::*member) {
    Field f{std::move(name), TypeName<T>(), {}};
    f.set = [member](GameObject* g, const nlohmann::json& v, std::string& why) {
      T value{};
      if (!Convert(v, value, why)) return false;
      if (g) {
        C* c = g->GetComponentInChildren<C>(true);
        if (!c) {
          why = "the prefab has no component for it";
          return false;
        }
        c->*member = value;
      }
      return true;
    };
    return f;
  }

  // An enumeration written by its value names (or its number).
  template <class C, class E>
  static Field Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    Field f{std::move(name), "string", {}};
    f.set = [member, names = std::move(names)](GameObject* g, const nlohmann::json& v, std::string& why) {
      E value{};
      if (!ConvertEnum(v, names, value, why)) return false;
      if (g) {
        C* c = g->GetComponentInChildren<C>(true);
        if (!c) {
          why = "the prefab has no component for it";
          return false;
        }
        c->*member = value;
      }
      return true;
    };
    return f;
  }

  // A field the level builder reads itself; only its value is checked here.
  static Field Marker(std::string name, std::string type);

  static bool Convert(const nlohmann::json& v, int& out, std::string& why);
  static bool Convert(const nlohmann::json& v, float& out, std::string& why);
  static bool Convert(const nlohmann::json& v, bool& out, std::string& why);
  static bool Convert(const nlohmann::json& v, std::string& out, std::string& why);

 private:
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

/*
 * Keeps one process-wide table of placeable kinds, keyed by type name, and moves property values
 * from map objects onto built prefabs through it. Add fills the table and must run before any
 * lookup. Check and Apply walk the same properties through the same setters: Check passes a null
 * object, so values are only tested, and Apply passes the built one, so they are stored. The
 * Convert overloads decide what a JSON value may become, and their reason is wrapped into a line
 * naming file, object and field.
 */
#include "scenes/PrefabBinder.h"

#include <cmath>
#include <map>

#include "engine/World.h"
#include "scenes/LevelBuilder.h"

namespace {
// A function-local static exists from the first call on, so rows can be added whatever the
// start-up order of other statics. The transparent std::less<> lets Find look up a string_view
// without making a string.
std::map<std::string, PrefabBinder::Kind, std::less<>>& Kinds() {
  static std::map<std::string, PrefabBinder::Kind, std::less<>> kinds;
  return kinds;
}

bool IsCommon(std::string_view name) {
  for (const char* c : PrefabBinder::kCommonFields)
    if (name == c) return true;
  return false;
}

// "facing" is the one common field that holds text; the others must be JSON booleans, and the
// converted value is dropped because only its validity matters.
bool CheckCommon(const LevelMap::Property& p, std::string& why) {
  if (p.name == "facing") {
    if (p.value == "left" || p.value == "right") return true;
    why = "expects left or right, not " + p.value.dump();
    return false;
  }
  bool b;
  return PrefabBinder::Convert(p.value, b, why);
}

std::string Where(const std::string& file, const LevelMap::Object& o, const std::string& field) {
  return file + ": " + o.Describe() + ": property \"" + field + "\": ";
}
}  // namespace

const PrefabBinder::Field* PrefabBinder::Kind::FindField(std::string_view name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

void PrefabBinder::Add(Kind kind) {
  // A kind without a builder registers nothing here: either it is a marker, or its prefab is
  // registered elsewhere. With a builder but no prefab name, the type doubles as the prefab name.
  if (kind.build) {
    if (kind.prefab.empty()) kind.prefab = kind.type;
    SceneRegistry::RegisterPrefab(kind.prefab, kind.build);
  }
  std::string type = kind.type;
  Kinds()[type] = std::move(kind);
}

// Reads the getters off one fresh instance made in the given world. A field without a getter, or a
// kind without a prefab, yields a JSON null but still gets its key.
nlohmann::json PrefabBinder::Kind::Defaults(World& world) const {
  nlohmann::json out = nlohmann::json::object();
  GameObject* g = prefab.empty() ? nullptr : world.Instantiate(prefab, nullptr);
  for (const Field& f : fields) out[f.name] = g && f.get ? f.get(*g) : nlohmann::json();
  return out;
}

// Rows are visited in type-name order, so if two share a letter the first name wins. The mark
// points into the table row, so replacing that kind with Add ends its validity.
const PrefabBinder::Kind* PrefabBinder::FindDraftLetter(char letter, const DraftMark** mark) {
  for (const auto& [type, kind] : Kinds())
    for (const DraftMark& m : kind.draft)
      if (m.letter == letter) {
        if (mark) *mark = &m;
        return &kind;
      }
  return nullptr;
}

bool PrefabBinder::PathOf(const LevelMap& map, const LevelMap::Object& o, const Transform* start,
                          std::vector<Vector2>& out, std::string& error) {
  const auto* p = o.Find("path");
  if (!p) return true;
  // A value that isn't an integer takes the same route as an unknown id: no line, hence the one
  // error below.
  const LevelMap::Object* line = p->value.is_number_integer() ? map.FindObject(p->value.get<int>()) : nullptr;
  if (!line || line->points.size() < 2) {
    error = map.file + ": " + o.Describe() + ": property \"path\": must name a polyline of the map by its id, not " +
            p->value.dump();
    return false;
  }
  // No start means only checking: the polyline has been verified by now, and out stays empty.
  if (!start) return true;
  const Vector3 from = start->position();
  for (const auto& [px, py] : line->points) {
    // Points are relative to the polyline's own origin, so that is added before converting to
    // world units. A point at world (5, 2) with the mover at (3, 2) becomes the offset (2, 0).
    const Vector2 at = LevelBuilder::ToWorld(map, line->x + px, line->y + py);
    out.push_back({at.x - from.x, at.y - from.y});
  }
  return true;
}

void PrefabBinder::Add(std::string type, std::string prefab, std::vector<Field> fields, Finisher finish,
                       Anchor anchor) {
  Kind k;
  k.type = std::move(type);
  k.prefab = std::move(prefab);
  k.anchor = anchor;
  k.fields = std::move(fields);
  k.finish = std::move(finish);
  Add(std::move(k));
}

const PrefabBinder::Kind* PrefabBinder::Find(std::string_view type) {
  auto it = Kinds().find(type);
  return it == Kinds().end() ? nullptr : &it->second;
}

std::vector<std::string> PrefabBinder::Types() {
  std::vector<std::string> out;
  for (const auto& [name, kind] : Kinds()) out.push_back(name);
  return out;
}

PrefabBinder::Field PrefabBinder::Marker(std::string name, std::string type) {
  Field f{std::move(name), type, {}};
  // The object is ignored, so Apply can run this setter and change nothing on the prefab. An
  // "object" value is checked as an integer id, without looking whether the id exists; a type name
  // not listed here is checked as text.
  f.set = [type](GameObject*, const nlohmann::json& v, std::string& why) {
    if (type == "int" || type == "object") {
      int i;
      return Convert(v, i, why);
    }
    if (type == "float") {
      float x;
      return Convert(v, x, why);
    }
    if (type == "bool") {
      bool b;
      return Convert(v, b, why);
    }
    std::string s;
    return Convert(v, s, why);
  };
  return f;
}

bool PrefabBinder::Check(const Kind& kind, const LevelMap::Object& object, const std::string& file,
                         std::string& error) {
  for (const auto& p : object.properties) {
    std::string why;
    // The kind's own fields are looked up first, so a row may give a common name its own meaning.
    // Markers have no prefab and therefore refuse the common fields.
    if (const Field* f = kind.FindField(p.name)) {
      if (!f->set(nullptr, p.value, why)) {
        error = Where(file, object, p.name) + why;
        return false;
      }
    } else if (!kind.prefab.empty() && IsCommon(p.name)) {
      if (!CheckCommon(p, why)) {
        error = Where(file, object, p.name) + why;
        return false;
      }
    } else {
      error = Where(file, object, p.name) + "is not a field of " + kind.type;
      return false;
    }
  }
  return true;
}

// Stops at the first failure and leaves the fields already set as they are.
bool PrefabBinder::Apply(const Kind& kind, GameObject& built, const LevelMap::Object& object, const std::string& file,
                         std::string& error) {
  for (const auto& p : object.properties) {
    const Field* f = kind.FindField(p.name);
    if (!f) continue;  // common fields are the builder's
    std::string why;
    if (!f->set(&built, p.value, why)) {
      error = Where(file, object, p.name) + why;
      return false;
    }
  }
  return true;
}

bool PrefabBinder::Convert(const nlohmann::json& v, int& out, std::string& why) {
  // The range is tested as long long before narrowing, so 3000000000 is refused instead of
  // wrapping. 2.0 is a float in JSON and is refused too.
  if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) {
    why = "expects a whole number, not " + v.dump();
    return false;
  }
  out = v.get<int>();
  return true;
}

bool PrefabBinder::Convert(const nlohmann::json& v, float& out, std::string& why) {
  // Whole numbers pass as well, so 3 becomes 3.0; NaN and the infinities are refused.
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    why = "expects a number, not " + v.dump();
    return false;
  }
  out = v.get<float>();
  return true;
}

bool PrefabBinder::Convert(const nlohmann::json& v, bool& out, std::string& why) {
  if (!v.is_boolean()) {
    why = "expects true or false, not " + v.dump();
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool PrefabBinder::Convert(const nlohmann::json& v, std::string& out, std::string& why) {
  if (!v.is_string()) {
    why = "expects text, not " + v.dump();
    return false;
  }
  out = v.get<std::string>();
  return true;
}

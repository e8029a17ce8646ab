#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class World;
class GameObject;
class Transform;

// Scenes and prefabs by name. Scene builders fill a world; prefab builders make one object tree.
class SceneRegistry {
 public:
  using SceneBuilder = std::function<bool(World&)>;  // false: the scene refused to load
  using PrefabBuilder = std::function<GameObject*(World&, Transform* parent)>;

  static void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static std::optional<std::string> SceneNameAt(int buildIndex);
  static int BuildIndexOf(const std::string& name);  // -1 when unknown
  static const SceneBuilder* FindScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  static void RegisterPrefab(const std::string& name, PrefabBuilder builder);
  static bool HasPrefab(const std::string& name);
  static const PrefabBuilder* FindPrefab(const std::string& name);
};

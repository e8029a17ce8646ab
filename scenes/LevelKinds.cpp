/*
 * Tells PrefabBinder which object types a map may place, giving for each a prefab, the fields a
 * map may set and, where plain values are not enough, a function that ties the object to another
 * object of the map. Those functions work in two modes: given a null object they only check the
 * map's data, given a built one they also change it. Register does its work once, behind a static
 * flag. Furnish runs Register first, then instantiates switched-off item templates and hands them
 * to the level controller.
 */
#include "scenes/LevelKinds.h"

#include <algorithm>
#include <iterator>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include "enemies/Beetle.h"
#include "enemies/Enemy.h"
#include "enemies/PathMoveTortansAir.h"
#include "enemies/ShellEnemy.h"
#include "enemies/Spiny.h"
#include "enemies/Tortans.h"
#include "enemies/TortansAir.h"
#include "enemies/TortansJump.h"
#include "enemies/TrundlesUnDrop.h"
#include "enemies/Trundless.h"
#include "level_objects/BoxHidenCheck.h"
#include "level_objects/BoxQuestionHidenCheck.h"
#include "level_objects/Boxquestion.h"
#include "level_objects/CheckBoxBrick.h"
#include "level_objects/CheckShowEnemy.h"
#include "level_objects/MovePlatformOneWay.h"
#include "level_objects/MushroomItem.h"
#include "level_objects/PlatformMoveItem.h"
#include "level_objects/SpringBoxJump.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/BossPrefabs.h"
#include "scenes/RocketPrefabs.h"
#include "scenes/ThrowerPrefabs.h"
#include "scenes/WaterPrefabs.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/MechanismPrefabs.h"
#include "scenes/LevelBuilder.h"
#include "scenes/PrefabBinder.h"

namespace {
using B = PrefabBinder;
using Field = PrefabBinder::Field;

// Returned by value, so a kind that starts from this list appends to its own copy and leaves what
// other kinds accept unchanged.
std::vector<Field> EnemyFields() {
  return {B::Member("WalkSpeed", &Enemy::WalkSpeed), B::Member("UpScore", &Enemy::UpScore),
          B::Member("IsDying", &Enemy::IsDying)};
}

// Starts from the enemy list, so a field added there becomes settable on the shell kinds as well.
std::vector<Field> ShellFields() {
  auto f = EnemyFields();
  f.push_back(B::Member("timeRevival", &ShellEnemy::timeRevival));
  f.push_back(B::Member("WalkSpeedUP", &ShellEnemy::WalkSpeedUP));
  f.push_back(B::Member("ForceKick", &ShellEnemy::ForceKick));
  return f;
}

// A path drawn as a polyline of the map, named by its id: its points become offsets (world units) from
// where the mover starts. Flying shells and path platforms both follow one.
template <class Mover>
bool FollowPath(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const B::Built&, std::string& error) {
  // The path is optional: without the property the mover keeps whatever path its prefab gave it.
  const auto* p = o.Find("path");
  if (!p) return true;
  const std::string where = map.file + ": " + o.Describe() + ": property \"path\": ";
  // The type is tested first because get<int> throws on text. A value of the wrong type and an id
  // that no object has both end as null and share one error.
  const LevelMap::Object* line = p->value.is_number_integer() ? map.FindObject(p->value.get<int>()) : nullptr;
  // An object drawn as a rectangle or a point has an empty point list, so naming one by mistake
  // fails here too.
  if (!line || line->points.size() < 2) {
    error = where + "must name a polyline of the map by its id, not " + p->value.dump();
    return false;
  }
  // With no object the call is a check of the map alone, so a bad reference can be reported before
  // anything is built.
  if (!g) return true;
  auto* mover = g->GetComponentInChildren<Mover>(true);
  if (!mover) {
    error = where + "the prefab has no path mover";
    return false;
  }
  // The offsets are measured from where the object stands at this moment, so it must already be in
  // its final place when this runs.
  const Vector3 start = g->transform().position();
  // The map's path replaces the prefab's; without the clear the new points would be added after
  // the old ones.
  mover->Path.clear();
  for (const auto& [px, py] : line->points) {
    // Polyline points are relative to the polyline's own x and y, so those are added before
    // converting. A pixel is 4 / 400 = 0.01 world units: a mover at x 1.00 and a point converted
    // to x 1.48 give the offset 0.48, which is 48 pixels.
    const Vector2 at = LevelBuilder::ToWorld(map, line->x + px, line->y + py);
    mover->Path.push_back({at.x - start.x, at.y - start.y});
  }
  return true;
}

// The sleeping-enemy marker keeps the enemy it names (by its id) switched off until the view reaches it.
bool SleepingEnemy(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const B::Built& built,
                   std::string& error) {
  // Unlike a path, this property is required: when it is absent the target stays null and the map
  // is refused below.
  const auto* p = o.Find("enemy");
  const std::string where = map.file + ": " + o.Describe() + ": property \"enemy\": ";
  const LevelMap::Object* target = p && p->value.is_number_integer() ? map.FindObject(p->value.get<int>()) : nullptr;
  // Compared with the exact type text of the map object, so a new enemy type must be added here
  // before a marker can name it.
  static const char* const enemies[] = {"Trundless", "TrundlesUnDrop", "Spiny",  "Tortans",   "Beetle",
                                        "TortansAir", "TortansJump",    "Hammer", "Cheep",     "CheepFly",
                                        "Blooper",    "BlooperIdle", "Cannon"};
  const bool isEnemy = target && std::any_of(std::begin(enemies), std::end(enemies),
                                             [&](const char* e) { return target->type == e; });
  if (!isEnemy) {
    error = where + "must name an enemy of the map by its id";
    return false;
  }
  if (!g) return true;
  // The lookup by map id has to find the enemy already built, wherever the map lists it relative
  // to its marker.
  GameObject* enemy = built(target->id);
  auto* marker = g->GetComponent<CheckShowEnemy>();
  if (!enemy || !marker) {
    error = where + "the enemy or the marker was not built";
    return false;
  }
  // The marker takes the pointer to the enemy, which then starts the level inactive.
  marker->Enemy = enemy;
  enemy->SetActive(false);
  return true;
}
}  // namespace

void LevelKinds::Register() {
  // The flag is set before the registrations run, so a call made from inside one of them would
  // return at once.
  static bool done = false;
  if (done) return;
  done = true;
  LevelBuilder::RegisterMarkers();
  EnemyPrefabs::Register();
  BlockPrefabs::Register();
  MechanismPrefabs::Register();
  BossPrefabs::RegisterMapKinds();
  ThrowerPrefabs::RegisterMapKinds();
  RocketPrefabs::RegisterMapKinds();
  WaterPrefabs::RegisterMapKinds();

  B::Add("Trundless", EnemyPrefabs::kTrundless, EnemyFields());
  B::Add("TrundlesUnDrop", EnemyPrefabs::kTrundlesUnDrop, EnemyFields());
  B::Add("Spiny", EnemyPrefabs::kSpiny, EnemyFields());
  B::Add("Tortans", EnemyPrefabs::kTortans, ShellFields());
  B::Add("Beetle", EnemyPrefabs::kBeetle, ShellFields());
  B::Add("TortansUnDroop", EnemyPrefabs::kTortansUnDroop, ShellFields());
  {
    // Copied into a local list so that the jump fields are accepted for this kind and not for the
    // other shells.
    auto f = ShellFields();
    f.push_back(B::Member("speedJump", &TortansJump::speedJump));
    f.push_back(B::Member("isTortanssJump", &TortansJump::isTortanssJump));
    B::Add("TortansJump", EnemyPrefabs::kTortansJump, f);
  }
  {
    using Mode = PathMoveTortansAir::eMode;
    auto f = ShellFields();
    f.push_back(B::Member("WaitingTime", &PathMoveTortansAir::WaitingTime));
    f.push_back(B::Member("MovingTime", &PathMoveTortansAir::MovingTime));
    // Maps give the mode as text, and this table turns the text into the enum value.
    f.push_back(B::Enum("WrapMode", &PathMoveTortansAir::WrapMode,
                        {{"None", Mode::None}, {"Loop", Mode::Loop}, {"PingPong", Mode::PingPong}}));
    // Declared as a marker because no member receives the id itself; FollowPath reads the property
    // and fills the mover's Path from the polyline.
    f.push_back(B::Marker("path", "object"));
    B::Add("TortansAir", EnemyPrefabs::kTortansAir, f, FollowPath<PathMoveTortansAir>);
  }

  using Q = Boxquestion::IsItem;
  B::Add("Boxquestion", BlockPrefabs::kQuestionBlock,
         {B::Member("EatScore", &Boxquestion::EatScore),
          B::Enum("ChooseItem", &Boxquestion::ChooseItem,
                  {{"Mushroom", Q::Mushroom}, {"GreenMushroom", Q::GreenMushroom}, {"Star", Q::Star}, {"Coin", Q::Coin}})});
  B::Add("CheckBoxBrick", BlockPrefabs::kBrick, {B::Member("EatScore", &CheckBoxBrick::EatScore)});
  using H = BoxHidenCheck::IsItem;
  // The text here is "Greenmushroom", while the two question block lists spell it "GreenMushroom".
  // Maps depend on these spellings, so changing one changes what a map has to write.
  B::Add("BoxHidenCheck", BlockPrefabs::kItemBrick,
         {B::Member("GetNumerCoin", &BoxHidenCheck::GetNumerCoin), B::Member("EatScore", &BoxHidenCheck::EatScore),
          B::Enum("IschooseItem", &BoxHidenCheck::IschooseItem,
                  {{"Coin", H::Coin}, {"Mushroom", H::Mushroom}, {"Greenmushroom", H::Greenmushroom}, {"Star", H::Star}})});
  using I = BoxQuestionHidenCheck::IsItem;
  B::Add("BoxQuestionHidenCheck", BlockPrefabs::kHiddenBlock,
         {B::Enum("ChooseItem", &BoxQuestionHidenCheck::ChooseItem,
                  {{"Mushroom", I::Mushroom}, {"GreenMushroom", I::GreenMushroom}, {"Star", I::Star}, {"Coin", I::Coin}})});
  // An empty list lets a map place the object but set none of its fields.
  B::Add("CheckShowBoxBrick", BlockPrefabs::kShowBlock, {});
  B::Add("CheckHidenItem", BlockPrefabs::kClearArea, {});
  B::Add("Coin", BlockPrefabs::kCoin, {});
  B::Add("RedMushroom", BlockPrefabs::kRedMushroom, {B::Member("WalkSpeed", &MushroomItem::WalkSpeed)});
  B::Add("GreenMushroom", BlockPrefabs::kGreenMushroom, {B::Member("WalkSpeed", &MushroomItem::WalkSpeed)});
  B::Add("FlowerItem", BlockPrefabs::kFlower, {});
  B::Add("StarItem", BlockPrefabs::kStar, {});

  // Mechanisms: a platform's box is drawn as the platform (its top edge is where it is stood on), a lift's
  // as its shaft, a spring or a sign stands on its box's bottom edge.
  using P = MovePlatformOneWay::eMode;
  B::Add("MovePlatformOneWay", MechanismPrefabs::kPathPlatform,
         {B::Member("MovingTime", &MovePlatformOneWay::MovingTime), B::Member("WaitingTime", &MovePlatformOneWay::WaitingTime),
          B::Member("TimeDelay", &MovePlatformOneWay::TimeDelay),
          B::Enum("WrapMode", &MovePlatformOneWay::WrapMode,
                  {{"None", P::None}, {"Loop", P::Loop}, {"PingPong", P::PingPong}, {"OneWayUp", P::OneWayUp},
                   {"OneWayDown", P::OneWayDown}}),
          B::Marker("path", "object")},
         FollowPath<MovePlatformOneWay>, B::Anchor::Top);
  using L = PlatformMoveItem::StatePlatform;
  B::Add("PlatformMoveItem", MechanismPrefabs::kEndlessLift,
         {B::Member("speed", &PlatformMoveItem::speed),
          B::Enum("estate", &PlatformMoveItem::estate, {{"Up", L::Up}, {"Down", L::Down}})});
  // The empty braces stand where a linking function would go, so that the anchor after them can be
  // given.
  B::Add("SpringBoxJump", MechanismPrefabs::kSpring, {B::Member("Impulse", &SpringBoxJump::Impulse)}, {}, B::Anchor::Bottom);
  B::Add("CheckShowEnemy", MechanismPrefabs::kSleepingEnemyMarker, {B::Marker("enemy", "object")}, SleepingEnemy);
  B::Add("CheckDemo", MechanismPrefabs::kDemoMarker, {}, {}, B::Anchor::Bottom);
}

void LevelKinds::Furnish(World& world, ControlManager& level, Transform* root) {
  Register();
  BlockPrefabs::AddBrickEffects(world, level, root, 4);
  GameObject* templates = world.CreateObject("ItemTemplates", root);
  // A template is switched off as soon as it is made, so it does not act in the level itself. If
  // the prefab cannot be instantiated the result is null, and the controller's field is then null
  // too.
  auto item = [&](const char* prefab) {
    GameObject* g = world.Instantiate(prefab, &templates->transform());
    if (g) g->SetActive(false);
    return g;
  };
  level.preFlower = item(BlockPrefabs::kFallingFlower);
  level.PreStar = item(BlockPrefabs::kFallingStar);
  level.PreRedmushroom = item(BlockPrefabs::kRedMushroom);
  // The shop's items are made under the controller in the level's layout units.
  level.transform().setLocalScale({LevelBuilder::kLayoutToWorld, LevelBuilder::kLayoutToWorld, 1});
}

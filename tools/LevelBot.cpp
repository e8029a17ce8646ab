#include "tools/LevelBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ControlManager.h"
#include "enemies/Enemy.h"
#include "enemies/Gorvak.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/SettingsStore.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/HeroPrefab.h"
#include "scenes/RunSummary.h"

namespace {
constexpr float kTile = 0.16f;
constexpr float kFrame = Replay::kFrame;
constexpr float kShootReach = 12.5f;  // tiles to the boss from which a shooting hero stops closing in
constexpr float kSwimHeight = 6;      // tiles above the map's foot a swimmer keeps to, unless told otherwise

// A solid (not a trigger) of the level's layers overlapping the box, other than the hero's own.
bool Solid(World& world, Vector2 lo, Vector2 hi, const GameObject* hero) {
  std::vector<Collider2D*> found;
  world.Service<Physics2D>().QueryAABB(lo, hi, found);
  for (Collider2D* c : found) {
    if (c->isTrigger() || !c->enabled() || !c->hasFixture()) continue;
    const GameObject& g = c->gameObject();
    // Layer 0 and the one-way floors count as solid, so a plank ahead is ground to the gap test.
    if (&g == hero || (g.layer() != 0 && g.layer() != HeroPrefab::kLayerOneWay)) continue;
    Vector2 a, b;
    if (!c->bounds(a, b)) continue;
    // The comparison is strict: a collider that only touches the box's edge does not overlap it.
    if (a.x < hi.x && b.x > lo.x && a.y < hi.y && b.y > lo.y) return true;
  }
  return false;
}

// Room for the hero's box in open water: nothing solid there, and a swimming area all around it.
bool OpenWater(World& world, Vector2 lo, Vector2 hi, const GameObject* hero) {
  if (Solid(world, lo, hi, hero)) return false;
  std::vector<Collider2D*> found;
  world.Service<Physics2D>().QueryAABB(lo, hi, found);
  for (Collider2D* c : found) {
    if (!c->isTrigger() || !c->enabled() || c->gameObject().layer() != HeroPrefab::kLayerWater) continue;
    Vector2 a, b;
    // One water area must hold the whole box; two areas that cover it only together do not count.
    if (c->bounds(a, b) && a.x <= lo.x && b.x >= hi.x && a.y <= lo.y && b.y >= hi.y) return true;
  }
  return false;
}

// A live enemy whose contact area is in the box.
bool EnemyIn(World& world, Vector2 lo, Vector2 hi) {
  for (Enemy* e : world.FindObjectsOfType<Enemy>()) {
    if (e->isKill) continue;
    Collider2D* box = e->gameObject().GetComponent<Collider2D>();
    if (!box || !box->enabled()) continue;
    Vector2 a, b;
    if (!box->bounds(a, b)) continue;
    if (a.x < hi.x && b.x > lo.x && a.y < hi.y && b.y > lo.y) return true;
  }
  return false;
}

// The boss's fire and axes (which hurt the hero on touch) with their area in the box.
bool HazardIn(World& world, Vector2 lo, Vector2 hi) {
  std::vector<Collider2D*> found;
  world.Service<Physics2D>().QueryAABB(lo, hi, found);
  for (Collider2D* c : found) {
    const std::string& tag = c->gameObject().tag;
    if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    if (tag == "ChainFire" || tag == "Weapon") return true;
  }
  return false;
}

// The castle's boss while it lives (a castle has one).
Gorvak* LiveBoss(World& world) {
  for (Gorvak* g : world.FindObjectsOfType<Gorvak>())
    if (!g->isKill) return g;
  return nullptr;
}
}  // namespace

std::optional<std::vector<LevelBot::Hint>> LevelBot::ReadHints(const std::string& path, std::string& error) {
  std::vector<Hint> hints;
  std::ifstream in(path);
  if (!in) return hints;  // no hints: the plain rules
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ss(line);
    std::string word;
    if (!(ss >> word)) continue;
    Hint h{};
    static const std::pair<const char*, Hint::Kind> kinds[] = {
        {"jump", Hint::Kind::Jump},   {"short", Hint::Kind::Short}, {"run", Hint::Kind::Run},
        {"wait", Hint::Kind::Wait},   {"down", Hint::Kind::Down},   {"noauto", Hint::Kind::NoAuto},
        {"left", Hint::Kind::Left},   {"walk", Hint::Kind::Walk},   {"swim", Hint::Kind::Swim},
        {"shoot", Hint::Kind::Shoot}, {"fire", Hint::Kind::Fire},   {"keep", Hint::Kind::Keep},
        {"leap", Hint::Kind::Leap},   {"room", Hint::Kind::Room}};
    bool known = false;
    for (const auto& [name, kind] : kinds)
      if (word == name) {
        h.kind = kind;
        known = true;
      }
    if (!known || !(ss >> h.x)) {
      error = path + ": line " + std::to_string(number) + ": not a hint: " + line;
      return std::nullopt;
    }
    ss >> h.to;
    hints.push_back(h);
  }
  return hints;
}

std::string LevelBot::Describe(const Hint& h) {
  static const char* names[] = {"jump", "short", "run",   "wait", "down", "noauto", "left",
                                "walk", "swim",  "shoot", "fire", "keep", "leap",   "room"};
  char line[96];
  if (h.to != 0) std::snprintf(line, sizeof line, "%s %.2f %.2f", names[static_cast<int>(h.kind)], h.x, h.to);
  else std::snprintf(line, sizeof line, "%s %.2f", names[static_cast<int>(h.kind)], h.x);
  return line;
}

bool LevelBot::WriteHints(const std::string& path, const std::vector<Hint>& hints, const std::string& comment) {
  std::ofstream out(path);
  // Written as it is: the text must bring its own # signs and final newline, or ReadHints will
  // take it for hints.
  out << comment;
  for (const Hint& h : hints) out << Describe(h) << "\n";
  return static_cast<bool>(out);
}

bool LevelBot::FoundEveryKind(const RunSummary::Found& found) {
  return found.bricks > 0 && found.hidden > 0 && found.pipes > 0;
}

std::string LevelBot::Missing(const RunSummary::Found& found) {
  std::string out;
  for (const auto& [count, what] :
       {std::pair{found.bricks, "a brick"}, {found.hidden, "a hidden block"}, {found.pipes, "a pipe"}})
    if (count == 0) out += (out.empty() ? "" : ", ") + std::string(what);
  return out;
}

LevelBot::Outcome LevelBot::Play(const std::string& scene, const std::vector<Hint>& given, const Options& options,
                                 uint64_t seed) {
  Outcome out;
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  ControlManager::Score = 0;
  ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
  std::vector<Hint> hints = given;
  {
    World world(seed);
    world.MakeCurrent();
    RunSummary& summary = world.Service<RunSummary>();
    out.replay.seed = seed;
    out.replay.scene = scene;
    if (options.progress) {
      out.replay.progress = *options.progress;
      out.replay.ApplyProgress();
    } else {
      out.replay.progress = Replay::CaptureProgress();
    }
    const int bossesBefore = ControlManager::GetKillBoss();
    if (!world.LoadSceneNow(scene)) {
      out.why = "scene " + scene + " does not load";
      SettingsStore::Install(std::move(previous));
      return out;
    }
    Input& input = world.Service<Input>();
    int jumpFrames = -1;  // frames the jump has been held; -1: not jumping
    int jumpLimit = 0;
    int releaseFrames = 0;  // the jump must be let go between jumps
    float waitLeft = 0, leftLeft = 0, shootLeft = 0;
    int leapFrames = 0;  // a shooting hero's leap over fire goes forwards that long
    int downFrames = 0;
    float best = -1e9f;
    float bestAt = 0;
    float lastY = 0, lastX = 0;
    bool hadFire = false;
    const int maxFrames = static_cast<int>(options.timeLimit / kFrame);
    // The room (its hint's place in the list) that x lies in; -1: the level outside every room.
    auto roomOf = [&hints](float at) {
      for (size_t i = 0; i < hints.size(); ++i)
        if (hints[i].kind == Hint::Kind::Room && at >= hints[i].x && at <= hints[i].to) return static_cast<int>(i);
      return -1;
    };
    for (int f = 0; f < maxFrames; ++f) {
      GameObject* hero = world.FindWithTag("Player");
      auto* control = hero ? hero->GetComponent<SmartPlatformController>() : nullptr;
      auto* life = hero ? hero->GetComponent<EventPlayer>() : nullptr;
      auto* kit = hero ? hero->GetComponent<KitRectCollider>() : nullptr;
      ControlManager* cm = ControlManager::Instance();
      if (!hero || !control || !life || !kit) {
        out.why = "the level has no hero";
        break;
      }
      const Vector3 p = hero->transform().position();
      const float x = p.x / kTile;
      // Hints count only in the part of the level (a room or the rest) they were written for.
      const int room = roomOf(x);
      auto here = [&](const Hint& h) { return h.kind != Hint::Kind::Room && roomOf(h.x) == room; };
      out.x = x;
      out.y = p.y / kTile;
      if (life->isDie) {
        out.why = "died";
        break;
      }
      Gorvak* boss = LiveBoss(world);
      const float bossX = boss ? boss->transform().position().x / kTile : 0;
      if (options.keepFire && boss && x > bossX + 1 && x < bossX + 12) {  // a pipe room lies far beyond
        out.why = "passed the boss";
        break;
      }
      if (life->IsGun) hadFire = true;
      if (options.keepFire && hadFire && !life->IsGun) {
        out.why = "lost the fire";
        break;
      }
      bool right = true, left = false, jump = false, run = false, down = false;
      // After the flag the hero walks to the castle by himself.
      const bool playing = cm && cm->IsPlaying() && !control->isFlagDrop;
      if (!playing) right = false;
      if (playing) {
        if (std::fabs(x - lastX) > 3) best = x;  // through a pipe: progress starts again there
        else if (x > lastX) out.progress += x - lastX;
        lastX = x;
        if (x > best + 0.05f) {
          best = x;
          bestAt = static_cast<float>(f) * kFrame;
        } else if (static_cast<float>(f) * kFrame - bestAt > 6 && !control->isShitdowning) {
          out.why = "stuck";
          break;
        }
        bool autoJump = true, fire = false;
        for (Hint& h : hints) {
          if (!here(h)) continue;
          switch (h.kind) {
            case Hint::Kind::Run: run = run || (x >= h.x && x <= h.to); break;
            case Hint::Kind::Fire: fire = fire || (x >= h.x && x <= h.to); break;
            case Hint::Kind::Shoot:
              if (!h.used && x >= h.x) {
                h.used = true;
                shootLeft = h.to;
              }
              break;
            case Hint::Kind::NoAuto: autoJump = autoJump && !(x >= h.x && x <= h.to); break;
            case Hint::Kind::Wait:
              if (!h.used && x >= h.x) {
                h.used = true;
                waitLeft = h.to;
              }
              break;
            case Hint::Kind::Left:
              if (!h.used && x >= h.x) {
                h.used = true;
                leftLeft = h.to;
              }
              break;
            case Hint::Kind::Down:
              // Stop over the pipe (in the air too), then press down once standing.
              if (!h.used && x >= h.x) {
                right = false;
                if (control->IsGrounded()) {
                  h.used = true;
                  downFrames = 40;
                }
              }
              break;
            default: break;
          }
        }
        if (waitLeft > 0) {
          right = false;
          waitLeft -= kFrame;
          bestAt = static_cast<float>(f) * kFrame;  // a wait the hints ask for is not being stuck
        }
        // Standing still, a fireball every few frames until the time is up or no boss is left.
        if (!boss) shootLeft = 0;
        if (shootLeft > 0) {
          // Within a fireball's reach of the boss: closer while it is far, still once it is near.
          right = bossX - x > kShootReach || leapFrames > 0;
          if (leapFrames > 0) --leapFrames;
          // Kept away from the boss (a "keep" hint): backs off while it comes nearer, then turns back.
          float keep = 0;
          for (const Hint& h : hints)
            if (h.kind == Hint::Kind::Keep && x >= h.x && here(h)) keep = h.to;
          const bool facingLeft = hero->transform().localScale().x < 0;
          if (keep > 0 && leapFrames == 0 && bossX - x < keep) {
            right = false;
            left = true;
          } else if (keep > 0 && facingLeft) {
            right = true;
          }
          shootLeft -= kFrame;
          bestAt = static_cast<float>(f) * kFrame;
          autoJump = false;
        }
        // A press every eight frames: each press throws one fireball. Shooting lets go of a run.
        if (shootLeft > 0) run = f % 8 < 4;
        else if (fire) run = run || f % 8 < 4;
        if (leftLeft > 0) {
          right = false;
          left = true;
          leftLeft -= kFrame;
        }
        if (downFrames > 0) {
          right = false;
          down = true;
          if (--downFrames == 0 || control->isShitdowning) downFrames = 0;
        }
        // Where the hero's box is, and what lies ahead of it.
        const Vector2 size = kit->Size;
        const float scale = std::fabs(hero->transform().lossyScale().x);
        const float half = size.x * scale / 2, height = size.y * scale;
        const float front = p.x + half;
        const bool grounded = control->IsGrounded();
        if (jumpFrames >= 0) {
          ++jumpFrames;
          // Held to the top of the jump (or as long as the hint says).
          const bool falling = p.y < lastY - 1e-5f && jumpFrames > 3;
          if (jumpFrames >= jumpLimit || falling) {
            jumpFrames = -1;
            releaseFrames = 2;
          } else {
            jump = true;
          }
        } else if (releaseFrames > 0) {
          --releaseFrames;
        } else if (control->IsSwimming() && !down) {
          // Swimming: a stroke whenever the hero sinks below the height he keeps (a "swim" hint sets
          // it) or meets a wall; jump hints are strokes wherever he is.
          float keep = kSwimHeight;
          for (const Hint& h : hints)
            if (h.kind == Hint::Kind::Swim && x >= h.x && here(h)) keep = h.to;
          bool want = false;
          for (Hint& h : hints)
            if (!h.used && (h.kind == Hint::Kind::Jump || h.kind == Hint::Kind::Short) && x >= h.x && here(h)) {
              h.used = true;
              want = true;
            }
          const bool sinking = p.y <= lastY + 1e-5f;
          const float reach = front + options.wallReach * kTile;
          const bool wall = Solid(world, {front + 0.005f, p.y + 0.1f * kTile}, {reach, p.y + height * 0.9f}, hero);
          // At a wall the way past is where the water ahead opens nearer: above (a stroke) or below (sink).
          bool hanging = false;
          for (int k = 1; wall && k <= 20; ++k) {
            const float up = p.y + k * 0.5f * kTile, down = p.y - k * 0.5f * kTile;
            if (OpenWater(world, {front + 0.005f, up + 0.02f}, {reach, up + height}, hero)) break;
            if (OpenWater(world, {front + 0.005f, down + 0.02f}, {reach, down + height}, hero)) {
              hanging = true;
              break;
            }
          }
          const bool overhang = Solid(world, {p.x - half, p.y + height + 0.02f},
                                      {front + 3 * kTile, p.y + height + 3 * kTile}, hero);
          if (autoJump && sinking && ((wall && !hanging) || (!wall && !overhang && p.y / kTile < keep))) want = true;
          if (want) {
            jumpFrames = 0;
            jumpLimit = 1;
            jump = true;
          }
        } else if (grounded && !down && shootLeft > 0 &&
                   HazardIn(world, {p.x - half, p.y + 0.1f * kTile}, {front + 0.5f * kTile, p.y + height})) {
          // Shooting: over the fire coming at him, rather than through it, and on past it.
          right = true;
          leapFrames = 15;
          for (const Hint& h : hints)
            if (h.kind == Hint::Kind::Leap && x >= h.x && here(h)) leapFrames = static_cast<int>(h.to);
          jumpFrames = 0;
          jumpLimit = 45;
          jump = true;
        } else if (grounded && right && !down) {
          int want = 0;
          for (Hint& h : hints)
            if (!h.used && (h.kind == Hint::Kind::Jump || h.kind == Hint::Kind::Short) && x >= h.x && here(h)) {
              h.used = true;
              want = h.kind == Hint::Kind::Jump ? options.jumpFrames : static_cast<int>(h.to > 0 ? h.to : 6);
            }
          if (!want && autoJump) {
            const float reach = options.wallReach * kTile * (run ? 1.8f : 1.0f);
            const bool wall = Solid(world, {front + 0.005f, p.y + 0.3f * kTile}, {front + reach, p.y + height * 0.9f},
                                    hero);
            const bool gap = !Solid(world, {front, p.y - 2.5f * kTile}, {front + 0.5f * kTile, p.y - 0.01f}, hero);
            const float enemyReach = options.enemyReach * kTile * (run ? 1.6f : 1.0f);
            const bool enemy = EnemyIn(world, {p.x - 0.2f * kTile, p.y - 0.5f * kTile},
                                       {front + enemyReach, p.y + height});
            if (wall || gap || enemy) want = options.jumpFrames;
            if (const char* t = std::getenv("BOT_TRACE"); t && *t)
              std::fprintf(stderr, "f %d x %.2f y %.2f wall %d gap %d enemy %d\n", f, x, p.y / kTile, wall, gap, enemy);
          }
          if (want) {
            jumpFrames = 0;
            jumpLimit = want;
            jump = true;
          }
        }
      }
      // BOT_TRACE=2: every frame's place and state.
      if (const char* t = std::getenv("BOT_TRACE"); t && *t == '2') {
        const int hits = boss ? boss->NumberDie : -1;  // the boss's fireball hits taken; -1: no boss alive
        std::fprintf(stderr, "F %d x %.2f y %.2f swim %d ground %d jump %d fire %d small %d boss %d at %.2f\n", f, x,
                     p.y / kTile, control->IsSwimming(), control->IsGrounded(), jump, run, life->stateIsSmall, hits,
                     bossX);
      }
      lastY = p.y;
      input.SetVirtualAxis("Horizontal", right ? 1.0f : left ? -1.0f : 0.0f);
      input.SetVirtualButton("Jump", jump);
      input.SetVirtualButton("Fire1", run);
      input.SetVirtualButton("down", down);
      world.Tick(kFrame);
      out.replay.frames.push_back(input.frame());
      if (summary.won()) {
        out.won = true;
        out.why = "won";
        break;
      }
    }
    if (out.why.empty()) out.why = "out of time";
    out.summary = summary.ToJson();
    out.found = summary.found();
    out.bosses = ControlManager::GetKillBoss() - bossesBefore;
  }
  SettingsStore::Install(std::move(previous));
  return out;
}

bool LevelBot::Verify(const Replay& replay, std::string& why, int* bosses, RunSummary::Found* found) {
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  bool won = false;
  {
    World world(replay.seed);
    world.MakeCurrent();
    RunSummary& summary = world.Service<RunSummary>();
    if (replay.Play(world, why, [&](int) { return !summary.won(); })) {
      won = summary.won();
      if (!won) why = "the replay ends without the next level's load";
    }
    if (bosses) *bosses = ControlManager::GetKillBoss();
    if (found) *found = summary.found();
  }
  SettingsStore::Install(std::move(previous));
  return won;
}

/*
 * Builds a paged gallery of the game's art, widgets and sounds. Build loads the sprites, groups
 * numbered frames into animations, and lays out a level corner, the animations, the single
 * sprites, a widget showcase and a sound page under one scaled root. Positions are given in layout
 * pixels with y down, and the helpers flip y as they place things. Pages are handed to a
 * GalleryPager together with a background colour at the same index; Build hides none of them, and
 * the pager's Start does that by showing page 0.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PixelText.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "player/RunEffect.h"
#include "scenes/GalleryFlipbook.h"
#include "scenes/GalleryPager.h"
#include "scenes/GallerySoundPlayer.h"
#include "engine/ui/UiShowcase.h"

namespace {
// The page is laid out in layout pixels under a root scaled like a level's (1/400), y down as negative.
constexpr float kLayoutToWorld = 1.0f / 400.0f;
constexpr int kColumns = 8, kRows = 4;
// Eight columns of 160 make 1280, the width of the twenty tiles in the level corner. Four rows of
// 150 below kTop end at 656, and kTop leaves room for the page title.
constexpr float kCellW = 160, kCellH = 150, kTop = 56;
constexpr float kBoxW = 148, kBoxH = 108;  // room for the picture in a cell
constexpr int kLabelChars = 19;

struct Group {
  std::string name;
  std::vector<const Sprite*> frames;
};

// walk_0, walk_1 ... are the frames of "walk"; any other name is a picture of its own.
std::string AnimationName(const std::string& name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // With "coin_0" the scan stops at 5, just after the underscore, and the result is "coin".
  // Requiring more than one character before the digits keeps a name like "_0" from becoming
  // empty.
  if (digits < name.size() && digits > 1 && name[digits - 1] == '_') return name.substr(0, digits - 1);
  return name;
}

std::vector<Group> Animations(const std::vector<const Sprite*>& sprites) {
  std::vector<Group> groups;
  std::map<std::string, size_t> index;
  for (const Sprite* s : sprites) {
    std::string base = AnimationName(s->name);
    // emplace leaves a known name alone and returns its entry, so groups keep the order in which
    // names first appear and frames the order of the list. coin_0, bush, coin_1 gives coin with
    // two frames, then bush with one.
    auto [it, added] = index.emplace(base, groups.size());
    if (added) groups.push_back({base, {}});
    groups[it->second].frames.push_back(s);
  }
  return groups;
}

GameObject* Label(World& world, Transform* parent, const std::string& text, float x, float y, float pixel,
                  PixelText::Align align, Color colour) {
  GameObject* g = world.CreateObject("Label", parent);
  g->transform().setLocalPosition({x, -y, 0});
  auto* t = g->AddComponent<PixelText>();
  t->text = text;
  // The text size is turned into world units by hand, although the position is left to the root's
  // scale: 2 layout pixels become 0.005.
  t->pixelSize = pixel * kLayoutToWorld;
  t->align = align;
  t->color = colour;
  t->sortingOrder = 10;
  return g;
}

// Long names break at the underscore nearest their middle.
std::vector<std::string> LabelLines(const std::string& text) {
  if (static_cast<int>(text.size()) <= kLabelChars) return {text};
  // Both halves must fit as well. "hero_small_idle_blink" has 21 characters and underscores at 4,
  // 10 and 15; doubled and compared with 21 they miss the middle by 13, 1 and 9, so it breaks
  // after "hero_small_". On a tie the earlier one stays.
  size_t best = std::string::npos;
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == '_' && static_cast<int>(i) <= kLabelChars && static_cast<int>(text.size() - i - 1) <= kLabelChars &&
        (best == std::string::npos || std::abs(static_cast<int>(i) * 2 - static_cast<int>(text.size())) <
                                          std::abs(static_cast<int>(best) * 2 - static_cast<int>(text.size()))))
      best = i;
  // No underscore gives two halves that fit, so the name is cut short and its end is lost.
  if (best == std::string::npos) return {text.substr(0, kLabelChars)};
  return {text.substr(0, best + 1), text.substr(best + 1)};
}

void Cell(World& world, Transform* page, int slot, const Group& group, bool animate) {
  float cx = (slot % kColumns) * kCellW + kCellW / 2, top = kTop + (slot / kColumns) * kCellH;
  const Sprite& first = *group.frames.front();
  // Whole screen pixels per art pixel: 4 as in play, fewer for pictures too big for a cell.
  int maxW = 0, maxH = 0;
  // Measured over all the frames, so that a larger later frame does not outgrow the cell when the
  // animation plays.
  for (const Sprite* f : group.frames) maxW = std::max(maxW, f->w), maxH = std::max(maxH, f->h);
  // Halving gives 4, 2 or 1. A picture of 24 by 24 is 96 by 96 at 4 and fits; one of 32 by 32
  // would be 128 high, over 108, and drops to 2. At 1 the loop stops even if the picture is still
  // too big.
  float k = 4;
  while (k > 1 && (maxW * k > kBoxW || maxH * k > kBoxH)) k /= 2;
  float baseline = top + kBoxH;
  GameObject* g = world.CreateObject(group.name, page);
  // Centres the first frame in the cell and rests its lower edge on the baseline, wherever its
  // pivot is. Later frames share this position, so they move about the pivot as they do in play.
  g->transform().setLocalPosition({cx - (first.w / 2.0f - first.pivotX) * k, -(baseline - first.pivotY * k), 0});
  // Dividing by the sprite's units per pixel makes one art pixel exactly k layout pixels, whatever
  // scale the sprite was loaded at.
  g->transform().setLocalScale({k / first.unitsPerPixel, k / first.unitsPerPixel, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = &first;
  if (animate && group.frames.size() > 1) {
    auto* book = g->AddComponent<GalleryFlipbook>();
    book->frames = group.frames;
  }
  std::string label = group.name;
  if (animate && group.frames.size() > 1) label += " x" + std::to_string(group.frames.size());
  float y = baseline + 6;
  for (const auto& line : LabelLines(label)) {
    Label(world, page, line, cx, y, 2, PixelText::Align::Centre, {255, 255, 255, 255});
    y += 12;
  }
}

// One sprite placed by its pivot in layout pixels (y down), at a scale in layout units per local unit.
SpriteRenderer* Place(World& world, Transform* parent, const char* sprite, float x, float y, float scale, int order = 0,
                      bool animate = false) {
  const Sprite* s = SpriteLibrary::Find(sprite);
  // Missing art leaves a gap in the picture and does not stop the page; LevelCorner ignores the
  // result.
  if (!s) return nullptr;
  GameObject* g = world.CreateObject(sprite, parent);
  g->transform().setLocalPosition({x, -y, 0});
  // A negative scale mirrors the sprite sideways, and the absolute value keeps it upright.
  g->transform().setLocalScale({scale, std::fabs(scale), 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = order;
  if (animate) {
    auto* book = g->AddComponent<GalleryFlipbook>();
    // Tries name_0, name_1 and so on until one is missing, so frames must be numbered from 0
    // without a gap. "coin_0" is first cut to "coin" and then counted up.
    for (int i = 0;; ++i)
      if (const Sprite* f = SpriteLibrary::Find(AnimationName(sprite) + "_" + std::to_string(i)))
        book->frames.push_back(f);
      else break;
  }
  return r;
}

// The art in use: a corner of a level at play scale, to judge how the pieces sit together.
void LevelCorner(World& world, Transform* page) {
  constexpr float kTile = 64;
  // Local scales that give the hero his play size in this layout space.
  constexpr float kBig = 0.0023611111f / kLayoutToWorld, kSmall = 0.0018055560f / kLayoutToWorld;
  Place(world, page, "hill", 220, 592, 1, -3);
  Place(world, page, "bush", 900, 592, 1, -2);
  Place(world, page, "cloud", 300, 150, 1, -3);
  Place(world, page, "cloud", 980, 110, 1, -3);
  for (int c = 0; c < 20; ++c) {
    if (c == 15 || c == 16) continue;  // a gap to fall in
    // The added 32 is half a tile: it turns a tile's top left corner into its centre. The surface
    // of the ground is therefore at 592, the y given to the figures standing on it.
    Place(world, page, "ground_top", c * kTile + 32, 592 + 32, 1);
    Place(world, page, "ground_fill", c * kTile + 32, 656 + 32, 1);
  }
  const char* row[] = {"brick", "question_block_0", "brick", "question_block_used", "brick"};
  for (int i = 0; i < 5; ++i) Place(world, page, row[i], 448 + i * kTile + 32, 336 + 32, 1, 0, i == 1);
  Place(world, page, "hard_block", 1216 + 32, 528 + 32, 1);
  Place(world, page, "hard_block", 1152 + 32, 528 + 32, 1);
  Place(world, page, "hard_block", 1216 + 32, 464 + 32, 1);
  Place(world, page, "pipe_top_left", 768 + 32, 464 + 32, 1);
  Place(world, page, "pipe_top_right", 832 + 32, 464 + 32, 1);
  Place(world, page, "pipe_body_left", 768 + 32, 528 + 32, 1);
  Place(world, page, "pipe_body_right", 832 + 32, 528 + 32, 1);
  for (int i = 0; i < 4; ++i) Place(world, page, "coin_0", 512 + i * 48, 270, 1, 0, true);
  // Stands on the used block: the fourth in the row spans 640 to 704 and its top is at 336.
  Place(world, page, "mushroom_red", 672, 336, 1);
  Place(world, page, "fire_flower_0", 1248, 464, 1, 0, true);
  Place(world, page, "star_0", 1100, 400, 1, 0, true);
  Place(world, page, "hero_big_run_0", 200, 592, kBig, 2, true);
  Place(world, page, "hero_small_walk_0", 330, 592, kSmall, 2, true);
  Place(world, page, "hero_big_jump_fire", 640, 330 - 100, kBig, 2);
  Place(world, page, "fireball_0", 720, 300, 0.01f / kLayoutToWorld, 2, true);
  Place(world, page, "walker_walk_0", 1040, 592, -1, 1, true);  // facing left
  Place(world, page, "walker_flat", 620, 592, 1, 1);
  // Dust behind the runner.
  GameObject* dust = world.CreateObject("Dust", page);
  dust->transform().setLocalPosition({170, -588, 0});
  auto* e = dust->AddComponent<ParticleEmitter>();
  e->rate = 18;
  e->lifetime = 0.5f;
  e->velocityMin = {-0.25f, 0.02f};
  e->velocityMax = {-0.08f, 0.12f};
  e->gravity = {0, -0.2f};
  e->color = {240, 226, 200, 230};
  e->endColor = {240, 226, 200, 0};
  e->size = 0.02f;
  e->endSize = 0.008f;
  e->sortingOrder = 3;
  e->playOnStart = true;

  // The run burst: a hero running on the spot whose clip sets off four sparks at every stride.
  GameObject* runner = world.CreateObject("RunEffect", page);
  runner->transform().setLocalPosition({470, -592, 0});
  runner->transform().setLocalScale({kSmall, kSmall, 1});
  runner->AddComponent<SpriteRenderer>()->sortingOrder = 2;
  auto set = std::make_shared<AnimatorController>("gallery_run_burst");
  AnimationClip run;
  run.name = "run";
  run.frameRate = 12;
  // Four pictures at 12 a second last a third of a second, and the event at 0 sets off the sparks
  // as the clip begins.
  run.sprites = {"hero_small_run_0", "hero_small_run_1", "hero_small_run_2", "hero_small_run_1"};
  run.events = {{0, "RunEff"}};
  set->AddClip(run);
  set->AddState("Run", "run");
  runner->AddComponent<Animator>(set);
  auto* burst = runner->AddComponent<RunEffect>();
  const Color sparks[] = {{255, 214, 74, 255}, {255, 255, 255, 255}, {255, 140, 40, 255}, {230, 60, 40, 255}};
  // Pointers to the burst's four fields, so that the loop can fill them by index.
  Ref<ParticleEmitter>* slots[] = {&burst->particle1, &burst->particle2, &burst->particle3, &burst->particle4};
  for (int i = 0; i < 4; ++i) {
    // Sparks belong to the page and not to the runner, which keeps the runner's reduced scale off
    // them.
    GameObject* g = world.CreateObject("Spark " + std::to_string(i + 1), page);
    g->transform().setLocalPosition({470, -600, 0});
    auto* spark = g->AddComponent<ParticleEmitter>();
    // Sparks 0 and 2 go left, 1 and 3 right; the first two rise faster. Spark 0 gets upward speeds
    // from 0.2 to 0.4, spark 2 from 0.08 to 0.16.
    const float side = i % 2 == 0 ? -1.0f : 1.0f, lift = i < 2 ? 0.25f : 0.1f;
    spark->rate = 120;
    // At 120 a second, 0.12 seconds gives about 14 particles a burst.
    spark->duration = 0.12f;
    spark->lifetime = 0.5f;
    spark->velocityMin = {0.1f * side, lift * 0.8f};
    spark->velocityMax = {0.35f * side, lift * 1.6f};
    spark->gravity = {0, -0.8f};
    spark->color = sparks[i];
    // The end colour is the spark's own with no opacity, so it fades out without changing hue.
    spark->endColor = {sparks[i].r, sparks[i].g, sparks[i].b, 0};
    spark->size = 0.02f;
    spark->endSize = 0.008f;
    spark->sortingOrder = 3;
    *slots[i] = spark;
  }
}

bool Build(World& world) {
  // Has to come before the library is listed. The groups and renderers keep pointers to its
  // sprites, so the library must hold on to them while the gallery is shown.
  SpriteLibrary::LoadDirectory(DataPath("art"));
  std::vector<const Sprite*> sprites = SpriteLibrary::All();

  GameObject* cam = world.CreateObject("Main Camera");
  // Puts the camera over the middle of the canvas, since the layout counts from its top left
  // corner at the world's origin.
  cam->transform().setLocalPosition({Canvas::kWidth / 2 * kLayoutToWorld, -Canvas::kHeight / 2 * kLayoutToWorld, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->background = {84, 124, 178, 255};

  GameObject* root = world.CreateObject("Gallery");
  root->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  auto* pager = root->AddComponent<GalleryPager>();
  pager->camera = camera;

  // Animations first, each playing; then every picture on its own.
  std::vector<Group> animations = Animations(sprites);
  std::vector<Group> singles;
  // Frames of animations are listed here too, under their full names, so a single bad frame can be
  // found.
  for (const Sprite* s : sprites) singles.push_back({s->name, {s}});
  const int perPage = kColumns * kRows;
  // Rounds up: 32 groups need one page, 33 need two and none need none.
  auto pagesOf = [&](size_t n) { return static_cast<int>((n + perPage - 1) / perPage); };
  // The 3 stands for the level corner, the widget showcase and the sounds. It is worked out
  // beforehand because the first title already shows the total, so a page added below must be
  // counted here.
  int total = 3 + pagesOf(animations.size()) + pagesOf(singles.size());
  int number = 0;
  auto newPage = [&](const std::string& title) {
    GameObject* page = world.CreateObject(std::string("Page ") + std::to_string(++number), &root->transform());
    // The page and its colour are added together, because the pager finds the colour by the page's
    // index.
    pager->pages.emplace_back(page);
    pager->backgrounds.push_back(number == 1 ? Color{108, 172, 248, 255} : Color{84, 124, 178, 255});
    Label(world, &page->transform(),
          "ART GALLERY - " + title + " - PAGE " + std::to_string(number) + "/" + std::to_string(total) + " - " +
              std::to_string(sprites.size()) + " SPRITES",
          16, 16, 3, PixelText::Align::Left, {255, 244, 200, 255});
    return page;
  };
  LevelCorner(world, &newPage("A LEVEL CORNER")->transform());
  auto addPages = [&](const std::vector<Group>& groups, bool animate, const char* title) {
    for (size_t start = 0; start < groups.size(); start += perPage) {
      GameObject* page = newPage(title);
      // The last page may be partly filled; i - start gives the slot within the page.
      for (size_t i = start; i < groups.size() && i < start + perPage; ++i)
        Cell(world, &page->transform(), static_cast<int>(i - start), groups[i], animate);
    }
  };
  addPages(animations, true, "ANIMATIONS");
  addPages(singles, false, "EVERY SPRITE");

  // The widgets in the house look, over the whole screen.
  ++number;
  // The showcase makes its own object, so newPage is passed by. Its steps are done by hand: the
  // number is raised so that the sound page is numbered rightly, and a colour is added to keep the
  // two lists level.
  pager->pages.emplace_back(UiShowcase::Build(world));
  pager->backgrounds.push_back({40, 44, 64, 255});

  // Every sound and piece of music, one after another.
  GameObject* sounds = newPage("SOUNDS");
  // Starts empty; the sound player is given this text to write in.
  GameObject* caption = Label(world, &sounds->transform(), "", 640, 340, 4, PixelText::Align::Centre,
                              {255, 255, 255, 255});
  auto* player = sounds->AddComponent<GallerySoundPlayer>();
  player->clips = SoundBank::Shared().Names();
  player->caption = caption->GetComponent<PixelText>();
  // With no sprites the two lists add no pages, but the scene still counts as built. The notice
  // hangs on the root and not on a page, so turning pages does not hide it.
  if (sprites.empty()) {
    Log::Error("the gallery has no sprites to show");
    Label(world, &root->transform(), "NO ART LOADED", 640, 340, 6, PixelText::Align::Centre, {255, 255, 255, 255});
  }
  return true;
}
}  // namespace

void GalleryScene::Register() { SceneRegistry::RegisterScene("Gallery", 101, Build); }

/*
 * Places pictures, colour patches and trigger boxes under one root, in layout units that the
 * root's scale turns into world size. Tile coordinates become units through kTile or Cell, and the
 * work ends in Piece or AreaUnder. Pipe, SidePipe and Room also fill cells of the caller's sketch,
 * whose own tiles appear only when DrawTiles goes over it.
 */
#include "scenes/LevelPen.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/LevelBuilder.h"
#include "scenes/TileSketch.h"

// The cell above decides the ground's look, so ground with a box or nothing on it shows the top.
// Null means no picture, and DrawTiles skips the cell.
const char* LevelPen::TilePicture(const TileSketch& map, int x, int y) {
  switch (map.At(x, y)) {
    case LevelGeometry::kGround: return map.At(x, y + 1) == LevelGeometry::kGround ? "ground_fill" : "ground_top";
    case LevelGeometry::kBox: return "hard_block";
    default: return nullptr;
  }
}

// A given picker replaces TilePicture entirely: where it returns null the cell stays bare, with no
// fallback to the default.
void LevelPen::DrawTiles(const TileSketch& map, const Picker& picture, Color tint) const {
  for (int x = 0; x < map.width(); ++x)
    for (int y = -map.below(); y < map.above(); ++y)
      if (const char* sprite = picture ? picture(x, y) : TilePicture(map, x, y))
        Piece(sprite, Cell(static_cast<float>(x), static_cast<float>(y)))->color = tint;
}

// `at` is relative to the parent, so {0, 0} under an area is that area's centre.
SpriteRenderer* LevelPen::Piece(const char* sprite, Vector2 at, int order, Transform* parent) const {
  GameObject* g = world_.CreateObject(sprite, parent ? parent : root_);
  g->transform().setLocalPosition({at.x, at.y, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return r;
}

// The camera stays outside the scaled root, so its -10 is in world units.
LevelPen LevelPen::Scenery(World& world, const char* name) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  cam->transform().setLocalPosition({0, 0, -10});
  GameObject* root = world.CreateObject(name);
  root->transform().setLocalScale({LevelBuilder::kLayoutToWorld, LevelBuilder::kLayoutToWorld, 1});
  return LevelPen(world, &root->transform());
}

// Columns -11 to 11 put tile centres from -704 to 704.
void LevelPen::GroundAcross(float top) const {
  for (int i = -11; i <= 11; ++i) {
    Piece("ground_top", {i * kTile, top});
    Piece("ground_fill", {i * kTile, top - kTile});
  }
}

// Unlike AreaUnder, no half size is added: the corner placement rests on the swatch sprite's own
// pivot.
SpriteRenderer* LevelPen::Swatch(float x, float y, float w, float h, Color c, int order, Transform* parent) const {
  SpriteRenderer* r = Piece("swatch", {x * kTile, y * kTile}, order, parent);
  r->transform().setLocalScale({w, h, 1});
  r->color = c;
  return r;
}

// The box is centred on its object, so half the size is added: x 3 and w 2 give a centre at 4 * 64
// = 256.
GameObject* LevelPen::AreaUnder(Transform* parent, const std::string& tag, float x, float y, float w, float h,
                                int layer, bool body) const {
  GameObject* g = world_.CreateObject(tag, parent);
  g->tag = tag;
  g->setLayer(layer);
  g->transform().setLocalPosition({(x + w / 2) * kTile, (y + h / 2) * kTile, 0});
  if (body) g->AddComponent<Body2D>()->setKinematic(true);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({w * kTile, h * kTile});
  return g;
}

// The inset box is centred on the tile (0.15 + 0.35 = 0.5), so the picture at its origin is too.
void LevelPen::Pickup(const std::string& tag, float x, float y, const char* sprite, Color tint) const {
  GameObject* g = Area(tag, x + 0.15f, y + 0.1f, 0.7f, 0.8f);
  Piece(sprite, {0, 0}, 2, &g->transform())->color = tint;
}

// For h 3, rows 0 to 2 become boxes and row 2 gets the mouth. Order 1 keeps the pipe over tiles
// drawn at 0.
void LevelPen::Pipe(TileSketch& map, int x, int h) const {
  map.Fill(x, x + 1, 0, h - 1, LevelGeometry::kBox);
  for (int y = 0; y < h; ++y) {
    const bool top = y == h - 1;
    Piece(top ? "pipe_top_left" : "pipe_body_left", Cell(x, y), 1);
    Piece(top ? "pipe_top_right" : "pipe_body_right", Cell(x + 1, y), 1);
  }
}

void LevelPen::SidePipe(TileSketch& map, int x) const {
  map.Fill(x, x + 1, 0, 1, LevelGeometry::kBox);
  for (int y = 0; y < 2; ++y) {
    Piece("pipe_top_left", Cell(x, y), 1)->transform().setLocalRotation(90);
    Piece("pipe_body_left", Cell(x + 1, y), 1)->transform().setLocalRotation(90);
  }
}

// Both ends are inclusive, hence the + 1 in the backing's size: top 10 with 2 rows below makes 13
// rows.
void LevelPen::Room(TileSketch& map, int x0, int x1, int top, Color back) const {
  map.Fill(x0, x1, -map.below(), -1, LevelGeometry::kGround);
  map.Fill(x0, x0, 0, top, LevelGeometry::kBox);
  map.Fill(x1, x1, 0, top, LevelGeometry::kBox);
  map.Fill(x0, x1, top, top, LevelGeometry::kBox);
  Swatch(x0, -map.below(), x1 - x0 + 1, top + map.below() + 1, back, -30);
}

// The middle column stays open for two rows, which the dark swatch fills as the door.
void LevelPen::Castle(int x) const {
  for (int cx = 0; cx < 5; ++cx)
    for (int cy = 0; cy < 3; ++cy)
      if (!(cx == 2 && cy < 2)) Piece("brick", Cell(x + cx, cy), -1);
  for (int cx = 0; cx < 5; cx += 2) Piece("brick", Cell(x + cx, 3), -1);
  Swatch(x + 2, 0, 1, 2, {30, 20, 30, 255}, -1);
  // Narrower than the door, so the hero is well inside it before he touches the trigger.
  Area("CastleNext", x + 2.3f, 0, 0.4f, 2);
}

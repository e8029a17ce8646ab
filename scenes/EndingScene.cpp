/*
 * Builds the closing credits over a small piece of level scenery with the menu music. Build makes
 * the sound object first, then the backdrop, then a UI root whose EndingCredits component gets the
 * text roll and the distance it has to travel. The texts come from one table, and their heights
 * are summed while the labels are made, so the distance follows the table. Register ties Build to
 * the scene's name and index.
 */
#include "scenes/EndingScene.h"

#include <string>

#include "core/AudioControler.h"
#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "front_end/EndingCredits.h"
#include "scenes/LevelPen.h"
#include "scenes/ScreenParts.h"
#include "engine/text/Translate.h"

namespace {
constexpr Vector2 kTop{0.5f, 0};
constexpr float kLineGap = 64;
constexpr float kScreenHeight = 720;

// A size of 0 marks a gap. Otherwise the size sets both the lettering and the extra space below
// the line. The table only marks texts with N_; Build looks them up with _.
struct Line {
  const char* text;
  float size;
  bool gold;
};
// Empty lines are gaps between the groups.
const Line kCredits[] = {
    {N_("YOU DID IT!"), 10, true},
    {N_("ALL 48 LEVELS CLEARED"), 5, false},
    {"", 0, false},
    {"BRICKLEAP", 8, true},
    {"", 0, false},
    {N_("GAME DESIGN AND CODE"), 4, true},
    {N_("THE BRICKLEAP TEAM"), 5, false},
    {"", 0, false},
    {N_("LEVELS"), 4, true},
    {N_("THE BRICKLEAP TEAM"), 5, false},
    {"", 0, false},
    {N_("PIXEL ART"), 4, true},
    {N_("THE BRICKLEAP TEAM"), 5, false},
    {"", 0, false},
    {N_("MUSIC AND SOUND"), 4, true},
    {N_("SYNTHESISED FROM TEXT AT EVERY START"), 4, false},
    {"", 0, false},
    {N_("BUILT WITH"), 4, true},
    {"SDL2  BOX2D  SQLITE  CURL  NLOHMANN JSON", 4, false},
    {"", 0, false},
    {N_("THANK YOU FOR PLAYING!"), 6, true},
};
}  // namespace

EndingCredits* EndingScene::Build(World& world) {
  auto* sound = world.CreateObject("AudioControler")->AddComponent<AudioControler>();
  sound->SetUpDefaults();
  sound->PlayAudioBG(StateAudio::MusicMenu);

  const LevelPen pen = LevelPen::Scenery(world, "Scenery");
  pen.Piece("hill", {-460, -232}, -20);
  pen.Piece("cloud", {-300, 250}, -19);
  pen.Piece("cloud", {380, 180}, -19);
  pen.Piece("bush", {250, -264}, -18);
  pen.GroundAcross(-296);
  pen.Piece("hero_small_idle", {-420, -264}, 5);

  GameObject* root = UiKit::Root(world, "Ending", 10);
  auto* credits = root->AddComponent<EndingCredits>();
  // Starts just below the screen and rises until its last line stands in the middle.
  Widget* roll = UiKit::Group(&root->transform(), "Roll", kTop, {0, kScreenHeight}, {1280, kScreenHeight});
  float y = 0;
  for (const Line& line : kCredits) {
    if (line.size > 0)
      UiKit::Text(&roll->transform(), *line.text ? _(line.text) : "", kTop, {0, y}, line.size,
                  line.gold ? UiKit::kGold : UiKit::kWhite);
    y += line.size > 0 ? kLineGap + line.size * 4 : kLineGap;
  }
  credits->roll = roll;
  // With this table y ends at 1632, so the length is 360 + 1632 - 64 = 1928. The last line sits at
  // 1544 in the roll, which starts 720 down: 720 + 1544 - 1928 = 336, and half its spacing
  // allowance of 48 brings it to the middle, 360.
  credits->rollLength = kScreenHeight / 2 + y - kLineGap;

  // A tap anywhere, Enter or the back key goes on to level 1.
  Button* skip = UiKit::TextButton(&root->transform(), _("CONTINUE"), {1, 1}, {-24, -24}, {280, 76});
  ScreenParts::OnClick(skip, ScreenParts::Call(credits, &EndingCredits::Skip));
  auto* form = root->AddComponent<UiForm>();
  form->firstFocus = skip;
  form->onBack = ScreenParts::Call(credits, &EndingCredits::Skip);
  return credits;
}

void EndingScene::Register() {
  SceneRegistry::RegisterScene(Common::kEndingScene, kBuildIndex, [](World& world) {
    Build(world);
    return true;
  });
}

/*
 * Builds what surrounds a level's play: the director object with ControlManager, sound, heads-up
 * display, on-screen controls, forms and the intro curtain. LevelSkeleton::Build creates the
 * director first, because the builders after it store their widgets in its fields and bind button
 * clicks to its methods; what callers need comes back in Parts. Forms and controls are built
 * hidden. BindHero joins the controls to a hero, and Register adds a showcase scene and, if none
 * is there, a plain level selection.
 */
#include "scenes/LevelSkeleton.h"

#include <functional>
#include <string>

#include "ads_remote/AdsForLevel.h"
#include "ads_remote/BaseCode.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "core/LevelTally.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/audio/SoundBank.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DPad.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/PauseKeys.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "front_end/ClickBuyItem.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/FormPop.h"
#include "scenes/LevelPen.h"
#include "scenes/HeroControlsRelay.h"
#include "scenes/ScreenParts.h"
#include "engine/text/Translate.h"

namespace {
// Sorting of the UI roots: the display under the forms, the curtain over everything.
constexpr int kDisplayOrder = 10, kControlsOrder = 12, kFormsOrder = 30, kCurtainOrder = 40;
// Anchors are fractions of the parent with y running down, so {0.5, 1} is the middle of the bottom
// edge.
constexpr Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kMiddle{0.5f, 0.5f}, kBottom{0.5f, 1};
constexpr Color kNight{22, 16, 44, 255};
constexpr Color kTitleRed{196, 52, 44, 255};

using Style = UiKit::Style;
using SP = ScreenParts;

// A full-screen form: its own object (shown and hidden as a whole) that takes keyboard focus.
GameObject* Form(Transform* parent, const std::string& name) {
  // The pause, shop and game-over builders fetch the UiForm again to set its first focus, and the
  // first two its back action as well.
  GameObject* g = SP::Child(parent, name);
  g->AddComponent<Widget>()->fillParent = true;
  g->AddComponent<UiForm>();
  return g;
}

// ---- The heads-up display ----

void BuildDisplay(World& world, ControlManager& level, LevelSkeleton::Parts& parts) {
  GameObject* root = UiKit::Root(world, "Display", kDisplayOrder);
  Transform* t = &root->transform();
  parts.display = root;

  // Room for seven digits of score, five of coins and three of hearts at full size; longer counts
  // shrink to their boxes.
  level.lbScore = UiKit::Counter(t, "ui_icon_star", "0", kTopLeft, {24, 20}, 264);
  // The boxes follow each other with a gap of 12: the score ends at 24 + 264 = 288 and coins start
  // at 300; coins end at 516 and hearts start at 528.
  level.lbCoin = UiKit::Counter(t, "ui_icon_coin", "0", kTopLeft, {300, 20}, 216);
  level.lbheart = UiKit::Counter(t, "ui_icon_heart", "3", kTopLeft, {528, 20}, 120);

  auto* map = SP::Child(t, "Map")->AddComponent<Picture>();
  map->SetSprite("ui_chip");
  map->SetBorder(4);
  map->Place(kTopLeft, {660, 20}, {188, 64});
  // Left empty here and reached through lbnamemap. A long name shrinks to 176, which leaves a
  // margin of 6 on each side of the 188 wide chip.
  Label* name = UiKit::Text(&map->transform(), "", kMiddle, {0, -2}, 4, UiKit::kGold);
  name->size = {176, 40};
  name->shrinkToFit = true;
  level.lbnamemap = name;

  // The clock: a small caption over the seconds left.
  level.lbTime = SP::Clock(t, {860, 20}, "403");

  // The watch-video offer, then shop and pause at the corner where thumbs reach them.
  Button* gold = UiKit::IconButton(t, "ui_icon_video", kTopRight, {-208, 18}, 80, Style::Gold);
  Label* tag = UiKit::Text(&gold->transform(), "+100", kBottom, {0, 16}, 3, UiKit::kGold);
  tag->gameObject().name = "Reward";
  SP::OnClick(gold, SP::Call(&level, &ControlManager::ShowVideoGold));
  level.btWatchGold = &gold->gameObject();
  parts.watchGold = gold;

  // Offsets from the right edge step by 92, an 80 wide button and a gap of 12: pause at -24, shop
  // at -116, video at -208.
  Button* shop = UiKit::IconButton(t, "ui_icon_shop", kTopRight, {-116, 18}, 80, Style::Green);
  SP::OnClick(shop, SP::Call(&level, &ControlManager::ClickToshop));
  Button* pause = UiKit::IconButton(t, "ui_icon_pause", kTopRight, {-24, 18}, 80, Style::Blue);
  SP::OnClick(pause, SP::Call(&level, &ControlManager::PauseClick));
  // Inert until the curtain has opened.
  shop->SetInteractable(false);
  pause->SetInteractable(false);
  // The director needs these references to enable the buttons, since nothing in this builder turns
  // them on again.
  level.btnshop = shop;
  level.btnPause = pause;
  parts.shopButton = shop;
  parts.pause = pause;
}

// ---- The intro curtain: two panels that part, and the card over their seam ----

void BuildCurtain(World& world, ControlManager& level, int levelNumber, LevelSkeleton::Parts& parts) {
  // Its root sorts at 40, above the forms at 30 and the controls at 12, so it covers them all
  // whatever order they are created in.
  const SP::Curtain curtain = SP::AddCurtain(world, kCurtainOrder, kNight);
  Transform* c = curtain.cover;
  parts.curtainTitle = UiKit::Text(c, ControlManager::MapName(levelNumber), kMiddle, {0, -92}, 9);
  Picture* hero = UiKit::Image(c, "hero_small_idle", kMiddle, {-64, 58}, {88, 88});
  hero->SetNativeSize();
  Label* hearts = UiKit::Text(c, "x 3", kMiddle, {50, 60}, 6);
  hearts->size = {120, 60};
  hearts->shrinkToFit = true;
  hearts->align = Label::Align::Left;
  level.lbheratScreen = hearts;
  UiKit::Text(c, _("GET READY"), kMiddle, {0, 176}, 4, UiKit::kGold);

  // StartGame is the curtain's root object, not an action; through it the director holds the whole
  // curtain.
  level.StartGame = curtain.root;
}

// ---- The pause form ----

void BuildPause(Transform* forms, ControlManager& level, LevelSkeleton::Parts& parts) {
  GameObject* form = Form(forms, "FormPause");
  Transform* t = &form->transform();
  UiKit::Dim(t);
  Picture* panel = UiKit::Panel(t, kMiddle, {0, 0}, {540, 540});
  panel->gameObject().AddComponent<FormPop>();
  Transform* p = &panel->transform();
  SP::Ink(UiKit::Text(p, _("PAUSED"), kTop, {0, 50}, 7));

  // Rows step by 96, a button of 80 and a gap of 16. The last one ends at 428 + 80 = 508, inside
  // the panel's 540, so a fifth row needs a taller panel.
  const Vector2 size{380, 80};
  parts.resume = UiKit::TextButton(p, _("RESUME"), kTop, {0, 140}, size, Style::Green);
  parts.pauseShop = UiKit::TextButton(p, _("SHOP"), kTop, {0, 236}, size, Style::Gold);
  parts.restart = UiKit::TextButton(p, _("RESTART"), kTop, {0, 332}, size, Style::Blue);
  parts.pauseQuit = UiKit::TextButton(p, _("QUIT"), kTop, {0, 428}, size, Style::Red);
  SP::OnClick(parts.resume, SP::Call(&level, &ControlManager::Resume));
  SP::OnClick(parts.pauseShop, SP::Call(&level, &ControlManager::ShowFormShop));
  SP::OnClick(parts.restart, SP::Call(&level, &ControlManager::ResetGame));
  SP::OnClick(parts.pauseQuit, SP::Call(&level, &ControlManager::QuitGame));

  auto* keys = form->GetComponent<UiForm>();
  keys->firstFocus = parts.resume;
  // Going back from the pause form does the same as its RESUME button.
  keys->onBack = SP::Call(&level, &ControlManager::Resume);
  // Hidden only after it is wired. PauseKeys takes this object's active state as the sign that the
  // game is paused, so the form must not start active.
  form->SetActive(false);
  level.FormPause = form;
}

// ---- The coin shop ----

struct Offer {
  // The untranslated text: N_ marks it for translation where the table is written, and Card looks
  // it up with _() when it builds the label.
  const char* name;
  const char* icon;
  int price;
};

// The object's name uses the untranslated offer name, so a lookup such as "Buy STAR" works in
// every language. The caller wires the click; Card only returns the button.
Button* Card(Transform* parent, const Offer& offer, float x) {
  GameObject* g = SP::Child(parent, std::string("Buy ") + offer.name);
  auto* face = g->AddComponent<Picture>();
  face->SetSprite(UiKit::ButtonSprite(Style::Blue));
  face->SetBorder(4);
  face->Place(kMiddle, {x, 52}, {180, 290});
  auto* b = g->AddComponent<Button>();
  Transform* t = &g->transform();
  Picture* icon = UiKit::Image(t, offer.icon, kTop, {0, 30}, {96, 96});
  icon->SetNativeSize();
  // Scales the native size to a height of 96 and keeps its proportions: 48 x 64 is multiplied by
  // 1.5 and becomes 72 x 96. A height of zero makes the factor 1, which avoids dividing by zero.
  icon->size = icon->size * (96.0f / (icon->size.y > 0 ? icon->size.y : 96.0f));
  Label* name = UiKit::Text(t, _(offer.name), kTop, {0, 150}, 3);
  name->wrap = true;
  name->size = {160, 48};
  name->shrinkToFit = true;

  auto* tagBack = SP::Child(t, "Price")->AddComponent<Picture>();
  tagBack->SetSprite(UiKit::ButtonSprite(Style::Gold));
  tagBack->SetBorder(4);
  tagBack->Place(kBottom, {0, -18}, {156, 56});
  UiKit::Image(&tagBack->transform(), "ui_icon_coin", {0, 0.5f}, {12, -3}, {30, 30});
  Label* price = UiKit::Text(&tagBack->transform(), std::to_string(offer.price), {1, 0.5f}, {-14, -4}, 3.5f);
  price->gameObject().name = "Amount";
  return b;
}

void BuildShop(Transform* forms, ControlManager& level, LevelSkeleton::Parts& parts) {
  GameObject* form = Form(forms, "FormShop");
  Transform* t = &form->transform();
  // Added before the cards because the offers below read their prices from it. A card's price text
  // is made once, so a price changed later would not show on it.
  auto* shop = form->AddComponent<ClickBuyItem>();
  UiKit::Dim(t);
  Picture* panel = UiKit::Panel(t, kMiddle, {0, 28}, {1060, 540});
  panel->gameObject().AddComponent<FormPop>();
  Transform* p = &panel->transform();
  SP::Ink(UiKit::Text(p, _("SHOP"), kTop, {0, 40}, 7));
  SP::Ink(UiKit::Text(p, _("GOODS ARRIVE WHEN YOU PLAY ON"), kTop, {0, 104}, 3));
  level.lbShop = UiKit::Counter(p, "ui_icon_coin", "0", kTopLeft, {40, 34}, 190);

  // The order is a contract: the X2 mark, the click actions, the button fields and Parts below all
  // pick cards by index. A new or moved offer means changing each of them.
  const Offer offers[] = {{N_("FIRE FLOWER"), "fire_flower_0", shop->numCoinFlower},
                          {N_("MUSHROOM"), "mushroom_red", shop->numCoinRedMushroom},
                          {N_("STAR"), "star_0", shop->numCoinStar},
                          {N_("COINS X2"), "ui_icon_coin", shop->numCoinx2},
                          {N_("NEXT LEVEL"), "ui_icon_lock", shop->numCoinUnlook}};
  Button* cards[5];
  // Centres run from -392 to 392 in steps of 196, so cards 180 wide stand 16 apart. The outer
  // edges reach 482 from the middle, within the panel's half width of 530.
  for (int i = 0; i < 5; ++i) cards[i] = Card(p, offers[i], -392.0f + 196.0f * static_cast<float>(i));
  // The doubler's card shows a doubled coin.
  UiKit::Text(&cards[3]->transform(), "X2", kTop, {34, 96}, 5, UiKit::kGold);

  // The click actions hold a Ref and test it on each click, so a click without a live shop
  // component does nothing.
  Ref<ClickBuyItem> self(shop);
  // Turns a member function without arguments into a click action. BuyFlower takes its price as an
  // argument and so needs the lambda below.
  auto buy = [self](void (ClickBuyItem::*op)()) {
    return [self, op] {
      if (ClickBuyItem* s = self.get()) (s->*op)();
    };
  };
  // The price is read at the click, not when the form is built.
  SP::OnClick(cards[0], [self] {
    if (ClickBuyItem* s = self.get()) s->BuyFlower(s->numCoinFlower);
  });
  SP::OnClick(cards[1], buy(&ClickBuyItem::BuyRedMushroom));
  SP::OnClick(cards[2], buy(&ClickBuyItem::BuyStar));
  SP::OnClick(cards[3], buy(&ClickBuyItem::BuyX2));
  SP::OnClick(cards[4], buy(&ClickBuyItem::BuyUnlook));
  // The same five buttons are handed out twice: as objects to the shop component, and as Button
  // pointers in Parts.
  shop->btnBuyFlower = &cards[0]->gameObject();
  shop->btnBuyMushroom = &cards[1]->gameObject();
  shop->btnBuyStar = &cards[2]->gameObject();
  shop->btnBuyX2 = &cards[3]->gameObject();
  shop->btnBuyUnlook = &cards[4]->gameObject();
  parts.buyFlower = cards[0];
  parts.buyMushroom = cards[1];
  parts.buyStar = cards[2];
  parts.buyX2 = cards[3];
  parts.buyUnlock = cards[4];

  Button* back = UiKit::IconButton(p, "ui_icon_close", kTopRight, {24, -24}, 84, Style::Red);
  SP::OnClick(back, SP::Call(&level, &ControlManager::BackFormPause));
  parts.shopBack = back;

  // Over the goods, in front of everything on the panel.
  auto* popup = SP::Child(p, "PopupNotEnough")->AddComponent<Picture>();
  popup->SetSprite(UiKit::ButtonSprite(Style::Red));
  popup->SetBorder(4);
  popup->Place(kMiddle, {0, 52}, {560, 120});
  // Fitted to 520 within the 560 wide popup, so a longer translation shrinks instead of running
  // over the edge.
  UiKit::Fit(UiKit::Text(&popup->transform(), _("NOT ENOUGH COINS"), kMiddle, {0, -6}, 5), {520, 60});
  shop->PopupNotEnough = &popup->gameObject();

  auto* keys = form->GetComponent<UiForm>();
  keys->firstFocus = cards[0];
  // The back action and the close button call the same method, so both ways out of the shop behave
  // alike.
  keys->onBack = SP::Call(&level, &ControlManager::BackFormPause);
  form->SetActive(false);
  level.FormShop = form;
  parts.shop = shop;
}

// ---- The game-over form ----

void BuildGameOver(Transform* forms, ControlManager& level, LevelSkeleton::Parts& parts) {
  GameObject* form = Form(forms, "FormGameOver");
  Transform* t = &form->transform();
  UiKit::Dim(t, 0.7f);
  Picture* panel = UiKit::Panel(t, kMiddle, {0, 0}, {620, 460});
  panel->gameObject().AddComponent<FormPop>();
  Transform* p = &panel->transform();
  Label* title = UiKit::Fit(UiKit::Text(p, _("GAME OVER"), kTop, {0, 50}, 8, kTitleRed), {580, 64});
  title->outline = false;
  // The map's name is not known to this builder, so the label starts empty and is reached through
  // lbNameMapOver.
  level.lbNameMapOver = SP::Ink(UiKit::Text(p, "", kTop, {0, 134}, 4));
  level.lbNameMapOver->size = {400, 40};
  level.lbNameMapOver->shrinkToFit = true;
  Picture* heart = UiKit::Image(p, "ui_icon_heart", kMiddle, {-70, 10}, {72, 60});
  heart->SetNativeSize();
  // One and a half times the sprite's native size; the 72 x 60 given above does not last past
  // SetNativeSize.
  heart->size = heart->size * 1.5f;
  Label* hearts = SP::Ink(UiKit::Text(p, "x 3", kMiddle, {66, 6}, 7));
  hearts->size = {180, 70};
  hearts->shrinkToFit = true;
  hearts->align = Label::Align::Left;
  level.lbheartgameover = hearts;

  // Centres 272 apart with buttons 252 wide leave a gap of 20 between them.
  parts.continueButton = UiKit::TextButton(p, _("CONTINUE"), {0.5f, 1}, {-136, -44}, {252, 84}, Style::Green);
  parts.overQuit = UiKit::TextButton(p, _("QUIT"), {0.5f, 1}, {136, -44}, {252, 84}, Style::Red);
  SP::OnClick(parts.continueButton, SP::Call(&level, &ControlManager::Continue));
  SP::OnClick(parts.overQuit, SP::Call(&level, &ControlManager::QuitGame));
  // No back action is set, unlike on the pause and shop forms: the choice here is CONTINUE or
  // QUIT.
  form->GetComponent<UiForm>()->firstFocus = parts.continueButton;
  form->SetActive(false);
  level.FormGameOver = form;
}

// ---- The tally at a won level's end ----

void BuildTally(Transform* forms, LevelSkeleton::Parts& parts) {
  // A plain child instead of Form, so it has no UiForm and takes no keyboard focus.
  GameObject* form = SP::Child(forms, "FormTally");
  form->AddComponent<Widget>()->fillParent = true;
  auto* tally = form->AddComponent<LevelTally>();
  // The tally component sits on the very object it shows, which starts inactive, so it has to be
  // started from outside through Parts.
  tally->form = form;
  Picture* panel = UiKit::Panel(&form->transform(), kMiddle, {0, 20}, {620, 400});
  panel->gameObject().AddComponent<FormPop>();
  Transform* p = &panel->transform();
  Label* title = SP::Ink(UiKit::Text(p, "", kTop, {0, 36}, 5));
  title->size = {580, 56};
  title->shrinkToFit = true;
  tally->lbTitle = title;
  Label* assisted = UiKit::Text(p, _("WON WITH ASSISTS: NO RECORD"), kTop, {0, 92}, 3, UiKit::kGold);
  assisted->size = {580, 28};
  assisted->shrinkToFit = true;
  // Starts hidden; the tally reaches it through assistedMark.
  assisted->gameObject().SetActive(false);
  tally->assistedMark = &assisted->gameObject();
  // Pointers to members let one loop build a row and store its widgets in the right LevelTally
  // fields. A null mark means the row has no NEW! label, as for SECRETS.
  struct Row {
    const char* caption;
    Ref<Label> LevelTally::*value;
    Ref<GameObject> LevelTally::*mark;
  };
  const Row rows[] = {{N_("TIME"), &LevelTally::lbTime, &LevelTally::newTime},
                      {N_("COINS"), &LevelTally::lbCoins, &LevelTally::newCoins},
                      {N_("SCORE"), &LevelTally::lbScore, &LevelTally::newScore},
                      {N_("SECRETS"), &LevelTally::lbSecrets, nullptr}};
  for (int i = 0; i < 4; ++i) {
    // Rows start at 124, 186, 248 and 310. The last ends at 354 in a panel 400 high, so there is
    // no room for a fifth at this spacing.
    const float y = 124.0f + 62.0f * static_cast<float>(i);
    Label* caption = SP::Ink(UiKit::Text(p, _(rows[i].caption), kTopLeft, {40, y}, 4));
    caption->size = {200, 44};
    caption->align = Label::Align::Left;
    Label* value = SP::Ink(UiKit::Text(p, "", kTopLeft, {260, y}, 4));
    value->size = {200, 44};
    value->shrinkToFit = true;
    value->align = Label::Align::Left;
    // For row 0 this assigns tally->lbTime. A caption paired with the wrong member would compile
    // and show its value in another row.
    tally->*rows[i].value = value;
    if (rows[i].mark) {
      Label* mark = UiKit::Text(p, _("NEW!"), kTopLeft, {470, y}, 4, UiKit::kGold);
      UiKit::Fit(mark, {100, 44});
      mark->gameObject().SetActive(false);
      tally->*rows[i].mark = &mark->gameObject();
    }
  }
  form->SetActive(false);
  parts.tally = tally;
}

// ---- Sound ----

AudioControler* BuildSound(World& world, ControlManager& level) {
  GameObject* g = world.CreateObject("AudioControler");
  auto* sound = g->AddComponent<AudioControler>();
  sound->SetUpDefaults();
  // The clips go on the director, not on the AudioControler. The plain background and the day one
  // start as the same overworld clip.
  level.audioBg = SoundBank::Get("overworld");
  level.audioWater = SoundBank::Get("water");
  level.audioBGEatStar = SoundBank::Get("star");
  level.audioinDay = SoundBank::Get("overworld");
  return sound;
}
}  // namespace

// Does two separate jobs: EventPlayer gets the control objects so it can switch them off, and
// SmartPlatformController gets the press and release actions. A hero may lack either component,
// and controls that do not exist are passed over.
void LevelSkeleton::BindHero(OnScreenControls& controls, Transform& hero) {
  using Control = OnScreenControls::Control;
  auto* player = hero.gameObject().GetComponent<SmartPlatformController>();
  if (EventPlayer* life = hero.gameObject().GetComponent<EventPlayer>()) {
    // The hero switches his controls off himself (pipe rides, death).
    if (DPad* pad = controls.pad()) life->_Dpad = &pad->gameObject();
    if (Button* b = controls.button(Control::Fire)) life->_BtnGun = &b->gameObject();
    if (Button* b = controls.button(Control::Jump)) life->_BtnJump = &b->gameObject();
  }
  // Without the controller there is nothing to steer, so no action is bound and no relay is added.
  if (!player) return;
  Ref<SmartPlatformController> self(player);
  // Each action tests its Ref when it runs, because the controls live under another root than the
  // hero and may still be pressed when he is gone.
  auto call = [self](void (SmartPlatformController::*op)()) -> std::function<void()> {
    return [self, op] {
      if (SmartPlatformController* p = self.get()) (p->*op)();
    };
  };
  controls.Bind(Control::Left, call(&SmartPlatformController::ToLefEnter), call(&SmartPlatformController::ToLefExit));
  controls.Bind(Control::Right, call(&SmartPlatformController::ToRightEnter),
                call(&SmartPlatformController::ToRightExit));
  // Down has no release action of its own; letting go of the pad as a whole calls ToExitDpad,
  // bound below.
  controls.Bind(Control::Down, call(&SmartPlatformController::SitDownEnter), {});
  controls.Bind(Control::Jump, call(&SmartPlatformController::JumpEnter), call(&SmartPlatformController::JumpExit));
  controls.Bind(Control::Fire, call(&SmartPlatformController::ToGunEnter), call(&SmartPlatformController::ResetSpeed));
  controls.onPadReleased = call(&SmartPlatformController::ToExitDpad);
  auto* relay = controls.gameObject().AddComponent<HeroControlsRelay>();
  relay->controls = &controls;
  relay->hero = player;
}

// The hero and level number come from the options. The order matters: the director exists before
// anything that binds to it, and the returned Parts point at objects the world created.
LevelSkeleton::Parts LevelSkeleton::Build(World& world, const Options& options) {
  // A named local, so the scope lasts until the function returns and spans every object created
  // below.
  World::BuildScope scope(world);
  Parts parts;

  GameObject* director = world.CreateObject("ControlManager");
  auto* level = director->AddComponent<ControlManager>();
  level->ads = std::make_unique<AdsForLevel>();
  director->AddComponent<BaseCode>();
  level->NumSCENE = options.level;
  level->tranPlayer = options.hero;
  parts.level = level;
  auto* keys = director->AddComponent<PauseKeys>();
  Ref<ControlManager> self(level);
  keys->isPlaying = [self] { return self && self->IsPlaying(); };
  // The form is looked up on each call, because FormPause is only set when BuildPause runs further
  // down. Reading it once here would capture nothing.
  keys->isPaused = [self] {
    const GameObject* form = self ? self->FormPause.get() : nullptr;
    return form && form->activeSelf();
  };
  // The keys call the same methods as the on-screen pause and resume buttons, so both routes
  // follow the same rules.
  keys->pause = SP::Call(level, &ControlManager::PauseClick);
  keys->resume = SP::Call(level, &ControlManager::Resume);
  parts.sound = BuildSound(world, *level);

  BuildDisplay(world, *level, parts);

  GameObject* controlsRoot = UiKit::Root(world, "Controls", kControlsOrder);
  // The controls hang on a child of their root, so hiding this one object hides them all together.
  GameObject* formControl = SP::Child(&controlsRoot->transform(), "FormControl");
  formControl->AddComponent<Widget>()->fillParent = true;
  parts.controls = OnScreenControls::Build(&formControl->transform());
  // A null hero is allowed: the controls are still built but do nothing until they are bound.
  if (options.hero) BindHero(*parts.controls, *options.hero);
  formControl->SetActive(false);  // shown when the curtain opens
  level->FormControl = formControl;

  GameObject* forms = UiKit::Root(world, "Forms", kFormsOrder);
  BuildPause(&forms->transform(), *level, parts);
  BuildShop(&forms->transform(), *level, parts);
  BuildGameOver(&forms->transform(), *level, parts);
  BuildTally(&forms->transform(), parts);

  BuildCurtain(world, *level, options.level, parts);
  return parts;
}

// ---- Registered scenes ----

namespace {
// Turns layout units into world units: the showcase hero's x of -200 becomes -0.5 and his y of
// -264 becomes -0.66.
constexpr float kLayoutToWorld = 1.0f / 400.0f;

// A strip of the first level's look behind the frame: sky, hills, clouds, ground and a few blocks.
Transform* BuildShowcaseStrip(World& world) {
  const LevelPen pen = LevelPen::Scenery(world, "Level");
  pen.Piece("hill", {-420, -232}, -20);
  pen.Piece("hill", {380, -232}, -20);
  pen.Piece("cloud", {-300, 170}, -19);
  pen.Piece("cloud", {300, 150}, -19);
  pen.Piece("bush", {-60, -264}, -18);
  // The row's centre is at -296 and half a tile is 32, so the surface lies at -264, the y at which
  // the bush, the walker and the hero are placed.
  pen.GroundAcross(-296);
  // The three blocks are 64 apart, exactly one tile, so they join into a row.
  pen.Piece("brick", {64, -40}, 0);
  pen.Piece("question_block_0", {128, -40}, 0);
  pen.Piece("brick", {192, -40}, 0);
  pen.Piece("coin_0", {128, 40}, 1);
  pen.Piece("walker_walk_0", {180, -264}, 2);

  GameObject* hero = world.CreateObject("Player");
  hero->tag = "Player";
  // The hero is not under the pen's scaled root, so his position is converted by hand. Placed with
  // the raw numbers he would stand far outside the view.
  hero->transform().setLocalPosition({-200 * kLayoutToWorld, -264 * kLayoutToWorld, 0});
  hero->transform().setLocalScale({EventPlayer::kSmallScale, EventPlayer::kSmallScale, 1});
  auto* look = hero->AddComponent<SpriteRenderer>();
  look->sprite = SpriteLibrary::Find("hero_small_idle");
  // Above the scenery, whose highest order is the walker's 2.
  look->sortingOrder = 5;
  hero->AddComponent<EventPlayer>();
  return &hero->transform();
}

// Stands for the menus' level selection until they bring their own: quitting a level lands here.
bool BuildPlainLevelSelection(World& world) {
  GameObject* root = UiKit::Root(world, "LevelSelection");
  UiKit::Dim(&root->transform(), 1.0f);
  Picture* panel = UiKit::Panel(&root->transform(), kMiddle, {0, 0}, {640, 300});
  SP::Ink(UiKit::Text(&panel->transform(), _("LEVEL SELECT"), kTop, {0, 60}, 7));
  // The number is put in after translation, so a translation can place {level} wherever its
  // sentence needs it.
  Button* play = UiKit::TextButton(&panel->transform(), Fill(_("PLAY {level}"), "level", "1"), kBottom, {0, -50},
                                   {300, 84});
  // The world is looked up at the click instead of captured, so the button keeps no reference to
  // it; with no current world the click does nothing.
  play->onClick = [] {
    if (World* w = World::Current()) w->LoadScene("1");
  };
  return true;
}
}  // namespace

void LevelSkeleton::Register() {
  SceneRegistry::RegisterScene("LevelSkeleton", kBuildIndex, [](World& world) {
    Options options;
    // The strip comes first because Build binds the controls to the hero it returns.
    options.hero = BuildShowcaseStrip(world);
    Build(world, options);
    return true;
  });
  const std::string selection = ControlManager::LevelSelectionScene();
  // A selection scene already registered under this name is kept; the plain one only fills the
  // gap, so that quitting a level has somewhere to go.
  if (!SceneRegistry::HasScene(selection))
    SceneRegistry::RegisterScene(selection, kLevelSelectionIndex, BuildPlainLevelSelection);
}

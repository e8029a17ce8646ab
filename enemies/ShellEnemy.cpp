/*
 * Runs the shell as a state machine on NumClick: a stomp picks its step by that number, and the
 * step sets the number, flags and speed that the next stomp, touch or meeting reads. Meetings with
 * other enemies arrive by tag and, apart from the "Trundles" special, count only while
 * movingShell() holds. A resting shell has a delayed revival pending, which a kick must cancel.
 * Coming out takes two calls: RevivalTortans starts the animation and SetRunDefaul restores the
 * walk.
 */
#include "enemies/ShellEnemy.h"

#include <cmath>

#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "enemies/Beetle.h"
#include "enemies/HeroTarget.h"
#include "enemies/Tortans.h"
#include "enemies/TortansAir.h"
#include "enemies/TortansJump.h"
#include "enemies/TrundlesUnDrop.h"
#include "enemies/Trundless.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace {
// A victim is found by the tag its kind carries.
Enemy* VictimOf(GameObject& victim, const std::string& tag) {
  if (tag == "Tortans") return victim.GetComponent<Tortans>();
  if (tag == "TortanssAir") return victim.GetComponent<TortansAir>();
  if (tag == "TortanssJump") return victim.GetComponent<TortansJump>();
  if (tag == "TrundlesUndrop") return victim.GetComponent<TrundlesUnDrop>();
  if (tag == "Trundles") return victim.GetComponent<Trundless>();
  if (tag == "Beetle") return victim.GetComponent<Beetle>();
  // A tag that a member adds in IsVictimTag but that is not listed here gives null, and KnockOut
  // then leaves the victim alone.
  return nullptr;
}
}  // namespace

void ShellEnemy::Awake() {
  Enemy::Awake();
  // Kicks overwrite WalkSpeed, so the walking value is kept here for SetRunDefaul to put back.
  defaulWalkspeed = WalkSpeed;
}

void ShellEnemy::WalkStep() {
  // A kick leaves isSlepp set, so until the first turn a side touch kicks the shell again.
  if (WalkOn(TurnsAtLedges())) isSlepp = false;
}

bool ShellEnemy::IsHero(const GameObject& other) const {
  return ComparesPlainPlayerTag() ? other.CompareTag("Player") : Enemy::IsHero(other);
}

// ---- Tags ----

bool ShellEnemy::IsVictimTag(const std::string& tag) const {
  return tag == "Tortans" || tag == "TortanssAir" || tag == "TortanssJump" || tag == "TrundlesUndrop" ||
         tag == "Trundles" || tag == "Beetle";
}

void ShellEnemy::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag == "CheckEnableFirst") {
    if (WakesOnActivation()) Wake();
  } else if (tag == "Ground_Die" || tag == "BoxCheckHidenObj") {
    SwitchOff();
  } else if (IsVictimTag(tag)) {
    KnockOut(other.gameObject(), tag);
  } else if (tag == "CheckMushroom") {
    BumpedFromBelow();
  } else if (tag == "Bullet") {
    Shot(other.gameObject());
  }
}

void ShellEnemy::KnockOut(GameObject& victim, const std::string& tag) {
  if (tag == "Trundles" && KnocksOutWalkersAlways()) {
    // Any shell of these members at shell speed flattens a plain walker, moving or not, unpaid.
    if (WalkSpeed != WalkSpeedUP) return;
    if (Trundless* walker = victim.GetComponent<Trundless>()) {
      walker->KitOff();
      walker->Kill();
      KnockOutSound(tag);
    }
    return;
  }
  if (!movingShell()) return;
  Enemy* hit = VictimOf(victim, tag);
  if (!hit) return;
  // Two moving shells that meet knock each other out. Only one of them hears of the meeting in
  // time: once it has killed the other, that one is no longer moving when its own report comes.
  auto* shell = dynamic_cast<ShellEnemy*>(hit);
  // Worked out before the first Floor, since killing the other shell ends its movingShell(). The
  // tag test asks whether the other shell's kind counts this one as a victim at all.
  const bool mutual = shell && shell->movingShell() && shell->IsVictimTag(gameObject().tag);
  Floor(*hit, tag);
  if (mutual) shell->Floor(*this, gameObject().tag);
}

void ShellEnemy::Floor(Enemy& victim, const std::string& victimTag) {
  victim.Kill();
  // With no ControlManager the victim still dies, but no points are shown.
  if (ControlManager* level = ControlManager::Instance()) level->Showlbscore(UpScore, Position());
  KnockOutSound(victimTag);
}

void ShellEnemy::KnockOutSound(const std::string&) { PlayOwnSound(); }

// ---- The hero's touch ----

void ShellEnemy::Stomped(HeroTarget&) {
  // Retreat sets 2, a kick 3 and a stop 2 again, so repeated stomps alternate between kicking and
  // stopping the shell. A reviving shell is back at 1, so a stomp sends it into hiding again.
  switch (NumClick) {
    case 0: LeaveFirstForm(); break;
    case 1: Retreat(); break;
    case 2: KickFromStomp(); break;
    case 3: StopShell(); break;
    default: break;
  }
  AfterStomp();
}

bool ShellEnemy::SideTouch(HeroTarget&) {
  if (!isSlepp) return false;
  KickAway(dotLay < 0);  // touched on its -x side: away towards +x
  if (MovesBoxOnSideKick()) PlaceBox(kKickedBoxOffset);
  return true;
}

void ShellEnemy::Hurt(HeroTarget& hero) { HurtHero(hero, boxcoli2d.get()); }

// ---- The state machine ----

void ShellEnemy::Retreat() {
  IsDying = true;
  AnimTrigger(DECODED("Walk"), false);
  AnimTrigger(DECODED("Shell"), true);
  FlagShell();
  NumClick = 2;
  isSlepp = true;
  PlaceBox({0, 0});
  ScheduleRevival();
  Retreated();
}

// A stomp on a resting shell always sends it towards +x: the scale turns it to walk that way.
void ShellEnemy::KickFromStomp() {
  IsDying = false;
  // Copied unchanged because movingShell() and KnockOut compare the two speeds for exact equality.
  WalkSpeed = WalkSpeedUP;
  PlaceBox(kKickedBoxOffset);
  Vector3 s = transform().localScale();
  // The size comes from y, so the old facing does not matter: x scales of 1 and -1 both become -1
  // when y is 1.
  s.x = -s.y;
  transform().setLocalScale(s);
  if (Body2D* body = _body2D.get()) body->AddForce({ForceKick, 0}, ForceMode2D::Impulse);
  NumClick = 3;
  CancelRevival();
}

void ShellEnemy::StopShell() {
  // WalkSpeed keeps its shell value, so IsDying alone makes movingShell() false while the shell
  // rests.
  IsDying = true;
  isSlepp = true;
  PlaceBox({0, 0});
  // Drops any call still waiting, so that the new wait runs its full timeRevival.
  CancelRevival();
  ScheduleRevival();
  NumClick = 2;
}

void ShellEnemy::KickAway(bool towardsPlusX) {
  // Since isSlepp outlasts the kick, a pending revival would pass the test in RevivalTortans and
  // bring the sliding shell out.
  CancelRevival();
  IsDying = false;
  WalkSpeed = WalkSpeedUP;
  Vector3 s = transform().localScale();
  const float size = std::fabs(s.x);
  // A negative x scale walks towards +x: a size of 2 becomes -2 for that way and 2 for the other.
  s.x = towardsPlusX ? -size : size;
  transform().setLocalScale(s);
  if (Body2D* body = _body2D.get()) body->AddForce({towardsPlusX ? ForceKick : -ForceKick, 0}, ForceMode2D::Impulse);
  NumClick = 3;
}

void ShellEnemy::RevivalTortans() {
  if (!isSlepp) return;
  AnimTrigger(DECODED("Shell"), false);
  AnimTrigger(DECODED("Revival"), true);
  // From here a side touch no longer kicks. IsDying stays set until SetRunDefaul.
  isSlepp = false;
  NumClick = 1;
}

void ShellEnemy::SetRunDefaul() {
  NumClick = 1;
  AnimTrigger(DECODED("Revival"), false);
  AnimTrigger(DECODED("Walk"), true);
  IsDying = false;
  // Left at WalkSpeedUP, the walker would still count as a moving shell and knock out whatever
  // victim it met.
  WalkSpeed = defaulWalkspeed;
  PlaceBox({0, 0});
}

void ShellEnemy::StartTotortanss() {
  NumClick = 1;
  IsDying = false;
}

void ShellEnemy::ScheduleRevival() { Invoke(DECODED("RevivalTortans"), timeRevival); }
void ShellEnemy::CancelRevival() { CancelInvoke(DECODED("RevivalTortans")); }

void ShellEnemy::PlaceBox(Vector2 offset) {
  // Every step asks for its box offset through here, so a member that returns false from
  // MovesBox() keeps its box in place throughout.
  if (MovesBox()) SetTriggerOffset(offset);
}

void ShellEnemy::AnimTrigger(const std::string& name, bool set) {
  Animator* a = _animator.get();
  if (!a) return;
  if (set) a->SetTrigger(name);
  else a->ResetTrigger(name);
}

void ShellEnemy::FlagShell() {
  if (Animator* a = _animator.get()) a->SetBool(DECODED("InShell"), true);
}

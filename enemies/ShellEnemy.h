#pragma once
#include "enemies/Enemy.h"

// The shell family: walks like a walker, retreats into its shell when stomped, comes out again
// after a while if left alone, and can be kicked so that the shell slides fast and knocks out the
// enemies it meets. The state machine lives here; each member fills in its differences.
//
//   NumClick 0  flying or hopping form        (IsDying, until the first stomp)
//            1  walking, or reviving           (reviving: IsDying until SetRunDefaul)
//            2  resting shell                  (IsDying, isSlepp)
//            3  moving shell                   (walks at WalkSpeedUP)
class ShellEnemy : public Enemy {
 public:
  static constexpr Vector2 kKickedBoxOffset{14, 0};  // local units
  static constexpr float kFormChangeDelay = 0.2f;
  static constexpr float kDefaultBounce = 2.0f;

  float timeRevival = 4;         // seconds a resting shell waits before it comes out
  float WalkSpeedUP = 0.3f;      // impulse per step of a moving shell
  float defaulWalkspeed = 0.1f;  // the walking impulse to return to; WalkSpeed when created
  float ForceKick = 1;           // horizontal impulse of a kick
  int NumClick = 1;
  bool isSlepp = false;  // a side touch kicks the shell
  float dot = 0;         // up . normal of the last touch report
  float dotLay = 0;      // right . normal of the last touch report

  ShellEnemy() { WalkSpeed = 0.1f; }

  void Kill() override { Die(false); }
  // Starts coming out of the shell; a delayed call timeRevival seconds after the shell stops.
  virtual void RevivalTortans();
  // Walks again; the revival animation calls it when it ends.
  virtual void SetRunDefaul();
  // The flying or hopping form has become a walker; a delayed call after the first stomp.
  void StartTotortanss();

  // A moving shell knocks out what it meets.
  bool movingShell() const { return !IsDying && WalkSpeed == WalkSpeedUP; }

  BL_OPERATIONS_OF(ShellEnemy, Enemy, BL_OP(ShellEnemy, RevivalTortans), BL_OP(ShellEnemy, SetRunDefaul),
                   BL_OP(ShellEnemy, StartTotortanss))

 protected:
  void Awake() override;
  void Walk(float) override { WalkStep(); }
  // E9, where a turn also ends the grace of a kicked shell.
  void WalkStep();
  virtual bool TurnsAtLedges() const { return false; }

  void TagEntered(Collider2D& other, const std::string& tag) override;
  void TouchReported(const KitTriggerHit& hit) override { TouchHero(hit); }
  void ContactMeasured(float d, float dLay) override {
    dot = d;
    dotLay = dLay;
  }
  bool IsHero(const GameObject& other) const override;
  float BounceImpulse() const override { return kDefaultBounce; }
  void Stomped(HeroTarget& hero) override;
  bool SideTouch(HeroTarget& hero) override;
  // A small hero's fatal touch switches the shell's contact area off first.
  void Hurt(HeroTarget& hero) override;

  // ---- The members' differences ----
  virtual bool WakesOnActivation() const { return true; }
  virtual bool ComparesPlainPlayerTag() const { return false; }
  virtual bool MovesBox() const { return true; }  // the trigger box follows the shell
  virtual bool MovesBoxOnSideKick() const { return false; }
  virtual bool IsVictimTag(const std::string& tag) const;
  virtual bool KnocksOutWalkersAlways() const { return false; }  // the "Trundles" special
  virtual void KnockOutSound(const std::string& victimTag);
  virtual void LeaveFirstForm() {}
  virtual void Retreated() {}
  virtual void AfterStomp() {}

  // ---- The state machine's steps ----
  void Retreat();
  void KickFromStomp();
  void StopShell();
  void KickAway(bool towardsPlusX);
  void KnockOut(GameObject& victim, const std::string& tag);
  // Kills a victim of this moving shell and pays the shell's points for it.
  void Floor(Enemy& victim, const std::string& victimTag);
  void ScheduleRevival();
  void CancelRevival();
  // The shell's trigger box, where the member moves it at all.
  void PlaceBox(Vector2 offset);
  void AnimTrigger(const std::string& name, bool set);
  void FlagShell();
};

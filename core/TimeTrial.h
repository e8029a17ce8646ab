#pragma once

// Whether levels are played against the clock, chosen in level selection and kept for this run of the
// program. A trial plays the level as usual; it only adds the run timer and the best run's ghost.
class TimeTrial {
 public:
  static bool On() { return s_on; }
  static void Set(bool on) { s_on = on; }

 private:
  static inline bool s_on = false;
};

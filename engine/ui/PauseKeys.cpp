/*
 * Each frame first settles whether a lost focus still owes a pause, then pays it if play can be
 * paused, and only then looks at the pause button.
 */
#include "engine/ui/PauseKeys.h"

#include "engine/World.h"
#include "engine/input/Input.h"

bool PauseKeys::PlayerActed(const Input& input) {
  const InputFrame& f = input.frame();
  if (f.keysDown.any() || f.padDown != 0) return true;
  // Only a touch that began this frame counts; a finger still resting on the screen does not
  // cancel the owed pause.
  for (int i = 0; i < f.touchCount; ++i)
    if (f.touches[static_cast<size_t>(i)].phase == TouchPhase::Began) return true;
  return false;
}

void PauseKeys::Frame(float) {
  Input& input = world().Service<Input>();
  // Lost and back within one frame (a window manager passing focus round) is no loss.
  if (input.focusLost() && !input.hasFocus()) pauseOwed_ = pauseOnFocusLoss;
  else if (input.focusGained() || PlayerActed(input)) pauseOwed_ = false;

  const bool playing = isPlaying && isPlaying();
  if (playing && pauseOwed_) {
    pauseOwed_ = false;
    if (pause) pause();
    // Leaving here keeps a button press in the same frame from acting a second time.
    return;
  }
  if (!input.GetButtonDown("Pause")) return;
  if (playing) {
    if (pause) pause();
  } else if (isPaused && isPaused() && resume) {
    resume();
  }
}

#pragma once

// Something whose opacity a tween can fade (sprites, widgets).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

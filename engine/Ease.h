#pragma once

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack, InBack, OutBounce };

// Maps progress t in [0, 1] through the easing curve.
float ApplyEase(Ease ease, float t);

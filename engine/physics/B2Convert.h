#pragma once
#include <box2d/b2_math.h>

#include "engine/Vec.h"

// Our vectors and Box2D's, both ways.
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

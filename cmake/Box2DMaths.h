// Forced into each of Box2D's sources (cmake/Box2D.cmake): its sinf, cosf and
// atan2f become the engine's, which give the same bits on every platform.
// The maths headers come first, so that the names are renamed only where
// Box2D calls them.
#pragma once

#include <math.h>

#include <cmath>

#include "engine/core/Maths.h"

#define sinf(angle) ::engine::Maths::Sin(angle)
#define cosf(angle) ::engine::Maths::Cos(angle)
#define atan2f(y, x) ::engine::Maths::Atan2(y, x)

#include "core/OptionalPattern330.glsl"
#include "core/RoundPoint.glsl"

#include "core/OptionalPattern410.glsl"
#include "core/RoundPoint.glsl"

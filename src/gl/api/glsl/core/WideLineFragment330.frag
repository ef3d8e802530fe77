#include "core/OptionalPattern330.glsl"
#include "core/WideLine.glsl"

#include "core/OptionalPattern410.glsl"
#include "core/WideLine.glsl"

#include "core/OptionalPattern330.glsl"
#include "core/WideSegment.glsl"

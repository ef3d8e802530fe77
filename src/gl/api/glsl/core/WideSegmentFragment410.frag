#include "core/OptionalPattern410.glsl"
#include "core/WideSegment.glsl"

#include "shared/GaussKernel.glsl"

uniform sampler2D textureSampler;
in vec2 fTexCoord;
out vec4 resultColor;

// Macros, because textureOffset takes only constant offsets.
#define TAP(offset) textureOffset(textureSampler, fTexCoord, offset)
#define TAPS(k, axis) gaussKernel[k] * (TAP(k * axis) + TAP(-k * axis))
#define GAUSSIAN_SUM(axis) (gaussKernel[0] * TAP(ivec2(0)) + TAPS(1, axis) + TAPS(2, axis) + TAPS(3, axis))

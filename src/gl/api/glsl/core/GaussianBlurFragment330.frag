#include "core/GaussianSum.glsl"

uniform bool bVertical;

void main()
{
    resultColor = bVertical ? GAUSSIAN_SUM(ivec2(0, 1)) : GAUSSIAN_SUM(ivec2(1, 0));
}

#include "core/GaussianSum.glsl"

subroutine vec4 color_t();
subroutine uniform color_t pass;

subroutine(color_t) vec4 passHorizontal()
{
    return GAUSSIAN_SUM(ivec2(1, 0));
}

subroutine(color_t) vec4 passVertical()
{
    return GAUSSIAN_SUM(ivec2(0, 1));
}

void main()
{
    resultColor = pass();
}

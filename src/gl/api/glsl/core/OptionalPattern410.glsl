#include "core/Pattern.glsl"

subroutine void color_t();
subroutine uniform color_t compute;

subroutine(color_t) void computePlain()
{
}

subroutine(color_t) void computeHighlighted()
{
    if (isPatternGap())
        discard;
}

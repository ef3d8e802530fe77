#include "core/Pattern.glsl"

uniform bool bPlain; // despite its name, true means "apply the pattern"

void compute()
{
    if (bPlain && isPatternGap())
        discard;
}

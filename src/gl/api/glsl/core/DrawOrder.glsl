#include "shared/DrawOrderDepth.glsl"

uniform int useDrawOrder;
uniform vec4 uParams;

vec4 zOrder(vec4 position, float orderValue)
{
    if (useDrawOrder > 0)
        position.z = drawOrderDepth(position.z, orderValue, uParams);
    return position;
}

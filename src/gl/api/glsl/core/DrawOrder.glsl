#include "shared/DrawOrderDepth.glsl"

uniform int useDrawOrder;
uniform vec4 uParams;
uniform vec4 uLift;

vec4 zOrder(vec4 position, float orderValue)
{
    if (useDrawOrder > 0)
        position = placeInDrawOrder(position, orderValue, uParams, uLift);
    return position;
}

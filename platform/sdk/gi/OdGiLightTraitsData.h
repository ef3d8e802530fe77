/// One light of a drawing, as a renderer needs it.
#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/ge/OdGePoint3d.h"

struct OdGiLightAttenuation
{
    enum AttenuationType
    {
        kNone = 0,
        kInverseLinear = 1,
        kInverseSquare = 2,
    };
    AttenuationType type = kNone;
};

struct OdGiLightTraitsData
{
    enum LightType
    {
        kDistantLight = 1,
        kPointLight = 2,
        kSpotLight = 3,
    };

    LightType type = kPointLight;
    bool isOn = true;
    OdCmEntityColor color;
    double intensity = 1.0;
    /// Of a point or spot light.
    OdGePoint3d position;
    OdGiLightAttenuation attenuation;
    /// Of a spot light: where it points, and the whole angle of its cone in radians.
    OdGePoint3d target;
    double falloff = 0.0;
    /// Of a distant light: the way that it shines.
    OdGeVector3d direction;
};

/// What a drawable is handed to draw itself with: geometry, traits, and facts about the pass.
#pragma once

#include "sdk/gi/OdGiDeviation.h"
#include "sdk/gi/OdGiGeometry.h"
#include "sdk/gi/OdGiSubEntityTraits.h"

class OdGiContext;
class OdGiPathNode;

enum OdGiRegenType
{
    eOdGiRegenTypeInvalid = 0,
    kOdGiStandardDisplay = 2,
    kOdGiHideOrShadeCommand = 3,
    kOdGiRenderCommand = 4,
    kOdGiForExplode = 5,
    kOdGiForExtents = 7,
};

class OdGiCommonDraw
{
public:
    virtual ~OdGiCommonDraw() = default;

    virtual OdGiRegenType regenType() const = 0;
    /// True when the pass is to stop; long drawables ask now and then.
    virtual bool regenAbort() const = 0;
    virtual bool isDragging() const = 0;
    /// In model space.
    virtual double deviation(OdGiDeviationType type, const OdGePoint3d& point) const = 0;
    virtual OdUInt32 numberOfIsolines() const = 0;

    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    virtual OdGiGeometry& rawGeometry() const = 0;
    /// Never null.
    virtual OdGiContext* context() const = 0;
    /// The innermost drawable being drawn, or null.
    virtual const OdGiPathNode* currentGiPath() const = 0;
};

class OdGiWorldDraw : public OdGiCommonDraw
{
public:
    virtual OdGiWorldGeometry& geometry() const = 0;
};

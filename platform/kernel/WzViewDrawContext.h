#pragma once

#include "sdk/ge/OdGePoint2d.h"
#include "sdk/gs/OdGsView.h"

#include <cstdint>

class CWzVectorizeDevice;
class CWzView;
class CWzViewDrawInfo;
class OdGiDeviation;
class OdGiDrawable;
class OdGiWorldGeometry;

/// What a view hands its drawing pass to. A device makes the context and takes it back afterwards.
/// A pass is AdjustBeforeUpdate, BeginUpdate, ClearBackground, one DrawObject for each drawable, and EndUpdate.
class CWzViewDrawContext
{
public:
    virtual ~CWzViewDrawContext() = default;

    virtual void AdjustBeforeUpdate(CWzVectorizeDevice& device, CWzViewDrawInfo& info, CWzView& view) = 0;
    virtual void BeginUpdate(const CWzViewDrawInfo& info) = 0;
    virtual void DrawObject(const OdGiDrawable* drawable) = 0;
    virtual void EndUpdate() = 0;

    /// The context's own copy of the settings of the running pass, or of the last one. Never null.
    virtual CWzViewDrawInfo* GetViewDrawInfo() = 0;
    virtual const CWzViewDrawInfo* GetViewDrawInfo() const = 0;

    /// Only a context that owns its target has anything to do for these two.
    virtual void ClearBackground(std::uint32_t color) {}
    virtual void SetClipPath(const OdGePoint2dArray& points) {}

    /// Where geometry that belongs to no drawable can be sent during a pass.
    virtual OdGiWorldGeometry* GetGiGeometry() = 0;
    /// Whether geometry is clipped in depth, projected and flattened to output coordinates before it arrives.
    virtual bool UseOdaConveyour() const = 0;
    virtual const OdGiDeviation& GetModelDeviation() const = 0;
    virtual const OdGiDeviation& GetWorldDeviation() const = 0;
    virtual const OdGiDeviation& GetEyeDeviation() const = 0;

    virtual void DrawObjectExt(const OdGiDrawable* drawable) = 0;
    virtual void EnableDepth(bool enable) = 0;
    virtual bool IsDepthEnabled() const = 0;
    virtual void SetRenderMode(OdGsView::RenderMode mode) = 0;
    virtual bool UseDrawOrderCorrector() const = 0;
    virtual void EnableDrawOrderCorrections(bool enable) = 0;
    /// The caller wants drawables to be drawn from the graphics model's cache.
    virtual bool IsGsModelRequested() const = 0;
    virtual void SetGsModelRequested(bool requested) = 0;
    virtual bool IsPlotPreview() const = 0;
    virtual void SetPlotPreview(bool preview) = 0;
    virtual bool IsForTrackers() const = 0;
};

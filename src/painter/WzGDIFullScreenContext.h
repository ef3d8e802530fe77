#pragma once

#include "painter/WzGDIContext.h"

/// The painter context for a painter that covers a whole device, of which the view is only a part. It places the view
/// itself, never clears, and leaves the painter as it found it.
class WZRENDER_EXPORT CWzGDIFullScreenContext : public CWzGDIContext
{
public:
    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    void ClearBackground(std::uint32_t) override {}
    /// Replaces the painter's clip by a polygon; no points change nothing.
    void SetClipPath(const OdGePoint2dArray& points) override;
};

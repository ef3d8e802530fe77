#pragma once

#include "views/traits/WzGsLineTypeCache.h"

class CWzGLImplCommon;
class CWzGLImplCoreProfile;
struct CWzIndexedVertexData;

/// Dashes lines on the GPU: it generates a program for each linetype in use, and between BeginLineType and
/// EndLineType has the layer draw with it. Owned by the layer, whose shader manager owns the programs.
class WZRENDER_EXPORT CWzGLLineTypeCache : public CWzGsLineTypeCache
{
public:
    void BeginLineType(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request,
                       double scale) override;
    void EndLineType() override;

    /// Hands the layer what the pattern needs for each vertex of the lines about to be drawn, until ResetArrays.
    virtual bool DrawLineType(const CWzIndexedVertexData& lines, bool continuous) = 0;
    virtual bool IsShaderBased() const = 0;

protected:
    explicit CWzGLLineTypeCache(CWzGLImplCommon* layer) : m_layer(layer) {}

private:
    CWzGLImplCommon* const m_layer;
};

class WZRENDER_EXPORT CWzGLLineTypeCacheCore : public CWzGLLineTypeCache
{
public:
    explicit CWzGLLineTypeCacheCore(CWzGLImplCoreProfile* layer);

    /// A continuous pattern needs line strips.
    bool DrawLineType(const CWzIndexedVertexData& lines, bool continuous) override;
    bool IsShaderBased() const override { return true; }

protected:
    bool CanDrawPattern(const CWzLineTypePattern& pattern, const CWzGsTraitsCalculator& traits,
                        const CWzPolylineLinetypeRequest& request) const override;

private:
    CWzGLImplCoreProfile* const m_coreLayer;
};

/// The core-profile programs that can turn draw order into depth: plain geometry, wide lines, round points and the
/// looks of highlights.
#pragma once

#include "gl/api/programs/WzGLShaderProgramCommonCore.h"
#include "gl/api/programs/WzGLUniformGroups.h"

#include <optional>

class CWzGL2DOptimizedProgramCore : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::Optimized2DCore;

    explicit CWzGL2DOptimizedProgramCore(CWzGLShaderManagerCoreProfile* manager, WzGLShaderId id = kId)
        : CWzGLShaderProgramCommonCore(manager, id)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    bool SupportsDrawOrder() const final { return true; }
    virtual void StopDrawOrder() { SetUniform(m_useDrawOrder, false); }

protected:
    void QueryUniformLocations() override;

private:
    CWzGLDrawOrderUniform m_rule;
    TWzGLCachedUniform<bool> m_useDrawOrder;
};

/// The base of the programs that stipple what they draw while the polygon stipple is on.
class CWzGLPatternedProgramCore : public CWzGL2DOptimizedProgramCore
{
public:
    bool Setup(CWzGL* layer) override;

protected:
    using CWzGL2DOptimizedProgramCore::CWzGL2DOptimizedProgramCore;
    void QueryUniformLocations() override;

private:
    GLint m_patternSampler = -1;
    CWzGLFragmentSwitch m_usePattern;
};

/// Round points.
class CWzGLSizedPointsProgramCore : public CWzGLPatternedProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::SizedPointsCore;

    explicit CWzGLSizedPointsProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLPatternedProgramCore(manager, kId)
    {
    }

    bool Init() override;
    Primitives GetPrimitiveClass() const override { return Primitives::Points; }
};

/// Wide lines that end flat at their vertices.
class CWzGLLineWeightLinesProgramCore : public CWzGLPatternedProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::LineWeightLinesCore;

    explicit CWzGLLineWeightLinesProgramCore(CWzGLShaderManagerCoreProfile* manager, WzGLShaderId id = kId)
        : CWzGLPatternedProgramCore(manager, id)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    Primitives GetPrimitiveClass() const override { return Primitives::Lines; }

protected:
    void QueryUniformLocations() override;

private:
    CWzGLViewportUniforms m_viewport;
    GLint m_lineWidth = -1;
};

/// Keeps the polygon offset off while a program is current, so that it does not push that program's lines back.
class CWzGLPolygonOffsetSuspension
{
public:
    /// May be repeated; what End restores is what the first call found.
    void Begin(CWzGLImplCoreProfile& layer);
    void End(CWzGLImplCoreProfile& layer);

private:
    std::optional<bool> m_wasOn;
};

/// Wide lines with round caps.
class CWzGLLineWeightSegmentsProgramCore : public CWzGLLineWeightLinesProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::LineWeightSegmentsCore;

    explicit CWzGLLineWeightSegmentsProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLLineWeightLinesProgramCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    bool Leave(CWzGL* layer, CWzGLShaderProgramCommon* next) override;

private:
    CWzGLPolygonOffsetSuspension m_offset;
};

/// Triangles in one colour, grown by a border, for the blurred highlight.
class CWzGLBorderedTrianglesProgramCore : public CWzGL2DOptimizedProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::BorderedTriangles;

    explicit CWzGLBorderedTrianglesProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGL2DOptimizedProgramCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    Primitives GetPrimitiveClass() const override { return Primitives::Triangles; }

protected:
    void QueryUniformLocations() override;

private:
    CWzGLBorderUniforms m_border;
};

/// Stands in for the polygon stipple.
class CWzGLTriangleHighlighterProgramCore : public CWzGL2DOptimizedProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::TriangleHighlighterCore;

    explicit CWzGLTriangleHighlighterProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGL2DOptimizedProgramCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    Primitives GetPrimitiveClass() const override { return Primitives::Triangles; }

protected:
    void QueryUniformLocations() override;

private:
    GLint m_patternSampler = -1;
};

/// Stands in for the line stipple.
class CWzGLDashedLineHighlighter : public CWzGL2DOptimizedProgramCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::DashedLineHighlighterCore;

    explicit CWzGLDashedLineHighlighter(CWzGLShaderManagerCoreProfile* manager)
        : CWzGL2DOptimizedProgramCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
    bool Leave(CWzGL* layer, CWzGLShaderProgramCommon* next) override;
    Primitives GetPrimitiveClass() const override { return Primitives::Lines; }

protected:
    void QueryUniformLocations() override;

private:
    GLint m_viewportMatrix = -1;
    GLint m_patternSampler = -1;
    GLint m_factor = -1;
    CWzGLPolygonOffsetSuspension m_offset;
};

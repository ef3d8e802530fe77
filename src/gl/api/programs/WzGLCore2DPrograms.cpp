/*
 * Defines the core profile programs for flat drawing: plain and patterned colour, round points,
 * wide lines, bordered triangles and highlighting. They form a chain of classes in which each
 * QueryUniformLocations and Setup calls its base first and then adds its own uniforms, so a change
 * in a base reaches all programs below it. Init names the stages to build, Setup sends the layer's
 * current traits, and two of the line programs also suspend polygon offset in Setup and give it
 * back in Leave.
 */
#include "gl/api/programs/WzGLCore2DPrograms.h"

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "sdk/ge/OdGeMatrix3d.h"

namespace
{
constexpr const char* kVertex2D = "core/Vertex2D.vert";
}

bool CWzGL2DOptimizedProgramCore::Init()
{
    return Build({.vertex = kVertex2D, .fragment = "core/ColorPassFragment.frag"});
}

void CWzGL2DOptimizedProgramCore::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_rule.Query(*this, "uParams", "uLift");
    m_useDrawOrder.location = GetUniformLocation("useDrawOrder");
}

bool CWzGL2DOptimizedProgramCore::Setup(CWzGL* layer)
{
    CWzGLShaderProgramCommonCore::Setup(layer);
    m_rule.Send(*this, *layer);
    // Read again at each Setup, so draw order can be switched without building the program anew.
    SetUniform(m_useDrawOrder, m_manager->IsDrawOrderEnabled());
    return true;
}

void CWzGLPatternedProgramCore::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_patternSampler = GetUniformLocation("patternSampler");
    m_usePattern.Query(*this, "bPlain", "computePlain", "computeHighlighted");
}

// The pattern texture is fetched and bound only while stippling is on. The switch is sent either
// way, because uniforms keep their values and the program would otherwise go on with the choice of
// its last use.
bool CWzGLPatternedProgramCore::Setup(CWzGL* layer)
{
    CWzGL2DOptimizedProgramCore::Setup(layer);
    const CWzGLTraits& traits = layer->GetTraits();
    if (traits.polygonStippleOn)
        BindSampler(m_patternSampler, GetCoreManager()->GetPolygonPatternTexture(traits.polygonStippleMask.data()));
    m_usePattern.Send(*this, traits.polygonStippleOn);
    return true;
}

bool CWzGLSizedPointsProgramCore::Init()
{
    // The fragment stage comes in two forms, and the one with subroutines is taken only where they
    // are available.
    return Build(
        {.vertex = kVertex2D,
         .fragment = HasSubroutines() ? "core/RoundPointFragment410.frag" : "core/RoundPointFragment330.frag"});
}

bool CWzGLLineWeightLinesProgramCore::Init()
{
    return Build({kVertex2D, "core/WideLineGeometry.geom",
                  HasSubroutines() ? "core/WideLineFragment410.frag" : "core/WideLineFragment330.frag"});
}

void CWzGLLineWeightLinesProgramCore::QueryUniformLocations()
{
    CWzGLPatternedProgramCore::QueryUniformLocations();
    m_viewport.Query(*this);
    m_lineWidth = GetUniformLocation("lineWidth");
}

// The width comes from the traits, so a changed width reaches the shader only when Setup runs
// again.
bool CWzGLLineWeightLinesProgramCore::Setup(CWzGL* layer)
{
    CWzGLPatternedProgramCore::Setup(layer);
    SetUniform(m_lineWidth, layer->GetTraits().lineWidth);
    m_viewport.Send(*this, *layer);
    return true;
}

void CWzGLPolygonOffsetSuspension::Begin(CWzGLImplCoreProfile& layer)
{
    // Tests whether a state has been recorded, not whether the offset was on. If Setup runs twice
    // before Leave, the second Begin keeps the first record, even a recorded false, instead of
    // taking the state anew.
    if (!m_wasOn)
        m_wasOn = layer.GetTraits().polygonOffsetOn;
    layer.UpdatePolygonOffset(true);
}

void CWzGLPolygonOffsetSuspension::End(CWzGLImplCoreProfile& layer)
{
    // The argument is the opposite of the recorded state: an offset that was on gives false and
    // ends the suspension, while one that was off gives true, as Begin did. Without a Begin it
    // counts as off.
    layer.UpdatePolygonOffset(!m_wasOn.value_or(false));
    m_wasOn.reset();
}

bool CWzGLLineWeightSegmentsProgramCore::Init()
{
    return Build({kVertex2D, "core/WideSegmentGeometry.geom",
                  HasSubroutines() ? "core/WideSegmentFragment410.frag" : "core/WideSegmentFragment330.frag"});
}

bool CWzGLLineWeightSegmentsProgramCore::Setup(CWzGL* layer)
{
    CWzGLLineWeightLinesProgramCore::Setup(layer);
    m_offset.Begin(*GetCoreLayer());
    return true;
}

// Must follow Setup before another program draws, or polygon offset would stay suspended for it.
// Clearing the record also lets the next Setup take a fresh one.
bool CWzGLLineWeightSegmentsProgramCore::Leave(CWzGL*, CWzGLShaderProgramCommon*)
{
    m_offset.End(*GetCoreLayer());
    return true;
}

bool CWzGLBorderedTrianglesProgramCore::Init()
{
    return Build({kVertex2D, "core/BorderedTrianglesGeometry.geom", "core/OverrideColorFragment.frag"});
}

void CWzGLBorderedTrianglesProgramCore::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_border.Query(*this);
}

bool CWzGLBorderedTrianglesProgramCore::Setup(CWzGL* layer)
{
    CWzGL2DOptimizedProgramCore::Setup(layer);
    m_border.Send(*this, *layer);
    return true;
}

bool CWzGLTriangleHighlighterProgramCore::Init()
{
    return Build({.vertex = kVertex2D, .fragment = "core/TriangleHighlightFragment.frag"});
}

void CWzGLTriangleHighlighterProgramCore::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_patternSampler = GetUniformLocation("patternSampler");
}

// Unlike the patterned programs, this binds the stipple mask whether or not polygon stippling is
// on, since the highlight is always drawn with it.
bool CWzGLTriangleHighlighterProgramCore::Setup(CWzGL* layer)
{
    CWzGL2DOptimizedProgramCore::Setup(layer);
    BindSampler(m_patternSampler,
                GetCoreManager()->GetPolygonPatternTexture(layer->GetTraits().polygonStippleMask.data()));
    return true;
}

bool CWzGLDashedLineHighlighter::Init()
{
    return Build({kVertex2D, "core/DashedLineGeometry.geom", "core/DashedLineFragment.frag"});
}

void CWzGLDashedLineHighlighter::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_viewportMatrix = GetUniformLocation("viewportMatrix");
    m_patternSampler = GetUniformLocation("patternSampler");
    m_factor = GetUniformLocation("factor");
}

bool CWzGLDashedLineHighlighter::Setup(CWzGL* layer)
{
    CWzGL2DOptimizedProgramCore::Setup(layer);
    // With no draw context the matrix is not sent, and the program keeps the one from an earlier
    // Setup.
    if (const IWzGLDrawClient* context = layer->GetDrawContext())
        SetUniform(m_viewportMatrix, context->GetGlViewportMatrix(layer->GetDrawInfo()), false);
    SetUniform(m_factor, float(layer->GetTraits().lineStippleFactor));
    BindSampler(m_patternSampler, GetCoreManager()->GetLinePatternTexture(layer->GetTraits().lineStipplePattern));
    // Paired with the End in Leave, as for the wide segments.
    m_offset.Begin(*GetCoreLayer());
    return true;
}

bool CWzGLDashedLineHighlighter::Leave(CWzGL*, CWzGLShaderProgramCommon*)
{
    m_offset.End(*GetCoreLayer());
    return true;
}

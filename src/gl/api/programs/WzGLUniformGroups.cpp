/*
 * Copies draw order, viewport, border and image state from a layer into shader uniforms. The Query
 * methods look locations up in a linked program, and the Send methods later write to those
 * locations, so Query has to run first for that program. Values come from the layer's traits, the
 * global settings and the draw context; without a draw context the values that depend on it are
 * not sent and the uniforms keep what they had. The border group contains the viewport group and
 * passes both calls on to it.
 */
#include "gl/api/programs/WzGLUniformGroups.h"

#include "gl/api/WzGL.h"
#include "gl/api/WzGLDrawClient.h"
#include "kernel/WzSettings.h"
#include "kernel/WzViewDrawInfo.h"

#include <algorithm>
#include <cfloat>

namespace
{

/// A view without clip planes has them at a depth that no float can hold.
float ToFiniteFloat(double value)
{
    // A double beyond the range of float has no defined conversion, so the clamp has to come
    // before the cast: 1e300 becomes FLT_MAX.
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

/// From 0..100, where 50 changes nothing, to -1..1.
float SignedFraction(double percent)
{
    // 50 gives 0, 75 gives (75 - 50) / 50 = 0.5 and 0 gives -1. Nothing is clamped, so 150 would
    // give 2.
    constexpr double kNeutralPercent = 50.0;
    return float((percent - kNeutralPercent) / kNeutralPercent);
}

CWzGLVector4 LiftOf(const CWzGLDrawOrder& order)
{
    const auto& [x, y, z, w] = order.lift;
    return {float(x), float(y), float(z), float(w)};
}

} // namespace

void CWzGLDrawOrderUniform::Send(CWzGLShaderProgramCommon& program, const CWzGL& layer)
{
    const IWzGLDrawClient* context = layer.GetDrawContext();
    if (!context)
        return;
    const CWzGLDrawOrder order = context->CurrentDrawOrder();
    const CWzViewDrawInfo* info = context->CurrentDrawInfo();
    // The scale goes out as its reciprocal, so a scale of 4 is sent as 0.25, and it must not be 0.
    // A draw context has to come with a draw info, which is used here without a check.
    program.SetUniform(m_rule, CWzGLVector4{float(order.offset), float(1.0 / order.scale),
                                            ToFiniteFloat(info->GetFrontClip()), ToFiniteFloat(info->GetBackClip())});
    program.SetUniform(m_lift, LiftOf(order));
}

void CWzGLViewportUniforms::Query(const CWzGLShaderProgramCommon& program)
{
    m_matrix = program.GetUniformLocation("viewportMatrix");
    m_inverse = program.GetUniformLocation("viewportMatrixInverse");
}

void CWzGLViewportUniforms::Send(CWzGLShaderProgramCommon& program, const CWzGL& layer) const
{
    if (!layer.GetDrawContext())
        return;
    const OdGeMatrix3d viewport = layer.GetDrawContext()->GetGlViewportMatrix(layer.GetDrawInfo());
    const auto a = float(viewport.entry[0][0]);
    const auto b = float(viewport.entry[0][1]);
    const auto c = float(viewport.entry[1][0]);
    const auto d = float(viewport.entry[1][1]);
    // Only the upper left 2x2 block is used, and it has to be invertible. With a = 400, d = 300
    // and b = c = 0 the determinant is 120000, and the inverse has 300 / 120000 = 0.0025 and 400 /
    // 120000 = 0.0033 on its diagonal.
    const float determinant = a * d - c * b;
    program.SetUniformMatrix2(m_matrix, {a, b, c, d});
    program.SetUniformMatrix2(m_inverse, {d / determinant, -b / determinant, -c / determinant, a / determinant});
}

void CWzGLBorderUniforms::Query(const CWzGLShaderProgramCommon& program)
{
    m_viewport.Query(program);
    m_thickness = program.GetUniformLocation("borderThickness");
    m_colour = program.GetUniformLocation("overrideColor");
}

void CWzGLBorderUniforms::Send(CWzGLShaderProgramCommon& program, const CWzGL& layer) const
{
    constexpr double kExtraBorderPixels = 2.0;
    m_viewport.Send(program, layer);
    program.SetUniform(m_thickness, float(WzSettings().blurHighlightLineweightShift + kExtraBorderPixels));
    program.SetUniform(m_colour, wzUnpackRGBA(wzOpaque(*layer.GetCurrentColor())));
}

void CWzGLImageUniforms::Query(const CWzGLShaderProgramCommon& program)
{
    m_sampler = program.GetUniformLocation("texture1");
    m_useOrder = program.GetUniformLocation("useOrder");
    m_depth = program.GetUniformLocation("z_order");
    m_lift = program.GetUniformLocation("lift");
}

void CWzGLImageUniforms::SendForColour(CWzGLShaderProgramCommon& program, CWzGL& layer) const
{
    Send(program, layer, SignedFraction(layer.GetTraits().imageContrast));
}

void CWzGLImageUniforms::SendForMonochrome(CWzGLShaderProgramCommon& program, CWzGL& layer) const
{
    // Contrast goes out here as it is stored: 50 stays 50, while the colour variant turns it into
    // 0.
    Send(program, layer, layer.GetTraits().imageContrast);
    program.SetUniform(program.GetLocations().alphaGate, layer.GetTraits().imageAlphaReference);
}

void CWzGLImageUniforms::Send(CWzGLShaderProgramCommon& program, CWzGL& layer, float contrast) const
{
    const CWzGLTraits& traits = layer.GetTraits();
    const CWzGLShaderProgramCommon::Locations& locations = program.GetLocations();
    layer.glActiveTexture(GL_TEXTURE0);
    // A sampler takes the index of a texture unit and not its enum, so 0 matches GL_TEXTURE0.
    program.SetUniform(m_sampler, 0);
    program.SetUniform(locations.transparency, traits.imageTransparency);
    program.SetUniform(locations.objectAlpha, traits.imageOpacity);
    // Brightness is centred on 50 and fade starts at 0, so 25 is sent as -0.5 for the first and as
    // 0.25 for the second.
    program.SetUniform(locations.imageOptions, SignedFraction(traits.imageBrightness), contrast,
                       float(traits.imageFade / 100.0));

    const IWzGLDrawClient* context = layer.GetDrawContext();
    if (!context)
        return;
    const CWzGLDrawOrder order = context->CurrentDrawOrder();
    program.SetUniform(locations.backColor, wzUnpackRGBA(context->CurrentDrawInfo()->GetBackground()));
    program.SetUniform(m_useOrder, order.enabled);
    // With draw order off, the order's own depth is not read and 1 is sent.
    program.SetUniform(m_depth, order.enabled ? float(order.Depth()) : 1.0f);
    program.SetUniform(m_lift, LiftOf(order));
}

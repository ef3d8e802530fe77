// The render mode, and the lights of the shaded ones.

#include "gl/context/WzGLContextScopes.h"
#include "gl/context/WzGLMaterialApplier.h"
#include "kernel/WzColor.h"
#include "sdk/gs/OdGsLight.h"
#include "sdk/rx/OdRxIterator.h"

#include <QtMath>

namespace
{
constexpr float kBlack[] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kWhite[] = {1.0f, 1.0f, 1.0f, 1.0f};
/// The cone angle by which GL knows a light that shines all round.
constexpr float kNoSpotCutoff = 180.0f;

// Positions are directions, not places: SetBuiltInLights normalises x, y, z and passes w as 0, so
// only the direction counts. The two brightness values add up to 1.
struct BuiltInLight
{
    double x, y, z; ///< Toward the light, in eye coordinates.
    float brightness;
};
/// They take the first light indices, whether they shine or not.
constexpr BuiltInLight kBuiltInLights[] = {{-1.0, 1.0, 1.0, 0.6f}, {2.0, -1.0, 1.0, 0.4f}};
constexpr unsigned kBuiltInLightCount = std::size(kBuiltInLights);

// OpenGL reads w = 0 as a direction, which translation leaves alone, and w = 1 as a point.
CWzGLVector4 Homogeneous(const OdGeVector3d& vector, float w)
{
    return {float(vector.x), float(vector.y), float(vector.z), w};
}

CWzGLVector4 DiffuseColor(const OdGiLightTraitsData& light, const CWzViewDrawInfo& info)
{
    const OdCmEntityColor& color = light.color;
    const auto [red, green, blue, alpha] = wzUnpackRGBA(color.colorMethod() == OdCmEntityColor::kByACI
                                                            ? info.GetColor(color.colorIndex())
                                                            : wzColorWord(color.red(), color.green(), color.blue()));
    // An intensity of zero or less would divide by zero or turn the colour negative, so the colour
    // then stays as it is.
    const float divisor = float(light.intensity) > 0.0f ? float(light.intensity) : 1.0f;
    return {red / divisor, green / divisor, blue / divisor, 1.0f};
}
} // namespace

void CWzGLContext::SetRenderMode(OdGsView::RenderMode mode)
{
    if (!m_api)
        return;
    // The test relies on the order of the enumerators: modes that come after hidden line are lit,
    // the rest are not.
    if (mode > OdGsView::kHiddenLine)
    {
        UpdateLights();
        m_api->EnableLighting();
    }
    else
    {
        m_api->DisableLighting();
    }

    // Per-vertex normals are bound in these same two modes by CreateVertexData, so both tests have
    // to change together.
    if (mode == OdGsView::kGouraudShaded || mode == OdGsView::kGouraudShadedWithWireframe)
        m_api->SetSmoothShading();
    else
        m_api->SetFlatShading();
    m_api->UpdateStencilMode(GetViewDrawInfo());
}

void CWzGLContext::InitLights(OdRxIterator* lights)
{
    if (!m_api)
        return;
    GetTraits().lights.clear();
    for (; lights && !lights->done(); lights->next())
        GetTraits().lights.push_back(OdGsLightPtr(lights->object()));
}

// Lights wait in the queue until the next UpdateLights in a shaded mode. Types outside the range
// from distant to spot are dropped here.
void CWzGLContext::AddLight(const OdGiLightTraitsData& light)
{
    if (light.type >= OdGiLightTraitsData::kDistantLight && light.type <= OdGiLightTraitsData::kSpotLight)
        m_pendingLights.push_back(light);
}

void CWzGLContext::UpdateLights()
{
    // Counts only lights that were added, not the built-in ones. SetLightTraits derives the next
    // free index from it, so it restarts before lights are set.
    GetTraits().lightCount = 0;
    if (IsShaded())
    {
        // The layer keeps a light until it is switched off, and places it by the model-view matrix.
        for (unsigned index = 0; index < m_api->GetMaxLights(); ++index)
            m_api->DisableLight(int(index));
        m_api->LoadModelViewMatrix(nullptr);

        if (m_pendingLights.empty())
            SetBuiltInLights();
        // The exchange empties the queue, so each added light is used for one update. If none is
        // added before the next one, the built-in lights shine again.
        for (const OdGiLightTraitsData& light : std::exchange(m_pendingLights, {}))
            SetLightTraits(light);
    }

    // Runs in unshaded modes too, so the material, emission and light model start from the same
    // state whichever mode is chosen.
    m_materialApplier->Apply({}, 0);
    m_api->SetMaterialColor(GL_EMISSION, kBlack);
    m_api->SetDefaultLightModel();
}

void CWzGLContext::SetBuiltInLights()
{
    int index = 0;
    for (const auto& [x, y, z, brightness] : kBuiltInLights)
    {
        const float diffuse[] = {brightness, brightness, brightness, 1.0f};
        m_api->SetLight(index++, Homogeneous(OdGeVector3d(x, y, z).normal(), 0.0f).data(), diffuse, kBlack, kWhite,
                        nullptr, kNoSpotCutoff);
    }
}

void CWzGLContext::SetLightTraits(const OdGiLightTraitsData& light)
{
    // With two built-in lights, the first added light gets index 2. If the layer offers 8 lights,
    // six fit and further ones are skipped without being counted.
    const unsigned index = kBuiltInLightCount + GetTraits().lightCount;
    if (index >= m_api->GetMaxLights())
        return;
    ++GetTraits().lightCount;

    const bool isDistant = light.type == OdGiLightTraitsData::kDistantLight;
    const bool isSpot = light.type == OdGiLightTraitsData::kSpotLight;
    // Attenuation is addressed by the GL enumerant, SetLight below by the plain index. A distant
    // light has no distance to fade over.
    if (!isDistant)
        SetAttenuation(GL_LIGHT0 + index, light.attenuation, light.intensity);
    // GL wants the direction toward the light, while the traits hold the one in which it shines:
    // (0, 0, -2) becomes (0, 0, 1, 0).
    const CWzGLVector4 position =
        isDistant ? Homogeneous(-light.direction.normal(), 0.0f) : Homogeneous(light.position.asVector(), 1.0f);
    const CWzGLVector4 spotDirection = Homogeneous((light.target - light.position).normal(), 0.0f);
    // GL measures the cutoff from the axis to the edge of the cone, hence half the full angle: a
    // falloff of pi/2 gives 45 degrees.
    m_api->SetLight(int(index), position.data(), DiffuseColor(light, *GetViewDrawInfo()).data(), kBlack, kWhite,
                    isSpot ? spotDirection.data() : nullptr,
                    isSpot ? float(qRadiansToDegrees(light.falloff / 2)) : kNoSpotCutoff);
}

void CWzGLContext::SetAttenuation(GLenum light, const OdGiLightAttenuation& attenuation, double intensity)
{
    const bool isLinear = attenuation.type == OdGiLightAttenuation::kInverseLinear;
    if (!isLinear && attenuation.type != OdGiLightAttenuation::kInverseSquare)
        return;
    // The constant term has to go, or it would add to the chosen one. With intensity 4 and linear
    // fading the factor is 1 / (0.25 * distance), which is 1 at distance 4.
    m_api->SetLightAttenuation(light, GL_CONSTANT_ATTENUATION, 0.0f);
    m_api->SetLightAttenuation(light, isLinear ? GL_LINEAR_ATTENUATION : GL_QUADRATIC_ATTENUATION,
                               float(1.0 / intensity));
}

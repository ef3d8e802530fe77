/*
 * Builds line-dashing programs around fragment shader text handed in by the caller, and rereads
 * the linetype from the layer at each Setup. One program has a geometry stage and takes lengths in
 * linetype units; the other takes ready coordinates from a vertex attribute and counts in whole
 * patterns.
 */
#include "gl/api/programs/WzGLCoreLineTypePrograms.h"

#include "gl/api/layers/WzGLImplCoreProfile.h"

namespace
{

// Used to bind the location before linking and to look it up afterwards, so it must match the name
// in the vertex shader.
constexpr const char* kCoordinatesAttribute = "vLtCoords";

} // namespace

void CWzGLLineTypeProgramCore::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_patternLength = GetUniformLocation("patternLength");
    m_scale = GetUniformLocation("scale");
}

CWzGLLinePatternState CWzGLLineTypeProgramCore::CurrentPattern() const
{
    CWzGLLinePatternState pattern;
    GetCoreLayer()->GetLinePatternState(pattern);
    return pattern;
}

void CWzGLLineTypeProgramCore::SendPattern(const CWzGLLinePatternState& pattern, float unit)
{
    // A pattern length of 12 goes out as 12 with unit 1, and as 1 with unit 12. The unit must not
    // be zero.
    SetUniform(m_patternLength, pattern.patternLength / unit);
    SetUniform(m_scale, pattern.scale);
}

bool CWzGLLinearLineTypeProgramCore::InitWithFragmentSource(const std::string& source)
{
    return Build({.vertex = "core/LineTypeVertex.vert", .geometry = "core/LineTypeGeometry.geom"}, source);
}

void CWzGLLinearLineTypeProgramCore::QueryUniformLocations()
{
    CWzGLLineTypeProgramCore::QueryUniformLocations();
    m_firstDashLength = GetUniformLocation("firstDashLen");
}

bool CWzGLLinearLineTypeProgramCore::Setup(CWzGL* layer)
{
    CWzGLLineTypeProgramCore::Setup(layer);
    const CWzGLLinePatternState pattern = CurrentPattern();
    SendPattern(pattern, 1.0f);
    SetUniform(m_firstDashLength, pattern.firstDashLength);
    return true;
}

bool CWzGLLinearPLineGenProgramCore::InitWithFragmentSource(const std::string& source)
{
    return Build({.vertex = "core/PLineGenVertex.vert"}, source);
}

// A bound location takes effect at the next link, so this has to run before the program is linked.
void CWzGLLinearPLineGenProgramCore::BindAttributeLocations()
{
    CWzGLLineTypeProgramCore::BindAttributeLocations();
    // Left to itself the linker may choose the normal's location, which the layer switches on and off.
    m_layer->glBindAttribLocation(GetProgramId(), kFirstFreeLocation, kCoordinatesAttribute);
}

void CWzGLLinearPLineGenProgramCore::QueryUniformLocations()
{
    CWzGLLineTypeProgramCore::QueryUniformLocations();
    m_coordinates = GetAttribLocation(kCoordinatesAttribute);
}

bool CWzGLLinearPLineGenProgramCore::Setup(CWzGL* layer)
{
    CWzGLLineTypeProgramCore::Setup(layer);
    const CWzGLLinePatternState pattern = CurrentPattern();
    // The pattern is its own unit here, so the length sent is 1.
    SendPattern(pattern, pattern.patternLength);
    return true;
}

std::optional<CWzGLAttributeDesc> CWzGLLinearPLineGenProgramCore::GetAttributeArray(const char*) const
{
    // The location is -1 until the lookup has run, or if the linker dropped the attribute; cast to
    // GLuint it would become a huge index.
    if (m_coordinates < 0)
        return std::nullopt;
    return CWzGLAttributeDesc{.kind = GLuint(m_coordinates), .components = 2};
}

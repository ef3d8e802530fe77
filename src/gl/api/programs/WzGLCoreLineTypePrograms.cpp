#include "gl/api/programs/WzGLCoreLineTypePrograms.h"

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"

namespace
{

constexpr const char* kCoordinatesAttribute = "vLtCoords";

/// Makes a dot about 2.4 pixels long, until a pixel is as long as a unit of the linetype.
double HalfDotLength(double pixelLength)
{
    constexpr double kHalfDotPixels = 1.2;
    constexpr double kZoomedOutHalfDot = 0.71;
    return pixelLength < 1.0 ? kHalfDotPixels * pixelLength : kZoomedOutHalfDot;
}

} // namespace

void CWzGLLineTypeProgramCore::QueryUniformLocations()
{
    CWzGL2DOptimizedProgramCore::QueryUniformLocations();
    m_patternLength = GetUniformLocation("patternLength");
    m_scale = GetUniformLocation("scale");
    m_halfDotLength = GetUniformLocation("halfScaledPixelSize");
}

CWzGLLinePatternState CWzGLLineTypeProgramCore::CurrentPattern() const
{
    CWzGLLinePatternState pattern;
    GetCoreLayer()->GetLinePatternState(pattern);
    return pattern;
}

void CWzGLLineTypeProgramCore::SendPattern(const CWzGLLinePatternState& pattern, float unit)
{
    SetUniform(m_patternLength, pattern.patternLength / unit);
    SetUniform(m_scale, pattern.scale);
    if (m_halfDotLength >= 0 && m_layer->GetDrawContext())
        SetUniform(m_halfDotLength,
                   float(HalfDotLength(m_layer->GetDrawContext()->CurrentPixelSize() / pattern.scale) / unit));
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
    SendPattern(pattern, pattern.patternLength);
    return true;
}

std::optional<CWzGLAttributeDesc> CWzGLLinearPLineGenProgramCore::GetAttributeArray(const char*) const
{
    if (m_coordinates < 0)
        return std::nullopt;
    return CWzGLAttributeDesc{.kind = GLuint(m_coordinates), .components = 2};
}

#include "gl/api/linetypes/WzGLLineTypeCache.h"

#include "common/WzIndexedVertexData.h"
#include "gl/api/WzGLDrawClient.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManager.h"
#include "gl/api/shaders/WzGLShaderProgramCommon.h"
#include "kernel/WzSettings.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/gi/conveyor/OdGiLinetyper.h"
#include "views/context/WzGsViewGate.h"
#include "views/traits/WzGiSubEntityTraitsData.h"
#include "views/traits/WzGsTraitsCalculator.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace
{

constexpr int kWidePenPixels = 2;
/// The shader sums a term for each dash at every fragment, in one expression that the driver's compiler follows
/// term by term; a linetype of more dashes than this is dashed by the vectorizer instead.
constexpr std::size_t kMostShaderDashes = 64;

constexpr const char* kShaderInputs = "#version 330\nin float fPatternCoord;\nin float fReverseCoord;\n";
// A dash lights the fragments whose stretches of the line meet it, as a line from its start to its end would, and a
// dot the one fragment whose stretch holds it, as a point would: d is half the step of the pattern coordinate from
// one fragment to the next along the line's major axis, which the derivatives give. Each stretch is half open and
// is shifted a little towards the end of the pattern, so that an end midway between two fragments lights the later of
// them however the coordinates round; and it wraps around the end of the pattern, so that a dash or dot at its start
// is whole.
constexpr const char* kShaderOpening = "in vec4 fColor;\nout vec4 resultColor;\nuniform float patternLength;\n"
                                       "const float kMidwayShift = 0.125;\n"
                                       "float inked(float start, float end, float d)\n{\n"
                                       "    return 1.0 - step(end - start + 2.0 * d, "
                                       "mod(fPatternCoord - start + (1.0 - kMidwayShift) * d, patternLength));\n}\n"
                                       "void main()\n{\n"
                                       "    vec2 g = abs(vec2(dFdx(fPatternCoord), dFdy(fPatternCoord)));\n"
                                       "    float d = 0.5 * dot(g, g) / max(max(g.x, g.y), 1e-20);\n"
                                       "    float res = 0.0";
constexpr const char* kShaderClosing = "    if ( (res < 0.2) && (fPatternCoord >= 0.0) && (fReverseCoord >= 0.0) )\n"
                                       "        discard;\n    resultColor = fColor;\n}\n";

/// The shader and its uniforms hold the pattern in floats; a literal beyond them would not compile.
bool FitsAFloat(double value)
{
    return std::abs(value) <= double(std::numeric_limits<float>::max());
}

/// Six decimals after a point, whatever the C locale.
std::string Literal(double value)
{
    return QByteArray::number(double(float(value)), 'f', 6).toStdString();
}

/// A shader that sums one term for each dash and dot, and discards the fragments that lie in none.
std::string GenerateFragmentSource(const CWzLineTypeKey& key, const CWzLineTypePattern& pattern, double dotLength)
{
    std::string source = std::string(kShaderInputs) + kShaderOpening;
    const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::cast(key.linetypeId.openObject().get());
    const double unit = key.continuous && pattern.dashSum > 0.0 ? pattern.dashSum : 1.0;
    double position = 0.0;
    for (int i = 0; linetype && i < linetype->numDashes(); ++i)
    {
        const double length = linetype->dashLengthAt(i);
        const std::string start = Literal(position / unit);
        position += std::abs(length);
        if (std::abs(length) <= dotLength)
            source += " +\n        inked(" + start + ", " + start + ", d)";
        else if (length > 0.0)
            source += " +\n        inked(" + start + ", " + Literal(position / unit) + ", d)";
    }
    return source + ";\n" + kShaderClosing;
}

/// Where a vertex lies in the pattern, from the start and from the end of its polyline. The vertex stage divides
/// both by the linetype scale, which gives whole patterns.
struct PatternCoordinate
{
    float forward = 0.0f;
    float reverse = 0.0f;
};

/// Lays a continuous pattern along each strip of a record.
class PatternLayout
{
public:
    PatternLayout(const CWzIndexedVertexData& lines, const OdGeMatrix3d& modelToWorld,
                  const CWzGLLinePatternState& pattern)
        : m_lines(lines), m_modelToWorld(modelToWorld), m_pattern(pattern), m_coordinates(lines.vertexCount)
    {
        const auto endsStrip = [&](std::uint32_t index) {
            return index == lines.restartIndex || index >= lines.vertexCount;
        };
        const std::uint32_t* const end = lines.indices + lines.indexCount;
        for (const std::uint32_t* first = lines.indices; first != end;)
        {
            const std::uint32_t* const last = std::find_if(first, end, endsStrip);
            LayStrip({first, last});
            first = std::find_if_not(last, end, endsStrip);
        }
    }

    const std::vector<PatternCoordinate>& Coordinates() const { return m_coordinates; }

private:
    void LayStrip(std::span<const std::uint32_t> strip)
    {
        const double length = Measure(strip);
        if (!(length > 0.0))
            return;

        const double scaledPattern = double(m_pattern.scale) * m_pattern.patternLength;
        if (m_pattern.fit)
        {
            const double stretch = std::round(length / scaledPattern) * m_pattern.scale / length;
            for (std::size_t i = 0; i < strip.size(); ++i)
                m_coordinates[strip[i]] = {float(m_distances[i] * stretch), 0.0f};
            return;
        }

        const double offset = CentringOffset(length, scaledPattern);
        for (std::size_t i = 0; i < strip.size(); ++i)
            m_coordinates[strip[i]] = {float((m_distances[i] + offset) / m_pattern.patternLength),
                                       float((length - m_distances[i] + offset) / m_pattern.patternLength)};
    }

    /// Fills the distances of the strip's vertices from its start, and answers its length.
    double Measure(std::span<const std::uint32_t> strip)
    {
        m_distances.clear();
        double length = 0.0;
        OdGePoint3d previous;
        for (const std::uint32_t index : strip)
        {
            const OdGePoint3d point = m_modelToWorld * m_lines.vertices[index];
            if (!m_distances.empty())
                length += point.distanceTo(previous);
            m_distances.push_back(length);
            previous = point;
        }
        return length;
    }

    /// Shifts the pattern so that both ends of the strip look alike.
    double CentringOffset(double length, double scaledPattern) const
    {
        // In the units of the linetype, as the segment stage judges a segment, so that a drawing and its copy scaled
        // down, as a part drawn in metres is of one drawn in millimetres, are dashed alike.
        constexpr double kWholePatternTolerance = 0.001;
        const double tolerance = kWholePatternTolerance * double(m_pattern.scale);
        const double remainder = length - std::floor(length / scaledPattern) * scaledPattern;
        if (remainder <= tolerance || scaledPattern - remainder <= tolerance)
            return 0.0;
        return (double(m_pattern.scale) * m_pattern.firstDashLength - remainder) / 2.0;
    }

    const CWzIndexedVertexData& m_lines;
    const OdGeMatrix3d& m_modelToWorld;
    const CWzGLLinePatternState& m_pattern;
    std::vector<PatternCoordinate> m_coordinates;
    std::vector<double> m_distances;
};

} // namespace

void CWzGLLineTypeCache::BeginLineType(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request,
                                       double scale)
{
    const CWzLineTypeKey key = MakeKey(traits, request);
    CWzGLShaderManager* manager = m_layer->GetShaderManager();
    // A linetype may have been edited since its program was made.
    CWzLineTypePattern pattern = BuildPattern(key.linetypeId);
    auto entry = m_patterns.find(key);
    if (entry == m_patterns.end() || entry->second != pattern)
    {
        manager->CreateLineTypeProgram(key, GenerateFragmentSource(key, pattern, kZeroLength));
        entry = m_patterns.insert_or_assign(key, std::move(pattern)).first;
    }

    // The vectorizer dashes by the size of a negative scale, and a pattern too fine to show leaves the lines
    // continuous there; the pattern coordinates would run backwards with the sign.
    const double linetypeScale = std::abs(scale * traits.GetEffectiveLinetypeScale());
    if (const CWzGsViewGate* gate = traits.GetWzViewGate();
        gate && odgiIsLinetypeTooFine(std::abs(entry->second.patternLength * linetypeScale), *gate))
        return m_layer->SetLinePatternState(false, {});

    m_layer->SetLinePatternState(true, {.useProgram = true,
                                        .continuous = key.continuous,
                                        .fit = request.closed,
                                        .patternLength = float(entry->second.patternLength),
                                        .scale = float(linetypeScale),
                                        .firstDashLength = float(entry->second.firstDash),
                                        .program = manager->FindLineTypeProgram(key)});
}

void CWzGLLineTypeCache::EndLineType()
{
    m_layer->SetLinePatternState(false, {});
}

CWzGLLineTypeCacheCore::CWzGLLineTypeCacheCore(CWzGLImplCoreProfile* layer)
    : CWzGLLineTypeCache(layer), m_coreLayer(layer)
{
}

bool CWzGLLineTypeCacheCore::CanDrawPattern(const CWzLineTypePattern& pattern, const CWzGsTraitsCalculator& traits,
                                            const CWzPolylineLinetypeRequest& request) const
{
    // A pattern of gaps alone inks nothing, which the shader, that lengthens the first dash to the ends of a line,
    // would not show.
    const bool inks = std::ranges::any_of(pattern.dashes, [](double length) { return length >= 0.0; });
    return request.thin && !pattern.complex && inks && pattern.dashes.size() <= kMostShaderDashes &&
           FitsAFloat(pattern.dashSum) && FitsAFloat(pattern.patternLength) &&
           std::abs(pattern.patternLength) > kZeroLength &&
           !WzSettings().kernelOptions.Has(KernelOption::NoLinetypeShaders) &&
           traits.GetEffectivePenWidth() < kWidePenPixels && std::abs(traits.GetEffectiveThickness()) <= kZeroLength;
}

bool CWzGLLineTypeCacheCore::DrawLineType(const CWzIndexedVertexData& lines, bool continuous)
{
    if (!continuous)
        return true;

    CWzGLLinePatternState pattern;
    m_coreLayer->GetLinePatternState(pattern);
    if (lines.primitiveKind != kWzLineStrip || !pattern.program)
        return false;
    const std::optional<CWzGLAttributeDesc> attribute = pattern.program->GetAttributeArray("LtpPlnGen");
    if (!attribute)
        return false;

    const PatternLayout layout(lines, m_coreLayer->GetDrawContext()->CurrentModelToWorld(), pattern);
    m_coreLayer->SetAttributeArrayData(*attribute, layout.Coordinates().data(), lines.vertexCount);
    return true;
}

/*
 * Builds the core profile's programs on demand and keeps the matrices and stipple textures that
 * they share. Fixed programs come from a table of recipes and live in an array indexed by shader
 * id, while linetype programs live in a map by key. Choosing a program ends in SetCurrentProgram
 * of the base class, which activates it and sets it up. The model matrix is sent as soon as it
 * changes, but the normal matrix waits until a program needs it. Construction needs a current GL
 * context if the driver has subroutines, and the layer has to outlive the manager.
 */
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"

#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/programs/WzGLCore2DPrograms.h"
#include "gl/api/programs/WzGLCoreLightPrograms.h"
#include "gl/api/programs/WzGLCoreLineTypePrograms.h"
#include "gl/api/programs/WzGLCoreTexturePrograms.h"
#include "kernel/WzGLDriverInfo.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_4_1_Core>

#include <algorithm>
#include <climits>

namespace
{

constexpr int kBaseGLSLVersion = 330;
constexpr int kSubroutineGLSLVersion = 410;
constexpr int kLineStippleBits = 16;
constexpr int kPolygonStippleSide = 32;

// Pairs an id with the function that makes its program, so that the table can be constant and
// nothing is built before it is asked for.
struct ProgramRecipe
{
    WzGLShaderId id;
    std::unique_ptr<CWzGLShaderProgramCommonCore> (*make)(CWzGLShaderManagerCoreProfile*);
};

template <class Program>
constexpr ProgramRecipe RecipeFor()
{
    // The lambda captures nothing and so converts to a plain function pointer. Its return type is
    // spelled out because make_unique yields a pointer to the derived class.
    return {Program::kId, [](CWzGLShaderManagerCoreProfile* manager) -> std::unique_ptr<CWzGLShaderProgramCommonCore> {
                return std::make_unique<Program>(manager);
            }};
}

/// In the order in which their errors reach the shader log.
constexpr ProgramRecipe kRecipes[] = {
    RecipeFor<CWzGLGaussianBlurProgramCore>(),
    RecipeFor<CWzGLAlphaBlitProgramCore>(),
    RecipeFor<CWzGLBufferCopyProgram>(),
    RecipeFor<CWzGLLineWeightSegmentsProgramCore>(),
    RecipeFor<CWzGLSizedPointsProgramCore>(),
    RecipeFor<CWzGLLineWeightLinesProgramCore>(),
    RecipeFor<CWzGL2DOptimizedProgramCore>(),
    RecipeFor<CWzGL3DSimpleProgramCore>(),
    RecipeFor<CWzGLImageOptionsShaderCore>(),
    RecipeFor<CWzGLMonochromeImageOptionsShaderCore>(),
    RecipeFor<CWzGLAutoNormalShaderCore>(),
    RecipeFor<CWzGLPhongShader>(),
    RecipeFor<CWzGLGouraudShader>(),
    RecipeFor<CWzGLFlatModeShader>(),
    RecipeFor<CWzGLTriangleHighlighterProgramCore>(),
    RecipeFor<CWzGLDashedLineHighlighter>(),
    RecipeFor<CWzGLBorderedTrianglesProgramCore>(),
};

bool DriverHasSubroutines()
{
    return CWzGLDriverInfo::glMajorVersion(kCoreProfile) >= 4 && CWzGLDriverInfo::glMinorVersion(kCoreProfile) >= 1;
}

} // namespace

CWzGLShaderManagerCoreProfile::CWzGLShaderManagerCoreProfile(CWzGLImplCoreProfile* layer)
    : CWzGLShaderManager(layer), m_glslVersion(DriverHasSubroutines() ? kSubroutineGLSLVersion : kBaseGLSLVersion)
{
    if (m_glslVersion == kSubroutineGLSLVersion)
        m_functions41 = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_4_1_Core>();
}

CWzGLShaderManagerCoreProfile::~CWzGLShaderManagerCoreProfile()
{
    // If GL objects can no longer be deleted, the texture names are simply dropped. The programs
    // are destroyed after this body in either case, as members.
    if (!GetLayer()->CanDeleteGLObjects())
        return;
    for (const auto& [pattern, texture] : m_polygonPatternTextures)
        GetLayer()->glDeleteTextures(1, &texture);
    for (const auto& [pattern, texture] : m_linePatternTextures)
        GetLayer()->glDeleteTextures(1, &texture);
}

CWzGLImplCoreProfile* CWzGLShaderManagerCoreProfile::GetCoreLayer() const
{
    // The cast holds because the constructor accepts no other kind of layer.
    return static_cast<CWzGLImplCoreProfile*>(GetLayer());
}

QOpenGLFunctions_3_3_Core* CWzGLShaderManagerCoreProfile::GetFunctions33() const
{
    return GetCoreLayer()->GetCoreFunctions();
}

std::string CWzGLShaderManagerCoreProfile::GetVersionLine() const
{
    return "#version " + std::to_string(GetGLSLVersion()) + '\n';
}

void CWzGLShaderManagerCoreProfile::CreatePrograms()
{
    for (const ProgramRecipe& recipe : kRecipes)
        GetProgram(recipe.id);
    WriteLog();
}

CWzGLShaderProgramCommonCore* CWzGLShaderManagerCoreProfile::GetProgram(WzGLShaderId id)
{
    // The slot is filled before Init runs and is kept whatever the outcome, so a program is built
    // once and a failed build is not tried again. The id must have a recipe, because the search
    // result is used without comparing it to the end of the table.
    ProgramPtr& program = m_programs[std::size_t(id)];
    if (!program)
    {
        program = std::ranges::find(kRecipes, id, &ProgramRecipe::id)->make(this);
        program->Init();
    }
    return program.get();
}

CWzGLShaderProgramCommonCore* CWzGLShaderManagerCoreProfile::GetCurrentCoreProgram() const
{
    // The cast relies on callers giving SetCurrentProgram core-profile programs only.
    return static_cast<CWzGLShaderProgramCommonCore*>(GetCurrentProgram());
}

bool CWzGLShaderManagerCoreProfile::Use(CWzGL* layer, WzGLShaderId id)
{
    return SetCurrentProgram(layer, GetProgram(id));
}

void CWzGLShaderManagerCoreProfile::RestorePassProgram(IWzGLDrawClient* drawContext)
{
    if (!m_passProgram || !drawContext)
        return;
    // The switch comes first, so that draw order is then stopped in the pass program and not in
    // the one being left.
    SetCurrentProgram(GetLayer(), m_passProgram);
    DisableDrawOrder();
}

bool CWzGLShaderManagerCoreProfile::EnableDrawOrder(IWzGLDrawClient*)
{
    if (IsProgramLocked())
        return false;
    // The flag is already set while Setup runs. Without a current program it just stays set, and
    // Setup of the next program chosen will find it so.
    m_isDrawOrderEnabled = true;
    if (CWzGLShaderProgramCommon* program = GetCurrentProgram())
        program->Setup(GetLayer());
    return true;
}

void CWzGLShaderManagerCoreProfile::DisableDrawOrder()
{
    m_isDrawOrderEnabled = false;
    // SupportsDrawOrder has to be true only for CWzGL2DOptimizedProgramCore and classes derived
    // from it, or this cast would be invalid.
    if (CWzGLShaderProgramCommonCore* program = GetCurrentCoreProgram(); program && program->SupportsDrawOrder())
        static_cast<CWzGL2DOptimizedProgramCore*>(program)->StopDrawOrder();
}

bool CWzGLShaderManagerCoreProfile::IsModeCompatible(GLenum mode) const
{
    const CWzGLShaderProgramCommonCore* program = GetCurrentCoreProgram();
    if (!program)
        return false;

    using enum CWzGLShaderProgramCommonCore::Primitives;
    // A program of class Any takes every mode. Otherwise the mode must belong to the program's
    // class: GL_LINE_STRIP passes for Lines and fails for Points and Triangles.
    switch (program->GetPrimitiveClass())
    {
    case Any:
        return true;
    case Points:
        return mode == GL_POINTS;
    case Lines:
        return mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP || mode == GL_LINE_STRIP_ADJACENCY;
    case Triangles:
        return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN ||
               mode == GL_TRIANGLES_ADJACENCY;
    }
    return false;
}

bool CWzGLShaderManagerCoreProfile::UseAutoNormalProgram(IWzGLDrawClient*)
{
    return !IsProgramLocked() && Use(GetLayer(), WzGLShaderId::AutoNormal);
}

bool CWzGLShaderManagerCoreProfile::UseGaussianBlurProgram(CWzGL* layer, int direction, double, double)
{
    auto* blur = static_cast<CWzGLGaussianBlurProgramCore*>(GetProgram(WzGLShaderId::GaussianBlurCore));
    // The direction is set before the switch because SetCurrentProgram runs Setup at once. The
    // image size is not used in this profile.
    blur->SetDirection(direction);
    return SetCurrentProgram(layer, blur);
}

void CWzGLShaderManagerCoreProfile::SetAlphaBlitOpacity(float opacity)
{
    // GetProgram builds the program if need be, so an opacity can be stored before the program is
    // first used. If it is in use already, Setup has to run again for the new value.
    auto* blit = static_cast<CWzGLAlphaBlitProgramCore*>(GetProgram(WzGLShaderId::AlphaBlitCore));
    blit->SetOpacity(opacity);
    if (GetCurrentProgram() == blit)
        blit->Setup(GetLayer());
}

CWzGLShaderProgramCommon* CWzGLShaderManagerCoreProfile::CreateLineTypeProgram(const CWzLineTypeKey& key,
                                                                               std::string fragmentSource)
{
    std::unique_ptr<CWzGLLineTypeProgramCore> program;
    if (key.continuous)
        program = std::make_unique<CWzGLLinearPLineGenProgramCore>(this);
    else
        program = std::make_unique<CWzGLLinearLineTypeProgramCore>(this);
    program->InitWithFragmentSource(fragmentSource);
    // A key seen for the first time gives an empty slot, which LetGoOf ignores. For a known key
    // the old program must be let go before the assignment destroys it. The map owns the result,
    // so the returned pointer is good until the key is created again or the linetype programs are
    // cleared.
    ProgramPtr& slot = m_lineTypePrograms[key];
    LetGoOf(slot.get());
    return (slot = std::move(program)).get();
}

CWzGLShaderProgramCommon* CWzGLShaderManagerCoreProfile::FindLineTypeProgram(const CWzLineTypeKey& key) const
{
    const auto found = m_lineTypePrograms.find(key);
    return found != m_lineTypePrograms.end() ? found->second.get() : nullptr;
}

void CWzGLShaderManagerCoreProfile::ClearLineTypePrograms()
{
    // Releasing comes before clear, since UseNoProgram still calls into the current program.
    for (const auto& [key, program] : m_lineTypePrograms)
        LetGoOf(program.get());
    m_lineTypePrograms.clear();
}

/// A program about to be destroyed must not stay the current one.
void CWzGLShaderManagerCoreProfile::LetGoOf(const CWzGLShaderProgramCommon* program)
{
    if (program && program == GetCurrentProgram())
        UseNoProgram();
}

void CWzGLShaderManagerCoreProfile::SetModelMatrix(const CWzGLMatrix4& matrix)
{
    if (matrix != m_modelMatrix)
    {
        m_modelMatrix = matrix;
        // The normal matrix is only marked as out of date, so several changes in a row cost a
        // single inversion, and none if no program asks for it.
        m_isNormalMatrixCurrent = false;
        SendModelMatrix();
    }
}

void CWzGLShaderManagerCoreProfile::UpdateNormalMatrix()
{
    if (!m_isNormalMatrixCurrent && GetCurrentProgram() && GetCurrentProgram()->NeedsNormalMatrix())
        SendNormalMatrix();
}

void CWzGLShaderManagerCoreProfile::ReapplyMatrixAttributes(const WzGLCoreStuff::CWzGLVertexArrayState* vertexArray)
{
    if (!vertexArray || vertexArray->GetId() == 0)
        return;
    // Constant attribute values belong to the context and not to the vertex array, so other
    // drawing can have changed them. That is why both are sent without looking at the stored
    // matrix or the flag.
    SendModelMatrix();
    SendNormalMatrix();
}

void CWzGLShaderManagerCoreProfile::SendModelMatrix()
{
    // A matrix attribute takes one location for each column. The matrix is stored by columns, so
    // column 2 starts at element 8 and goes to the base location + 2.
    for (GLuint column = 0; column < 4; ++column)
        GetLayer()->glVertexAttrib4fv(CWzGLShaderProgramCommon::kModelMatrixLocation + column,
                                      &m_modelMatrix[column * 4]);
}

void CWzGLShaderManagerCoreProfile::SendNormalMatrix()
{
    const CWzGLMatrix4& m = m_modelMatrix;
    // Elements 3, 7 and 11 and the translation from 12 on are left out, as normals are not moved.
    // The 3x3 part has to be invertible. For a scale of 2 along x the inverse starts with 0.5, so
    // the first column sent is (0.5, 0, 0).
    const CWzGLMatrix3 inverse = wzInverseMatrix3({m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]});
    // The columns of the normal matrix are the rows of the inverse.
    for (GLuint row = 0; row < 3; ++row)
        GetLayer()->glVertexAttrib3f(CWzGLShaderProgramCommon::kNormalMatrixLocation + row, inverse[row],
                                     inverse[row + 3], inverse[row + 6]);
    m_isNormalMatrixCurrent = true;
}

GLuint CWzGLShaderManagerCoreProfile::GetLinePatternTexture(std::uint16_t pattern)
{
    // A new entry starts at 0, which GL never hands out as a texture name, so 0 means not made
    // yet.
    GLuint& texture = m_linePatternTextures[pattern];
    if (texture == 0)
    {
        // A line stipple starts at its lowest bit, while the texture reads each byte from its highest.
        std::uint16_t reversed = 0;
        for (int bit = 0; bit < kLineStippleBits; ++bit)
            reversed |= std::uint16_t((pattern >> bit & 1U) << (kLineStippleBits - 1 - bit));
        // The high byte goes first because it holds the first eight texels. Pattern 0x0001 is
        // reversed to 0x8000, giving the bytes 0x80 and 0x00, so that only texel 0 is set.
        const std::uint8_t bits[] = {std::uint8_t(reversed >> CHAR_BIT), std::uint8_t(reversed)};
        texture = CreatePatternTexture(bits, kLineStippleBits, 1);
    }
    return texture;
}

GLuint CWzGLShaderManagerCoreProfile::GetPolygonPatternTexture(const std::uint8_t* pattern)
{
    if (!pattern)
        return 0;

    // The key is a copy of the bytes, so equal patterns at different addresses share a texture and
    // the caller's buffer is not needed afterwards.
    CWzGLStippleMask key;
    std::copy_n(pattern, key.size(), key.begin());
    GLuint& texture = m_polygonPatternTextures[key];
    if (texture == 0)
        texture = CreatePatternTexture(pattern, kPolygonStippleSide, kPolygonStippleSide);
    return texture;
}

GLuint CWzGLShaderManagerCoreProfile::CreatePatternTexture(const std::uint8_t* bits, int width, int height)
{
    constexpr unsigned kFirstBit = 0x80;
    std::vector<std::uint8_t> texels(std::size_t(width) * height);
    // Each bit becomes one byte, 255 or 0. Texel 10 is read from byte 10 / 8 = 1 with the mask
    // 0x80 >> 2 = 0x20.
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = bits[i / CHAR_BIT] & (kFirstBit >> i % CHAR_BIT) ? UINT8_MAX : 0;

    CWzGL* layer = GetLayer();
    GLuint texture = 0;
    layer->glGenTextures(1, &texture);
    layer->BindTexture2D(texture);
    // Rows are packed without padding. Widths of 16 and 32 bytes are multiples of 4 and so fit
    // GL's default unpack alignment.
    layer->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    layer->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The default minifying filter needs mipmaps, and with only level 0 the texture would be
    // incomplete. Nearest filtering also keeps the pattern at plain on and off.
    layer->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    layer->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    layer->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

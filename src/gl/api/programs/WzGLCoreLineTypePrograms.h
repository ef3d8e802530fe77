/// The programs that dash lines. There is one for each linetype in use, with a generated fragment shader.
#pragma once

#include "gl/api/programs/WzGLCore2DPrograms.h"

struct CWzGLLinePatternState;

class CWzGLLineTypeProgramCore : public CWzGL2DOptimizedProgramCore
{
public:
    explicit CWzGLLineTypeProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGL2DOptimizedProgramCore(manager, WzGLShaderId::LineTypeCore)
    {
    }

    /// Cannot be built without its fragment shader.
    bool Init() override { return false; }
    virtual bool InitWithFragmentSource(const std::string& source) = 0;
    Primitives GetPrimitiveClass() const override { return Primitives::Lines; }

protected:
    void QueryUniformLocations() override;
    CWzGLLinePatternState CurrentPattern() const;
    /// The unit is the length in the linetype that one unit of the pattern coordinates stands for.
    void SendPattern(const CWzGLLinePatternState& pattern, float unit);

private:
    GLint m_patternLength = -1;
    GLint m_scale = -1;
};

/// Starts the pattern afresh on each segment.
class CWzGLLinearLineTypeProgramCore : public CWzGLLineTypeProgramCore
{
public:
    using CWzGLLineTypeProgramCore::CWzGLLineTypeProgramCore;

    bool InitWithFragmentSource(const std::string& source) override;
    bool Setup(CWzGL* layer) override;

protected:
    void QueryUniformLocations() override;

private:
    GLint m_firstDashLength = -1;
};

/// Runs the pattern on along whole polylines, from coordinates given for each vertex in pattern lengths.
class CWzGLLinearPLineGenProgramCore : public CWzGLLineTypeProgramCore
{
public:
    using CWzGLLineTypeProgramCore::CWzGLLineTypeProgramCore;

    bool InitWithFragmentSource(const std::string& source) override;
    bool Setup(CWzGL* layer) override;
    std::optional<CWzGLAttributeDesc> GetAttributeArray(const char* name) const override;

protected:
    void BindAttributeLocations() override;
    void QueryUniformLocations() override;

private:
    GLint m_coordinates = -1;
};
